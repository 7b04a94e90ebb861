#!/usr/bin/env bash
# tools/source_tree.sh on small trees in a temporary folder: a file a run adds (a link too, to a
# folder or to nothing), changes or removes is named, in a git working tree and in a plain folder,
# and so are the hooks, configuration, info/ files, HEAD and refs of the git repository it changes
# and the files the index is told to hide (skip-worktree, assume-unchanged); work left before the
# run and the build folders the top .gitignore leaves out are not named, while a new file another
# ignore rule hides (a .gitignore further down, .git/info/exclude, the global ignore file) is named.
# (scripts/test's use of it:
# tests/ci/test_run_test.sh.)
#   source_tree_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: source_tree_test.sh <repository root>}" && pwd) || exit 1
source "$root/tests/ci/git_test_setup.sh"

# expect <what> <expected exit code> <expected output> <command>...
expect() {
  local what=$1 want_status=$2 want=$3 got status=0
  shift 3
  got=$("$@" 2>&1) || status=$?
  if [ "$got" != "$want" ] || [ "$status" != "$want_status" ]; then
    fail "$what"
    echo "  expected (exit code $want_status):"; sed 's/^/    /' <<<"$want"
    echo "  got (exit code $status):"; sed 's/^/    /' <<<"$got"
  fi
}

# A small tree: a tracked source, notes, the ignore rules of the repository.
make_tree() {
  mkdir -p "$1/src/core" "$1/docs"
  echo 'int a;' >"$1/src/core/a.cpp"
  echo 'notes' >"$1/docs/notes.md"
  cp "$root/.gitignore" "$1/.gitignore"
}

# The tool: state before, a "run", the files named.
for kind in git plain; do
  tree="$work/tool_$kind"
  make_tree "$tree"
  if [ $kind = git ]; then
    git_init "$tree"
    # Work in progress before the run: not named unless the run changes it.
    echo 'int b;' >"$tree/src/core/b.cpp"
    echo 'more notes' >>"$tree/docs/notes.md"
  fi
  "$root/tools/source_tree.sh" snapshot "$tree" >"$work/before_$kind" || fail "$kind: no snapshot"
  expect "$kind: an untouched tree" 0 "" "$root/tools/source_tree.sh" changes "$tree" "$work/before_$kind"
  mkdir -p "$tree/build/tests" "$tree/build-asan" "$tree/.cache"
  echo out >"$tree/build/tests/report.xml"
  echo out >"$tree/build-asan/x.o"
  echo out >"$tree/.cache/x"
  echo '{}' >"$tree/src/compile_commands.json"
  expect "$kind: build folders and ignored files" 0 "" "$root/tools/source_tree.sh" changes "$tree" "$work/before_$kind"
  echo left >"$tree/audit_leftover.txt"
  echo 'int x;' >"$tree/src/core/audit_leftover.cpp"
  mkdir -p "$tree/src/extra"
  echo 'int y;' >"$tree/src/extra/new.cpp"
  echo 'changed again' >>"$tree/docs/notes.md"
  rm "$tree/src/core/a.cpp"
  ln -s nowhere "$tree/src/dangling"
  ln -s docs "$tree/docs_link"
  expect "$kind: files added (among them a dangling link and a link to a folder), changed and removed" 1 "audit_leftover.txt
docs/notes.md
docs_link
src/core/a.cpp
src/core/audit_leftover.cpp
src/dangling
src/extra/new.cpp" "$root/tools/source_tree.sh" changes "$tree" "$work/before_$kind"
done

