#!/usr/bin/env bash
# tools/checker_copies.sh on a small git tree: the copies of the checkers and the state of the tree
# are taken, or the run is told they could not be; the tree compared with that state afterwards
# passes the run's status on only when the comparison says "unchanged", names each file changed,
# and fails the run whenever the tree could not be compared (the saved state gone, the copied
# comparer missing, failing or ending without naming a file). The copies' folder goes in every case.
#   checker_copies_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: checker_copies_test.sh <repository root>}" && pwd) || exit 1
source "$root/tests/ci/git_test_setup.sh"

tree="$work/tree"
mkdir -p "$tree/tools" "$tree/src"
echo 'int a;' >"$tree/src/a.cpp"
cp "$root/.gitignore" "$tree/"
cp "$root/tools/source_tree.sh" "$root/tools/ctest_checks.sh" "$root/tools/check_ctest_run.py" "$root/tools/count_test_cases.sh" \
  "$root/tools/checker_copies.sh" "$tree/tools/"
git_init "$tree" || exit 1
cannot="FAILED: the source tree could not be compared with its state before the run"

# row <what> <status given> <expected exit code> <expected output> <shell command run in the tree
# between taking the copies and comparing, with $checkers the copies' folder>
row() {
  local what=$1 given=$2 want_status=$3 want=$4 between=$5 out status folder
  out=$(cd "$tree" && source tools/checker_copies.sh && checkers=$(mktemp -d "$work/checkers.XXXXXX") || exit 99
    take_checker_copies "$checkers" || exit 98
    eval "$between"
    check_source_tree "$checkers" "$given" 2>/dev/null
    status=$?
    echo "$checkers"
    exit "$status")
  status=$?
  folder=$(tail -n 1 <<<"$out")
  out=$(sed '$d' <<<"$out")
  if [ "$out" != "$want" ] || [ "$status" != "$want_status" ]; then
    fail "$what: exit code $status (expected $want_status)"
    echo "  expected:"; sed 's/^/    /' <<<"$want"
    echo "  got:"; sed 's/^/    /' <<<"$out"
  fi
  [ ! -e "$folder" ] || fail "$what: the copies' folder stays: $folder"
  git -C "$tree" checkout -q -- .
  git -C "$tree" clean -fdq
}

row "an unchanged tree" 0 0 "== Source tree: unchanged by the run" ":"
row "an unchanged tree after a failed run" 3 3 "== Source tree: unchanged by the run" ":"
row "a file written into the tree" 0 1 "FAILED: the run left this file of the source tree changed: src/b.cpp" "echo 'int b;' >src/b.cpp"
row "the tree's comparer rewritten by the run" 0 1 "FAILED: the run left this file of the source tree changed: tools/source_tree.sh" \
  'printf "#!/bin/sh\nexit 0\n" >tools/source_tree.sh'
row "the saved state gone" 0 1 "$cannot" 'rm "$checkers/tree_before"'
row "the copied comparer gone" 0 1 "$cannot" 'rm "$checkers/source_tree.sh"'
row "the copied comparer failing" 0 1 "$cannot" 'printf "#!/bin/sh\nexit 2\n" >"$checkers/source_tree.sh"'
row "the copied comparer crashing" 0 1 "$cannot" 'printf "#!/bin/sh\nkill -SEGV \$\$\n" >"$checkers/source_tree.sh"'
row "the copied comparer finding changes it does not name" 0 1 "$cannot" 'printf "#!/bin/sh\nexit 1\n" >"$checkers/source_tree.sh"'

# The copies cannot be taken (a checker missing, no state of the tree): said, and the run fails.
# take <what> <expected output> <shell command run in the tree first>
take() {
  local out status
  out=$(cd "$tree" && eval "$3" && source tools/checker_copies.sh && take_checker_copies "$work/taken" 2>/dev/null)
  status=$?
  [ "$out" = "$2" ] && [ "$status" = 1 ] || fail "$1: exit code $status, output: $out"
  rm -rf "$work/taken"
  git -C "$tree" checkout -q -- .
}
mkdir -p "$work/taken"
take "a checker missing" "FAILED: the checkers could not be copied" 'rm tools/count_test_cases.sh && mkdir -p "$work/taken"'
take "no state of the tree" "FAILED: no state of the source tree" 'printf "#!/bin/sh\nexit 2\n" >tools/source_tree.sh && mkdir -p "$work/taken"'

((failures == 0)) || exit 1
echo "every comparison ended as expected"
