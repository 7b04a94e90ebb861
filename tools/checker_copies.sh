# The checks of a test run (scripts/test, scripts/test-windows) read from copies taken before the
# tests, so a test that rewrites a checker changes nothing the run does, and the source tree is
# compared with its state before the tests when the run ends (tools/source_tree.sh), naming each file
# the run added, changed or removed there. Sourced (bash) from the top of the source tree.
#   take_checker_copies <folder>   copies the checkers (source_tree.sh, ctest_checks.sh,
#                                  check_ctest_run.py, count_test_cases.sh) into <folder> and saves
#                                  the state of the tree there; on a failure says so and returns 1
#   check_source_tree <folder> <status>
#                                  compares the tree with the state saved in <folder>, prints a line
#                                  for each file changed, removes <folder> and returns <status>, or
#                                  1 when a file was changed or the tree could not be compared (the
#                                  comparison ended otherwise than "unchanged" or "these files")
# A run sources <folder>/ctest_checks.sh, never the tree's.

take_checker_copies() {
  cp tools/source_tree.sh tools/ctest_checks.sh tools/check_ctest_run.py tools/count_test_cases.sh "$1/" ||
    { echo "FAILED: the checkers could not be copied"; return 1; }
  "$1/source_tree.sh" snapshot . >"$1/tree_before" || { echo "FAILED: no state of the source tree"; return 1; }
}

check_source_tree() {
  local folder=$1 status=$2 changed tree_status=0
  changed=$("$folder/source_tree.sh" changes . "$folder/tree_before") || tree_status=$?
  rm -rf "$folder"
  if ((tree_status == 0)); then
    echo "== Source tree: unchanged by the run"
  elif ((tree_status == 1)) && [ -n "$changed" ]; then
    while IFS= read -r file; do echo "FAILED: the run left this file of the source tree changed: $file"; done <<<"$changed"
    status=1
  else
    echo "FAILED: the source tree could not be compared with its state before the run"
    status=1
  fi
  return "$status"
}