# What a test must not do to the repository: a hook, its configuration, a commit (HEAD and the
# branch move), a new tag. A commit on the branch of another working tree of the repository is that
# tree's own and not named.
tree="$work/tool_git"
git -C "$tree" worktree add -q -b elsewhere "$work/other_tree"
"$root/tools/source_tree.sh" snapshot "$tree" >"$work/before_repository" || fail "repository: no snapshot"
git -C "$work/other_tree" -c user.name=t -c user.email=t@t -c commit.gpgsign=false commit -q --allow-empty -m elsewhere
expect "repository: a commit in another working tree" 0 "" "$root/tools/source_tree.sh" changes "$tree" "$work/before_repository"
git -C "$tree" config user.name planted
git -C "$tree" -c user.email=t@t -c commit.gpgsign=false commit -q --allow-empty -m planted
git -C "$tree" tag planted
printf '#!/bin/sh\nexit 0\n' >"$tree/.git/hooks/pre-commit"
expect "repository: a hook, the configuration, a commit and a tag" 1 ".git/HEAD
.git/config
.git/hooks/pre-commit
.git/refs/heads/main
.git/refs/tags/planted" "$root/tools/source_tree.sh" changes "$tree" "$work/before_repository"
# What git is told to hide from its status: a file written and listed in .git/info/exclude, a
# tracked file changed and marked skip-worktree, another marked assume-unchanged. A file marked
# before the run is named only when the run changes it.
tree="$work/tool_hidden"
make_tree "$tree"
echo 'int c;' >"$tree/src/core/c.cpp"
git_init "$tree"
git -C "$tree" update-index --skip-worktree src/core/c.cpp
echo 'int c2;' >"$tree/src/core/c.cpp"
"$root/tools/source_tree.sh" snapshot "$tree" >"$work/before_hidden" || fail "hidden: no snapshot"
expect "hidden: a file marked skip-worktree before the run" 0 "" "$root/tools/source_tree.sh" changes "$tree" "$work/before_hidden"
echo 'int p;' >"$tree/src/core/planted.cpp"
echo 'src/core/planted.cpp' >>"$tree/.git/info/exclude"
expect "hidden: a file listed in .git/info/exclude" 1 ".git/info/exclude
src/core/planted.cpp" \
  "$root/tools/source_tree.sh" changes "$tree" "$work/before_hidden"
"$root/tools/source_tree.sh" snapshot "$tree" >"$work/before_hidden" || fail "hidden: no snapshot"
echo 'changed' >>"$tree/docs/notes.md"
git -C "$tree" update-index --skip-worktree docs/notes.md
echo 'int a2;' >"$tree/src/core/a.cpp"
git -C "$tree" update-index --assume-unchanged src/core/a.cpp
echo 'int c3;' >"$tree/src/core/c.cpp"
expect "hidden: files changed and marked skip-worktree or assume-unchanged" 1 "docs/notes.md
src/core/a.cpp
src/core/c.cpp" "$root/tools/source_tree.sh" changes "$tree" "$work/before_hidden"

# New files that an ignore rule other than the top .gitignore's hides: a .gitignore further down
# that ignores everything, the user's global ignore file (its default place and core.excludesFile).
# Each is named; what the top .gitignore leaves out (the build folders) is not.
hide_nested() { mkdir -p "$1/src/evil" && printf '*\n' >"$1/src/evil/.gitignore" && echo 'int e;' >"$1/src/evil/e.cpp"; }
hide_global_default() { mkdir -p "$work/config/git" && printf '*.cpp\n' >"$work/config/git/ignore" && echo 'int g;' >"$1/src/core/g.cpp"; }
hide_global_setting() {
  printf '[core]\n\texcludesFile = %s\n' "$work/excludes" >"$work/gitconfig" && printf 'hidden.cpp\n' >"$work/excludes" &&
    echo 'int h;' >"$1/src/core/hidden.cpp"
}
for row in "hide_nested|src/evil/.gitignore
src/evil/e.cpp" "hide_global_default|src/core/g.cpp" "hide_global_setting|src/core/hidden.cpp"; do
  plant=${row%%|*} want=${row#*|}
  tree="$work/tool_$plant"
  make_tree "$tree"
  git_init "$tree"
  rm -rf "$work/config" "$work/gitconfig" "$work/excludes"
  # The user's own git settings: the global ignore file's default place and core.excludesFile.
  export XDG_CONFIG_HOME="$work/config" GIT_CONFIG_GLOBAL="$work/gitconfig"
  "$root/tools/source_tree.sh" snapshot "$tree" >"$work/before_$plant" || fail "$plant: no snapshot"
  "$plant" "$tree"
  mkdir -p "$tree/build" && echo 'int o;' >"$tree/build/o.cpp"
  [ -z "$(git -C "$tree" status --porcelain)" ] || fail "$plant: git status shows the planted file (the row shows nothing)"
  expect "$plant: a new file hidden by an ignore rule" 1 "$want" "$root/tools/source_tree.sh" changes "$tree" "$work/before_$plant"
  unset XDG_CONFIG_HOME GIT_CONFIG_GLOBAL
done

expect "a snapshot that is not there" 2 "source_tree.sh: no snapshot $work/none" \
  "$root/tools/source_tree.sh" changes "$work/tool_git" "$work/none"

((failures == 0)) || exit 1
echo "every change named as expected"
