#!/usr/bin/env bash
# The state of the source tree, to see what a run (scripts/test) changed in it: a test that writes
# there must fail the run (a .cpp left under src/ joins the next build).
#   source_tree.sh snapshot <root>             prints the state of the tree, a line per file
#   source_tree.sh changes <root> <snapshot>   prints each file whose state differs from the saved
#                                              snapshot, a line each; exit code 1 when any does
# When <root> is the top of a git working tree, the state is every file git status names (modified,
# added and deleted, each with its content hash), every untracked file but those the rules of the
# top .gitignore leave out (the build folders), however another ignore rule hides it (a .gitignore
# further down, .git/info/exclude, the user's global ignore file), every file the index hides from
# git status (marked skip-worktree or assume-unchanged: its mark and content) and what of its
# repository a test must not touch: the
# hooks, the configuration, the files of info/ (exclude among them, which hides untracked files),
# HEAD and the refs, named .git/hooks/<hook>, .git/config, .git/info/<file>, .git/HEAD and
# .git/<ref> wherever git keeps them (the branch another working tree of the repository has checked
# out is that tree's own, left out); elsewhere it is every file below <root> with its size and
# modification time, but for the build folders, as .gitignore leaves them out (build*/, .cache/,
# compile_commands.json) and a .git.
set -uo pipefail
usage="usage: source_tree.sh snapshot <root> | source_tree.sh changes <root> <snapshot>"
mode=${1:?$usage}
root=${2:?$usage}
cd "$root" || exit 2

# The files of the repository's folder $1 (hooks, info), each named .git/$1/<file>: "<name>\t<what>"
# a line.
git_folder_state() {
  local folder file
  folder=$(git rev-parse --git-path "$1") || return 2
  [ -d "$folder" ] || return 0
  find "$folder" -mindepth 1 \( -type f -o -type l \) -printf '%P\n' | while IFS= read -r file; do
    if [ -L "$folder/$file" ]; then printf '.git/%s/%s\tlink to %s\n' "$1" "$file" "$(readlink -- "$folder/$file")"
    else printf '.git/%s/%s\t%s %s\n' "$1" "$file" "$(stat -c %a -- "$folder/$file")" "$(git hash-object --no-filters -- "$folder/$file")"; fi
  done
}

# The repository's hooks, configuration, info/, HEAD and refs: "<name>\t<what>" a line.
repository_state() {
  local file ours others
  printf '.git/HEAD\t%s %s\n' "$(git symbolic-ref -q HEAD)" "$(git rev-parse -q --verify HEAD)"
  for file in config config.worktree; do
    file=$(git rev-parse --git-path "$file") || return 2
    [ -f "$file" ] && printf '.git/%s\t%s\n' "${file##*/}" "$(git hash-object --no-filters -- "$file")"
  done
  git_folder_state hooks || return 2
  git_folder_state info || return 2
  # Branches checked out in the repository's other working trees.
  ours=$(pwd -P)
  others=$(git worktree list --porcelain | awk -v ours="$ours" '
    /^worktree / { tree = substr($0, 10) } /^branch / && tree != ours { print substr($0, 8) }')
  git for-each-ref --format='%(refname)%09%(objectname)' | awk -F '\t' -v others="$others" '
    BEGIN { n = split(others, list, "\n"); for (i = 1; i <= n; i++) skip[list[i]] = 1 }
    !($1 in skip) { print ".git/" $0 }'
}

# What the working tree holds at a path: a link's target, a file's content hash, a folder (a
# repository of its own inside the tree) or nothing.
content_of() {
  if [ -L "$1" ]; then echo "link to $(readlink -- "$1")"
  elif [ -f "$1" ]; then git hash-object --no-filters -- "$1"
  elif [ -d "$1" ]; then echo folder
  else echo gone; fi
}

# The state: "<path>\t<what>" a line, sorted.
snapshot() {
  local top
  top=$(git rev-parse --show-toplevel 2>/dev/null) || top=""
  if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ]; then
    # Porcelain records, NUL-ended: "XY <path>", and after a rename or copy the path it came from.
    local record code path hash
    git --no-optional-locks status --porcelain=v1 -z --untracked-files=no |
      while IFS= read -r -d '' record; do
        code=${record:0:2} path=${record:3}
        case "$code" in R*|C*) IFS= read -r -d '' _ ;; esac
        hash=$(content_of "$path") || return 2
        printf '%s\t%s %s\n' "$path" "$code" "$hash"
      done
    ((PIPESTATUS[0] == 0 && PIPESTATUS[1] == 0)) || return 2
    # Untracked files, with the top .gitignore's rules alone (no other ignore file is read): what
    # another rule hides is named all the same.
    local rules=()
    [ -f .gitignore ] && rules=(--exclude-from=.gitignore)
    git ls-files -z --others "${rules[@]}" |
      while IFS= read -r -d '' path; do
        hash=$(content_of "$path") || return 2
        printf '%s\t?? %s\n' "$path" "$hash"
      done
    ((PIPESTATUS[0] == 0 && PIPESTATUS[1] == 0)) || return 2
    # Files the index hides from git status: skip-worktree (S), assume-unchanged (a lower-case tag).
    git ls-files -v -z | while IFS= read -r -d '' record; do
        code=${record:0:1} path=${record:2}
        [ "$code" = H ] && continue
        hash=$(content_of "$path") || return 2
        printf '%s\tmarked %s %s\n' "$path" "$code" "$hash"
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
