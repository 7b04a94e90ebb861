#!/usr/bin/env bash
# The state of the source tree, to see what a run (scripts/test) changed in it: a test that writes
# there must fail the run (a .cpp left under src/ joins the next build).
#   source_tree.sh snapshot <root>             prints the state of the tree, a line per file
#   source_tree.sh changes <root> <snapshot>   prints each file whose state differs from the saved
#                                              snapshot, a line each; exit code 1 when any does
# When <root> is the top of a git working tree, the state is every file git status names (modified,
# added, deleted and untracked, each with its content hash; ignored files, the build folders among
# them, are not named) and what of its repository a test must not touch: the hooks, the
# configuration, HEAD and the refs, named .git/hooks/<hook>, .git/config, .git/HEAD and
# .git/<ref> wherever git keeps them (the branch another working tree of the repository has checked
# out is that tree's own, left out); elsewhere it is every file below <root> with its size and modification
# time, but for the build folders, as .gitignore leaves them out (build*/, .cache/,
# compile_commands.json) and a .git.
set -uo pipefail
usage="usage: source_tree.sh snapshot <root> | source_tree.sh changes <root> <snapshot>"
mode=${1:?$usage}
root=${2:?$usage}
cd "$root" || exit 2

# The repository's hooks, configuration, HEAD and refs: "<name>\t<what>" a line.
repository_state() {
  local hooks file ours others
  printf '.git/HEAD\t%s %s\n' "$(git symbolic-ref -q HEAD)" "$(git rev-parse -q --verify HEAD)"
  for file in config config.worktree; do
    file=$(git rev-parse --git-path "$file") || return 2
    [ -f "$file" ] && printf '.git/%s\t%s\n' "${file##*/}" "$(git hash-object --no-filters -- "$file")"
  done
  hooks=$(git rev-parse --git-path hooks) || return 2
  if [ -d "$hooks" ]; then
    find "$hooks" -mindepth 1 \( -type f -o -type l \) -printf '%P\n' | while IFS= read -r file; do
      if [ -L "$hooks/$file" ]; then printf '.git/hooks/%s\tlink to %s\n' "$file" "$(readlink -- "$hooks/$file")"
      else printf '.git/hooks/%s\t%s %s\n' "$file" "$(stat -c %a -- "$hooks/$file")" "$(git hash-object --no-filters -- "$hooks/$file")"; fi
    done
  fi
  # Branches checked out in the repository's other working trees.
  ours=$(pwd -P)
  others=$(git worktree list --porcelain | awk -v ours="$ours" '
    /^worktree / { tree = substr($0, 10) } /^branch / && tree != ours { print substr($0, 8) }')
  git for-each-ref --format='%(refname)%09%(objectname)' | awk -F '\t' -v others="$others" '
    BEGIN { n = split(others, list, "\n"); for (i = 1; i <= n; i++) skip[list[i]] = 1 }
    !($1 in skip) { print ".git/" $0 }'
}

# The state: "<path>\t<what>" a line, sorted.
snapshot() {
  local top
  top=$(git rev-parse --show-toplevel 2>/dev/null) || top=""
  if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ]; then
    # Porcelain records, NUL-ended: "XY <path>", and after a rename or copy the path it came from.
    local record code path hash
    git --no-optional-locks status --porcelain=v1 -z --untracked-files=all --ignored=no |
      while IFS= read -r -d '' record; do
        code=${record:0:2} path=${record:3}
        case "$code" in R*|C*) IFS= read -r -d '' _ ;; esac
        if [ -L "$path" ]; then hash="link to $(readlink -- "$path")"
        elif [ -f "$path" ]; then hash=$(git hash-object --no-filters -- "$path") || return 2
        elif [ -d "$path" ]; then hash=folder  # a repository of its own inside the tree
        else hash=gone; fi
        printf '%s\t%s %s\n' "$path" "$code" "$hash"
      done
    ((PIPESTATUS[0] == 0 && PIPESTATUS[1] == 0)) || return 2
    repository_state || return 2
  else
    find . -mindepth 1 \( -type d \( -path './build*' -o -path ./.cache -o -name .git \) -prune \) \
      -o \( -type f -o -type l \) ! -name compile_commands.json -printf '%P\t%s %T@\n'
  fi | LC_ALL=C sort
  return "${PIPESTATUS[0]}"
}

case "$mode" in
  snapshot) snapshot ;;
  changes)
    before=${3:?$usage}
    [ -r "$before" ] || { echo "source_tree.sh: no snapshot $before" >&2; exit 2; }
    now=$(snapshot) || exit 2
    # A file whose line is in one of the two states only: added, removed or changed.
    changed=$(LC_ALL=C comm -3 <(LC_ALL=C sort "$before") <(printf '%s\n' "$now" | sed '/^$/d') |
      sed 's/^\t//; s/\t.*$//' | LC_ALL=C sort -u)
    [ -z "$changed" ] || { printf '%s\n' "$changed"; exit 1; }
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
