#!/usr/bin/env bash
# scripts/test on a small tree in a temporary folder, a row for each thing a run must fail for (and
# the runs it must pass): each row gives the ctest tests of the build folder (the lines of its
# CTestTestfile.cmake) and the FAILED lines the run must end with, none for a run that passes.
# The runs are real but small: XYLP_QUICK, a stand-in scripts/build, a git working tree as CI runs
# in, and a real GoogleTest program (tests/ci/sample_cases.cpp: the cases Sample.Adds and
# Sample.Compares).
#   test_run_test.sh <repository root> <the sample GoogleTest program>
set -uo pipefail
usage="usage: test_run_test.sh <repository root> <the sample GoogleTest program>"
root=$(cd "${1:?$usage}" && pwd) || exit 1
sample=$(cd "$(dirname "${2:?$usage}")" && pwd)/$(basename "$2") || exit 1
source "$root/tests/ci/git_test_setup.sh"

# The tree: a source, notes, the ignore rules, scripts/test with the tools it calls, the allowed
# skips with one line more for the row that allows a skip, and a stand-in for the build.
tree="$work/tree"
build="$tree/build"
mkdir -p "$tree/src/core" "$tree/docs" "$tree/scripts" "$tree/tools" "$tree/tests" "$build"
echo 'int a;' >"$tree/src/core/a.cpp"
echo 'notes' >"$tree/docs/notes.md"
cp "$root/.gitignore" "$tree/"
cp "$root/scripts/test" "$tree/scripts/"
cp "$root/tools/source_tree.sh" "$root/tools/count_test_cases.sh" "$root/tools/check_ctest_run.py" "$root/tools/ctest_checks.sh" \
  "$root/tools/checker_copies.sh" "$tree/tools/"
{ cat "$root/tests/allowed_skips.txt"; echo "allowed_skip  the row that shows an allowed skip"; } >"$tree/tests/allowed_skips.txt"
printf '#!/usr/bin/env bash\n# Stands in for the build: the build folder is made by the test.\n' >"$tree/scripts/build"
chmod +x "$tree/scripts/build"
git_init "$tree" || exit 1

report="$build/test-reports/cases.json"
list="$build/test-reports/case-lists/1_$(basename "$sample").json"
cases="add_test(cases $sample --gtest_output=json:$report)"
changed="FAILED: the run left this file of the source tree changed:"

# row <what> <the FAILED lines expected> <line of CTestTestfile.cmake>...
# (with the variable path set, the run's PATH is that)
row() {
  local what=$1 want=$2 out status want_status=0
  shift 2
  printf '%s\n' "$@" >"$build/CTestTestfile.cmake"
  out=$(cd "$tree" && PATH=${path:-$PATH} XYLP_QUICK=1 scripts/test 2>&1)
  status=$?
  [ -z "$want" ] || want_status=1
  if [ "$(grep '^FAILED' <<<"$out")" != "$want" ] || [ "$status" != "$want_status" ]; then
    fail "$what: scripts/test ended with exit code $status (expected $want_status)"
    echo "  expected:"; sed 's/^/    /' <<<"$want"
    echo "  the run:"; sed 's/^/    /' <<<"$out"
  fi
  # The next row starts from the committed tree.
  git -C "$tree" checkout -q -- .
  git -C "$tree" clean -fdq
}

# The checker of the ctest run made to fail in one of its two checks (results or cases), as $2
# (a shell command) does; the other check runs the real one.
plant_checker() {
  mv "$tree/tools/check_ctest_run.py" "$tree/tools/check_ctest_run.real.py"
  printf '#!/bin/sh\nif [ "$1" = %s ]; then %s; fi\nexec %q "$@"\n' "$1" "$2" "$tree/tools/check_ctest_run.real.py" \
    >"$tree/tools/check_ctest_run.py"
  chmod +x "$tree/tools/check_ctest_run.py"
}

row "a clean run" "" "$cases"
out=$(cd "$tree" && XYLP_QUICK=1 scripts/test 2>&1)
grep -q '^== Source tree: unchanged by the run$' <<<"$out" || fail "the clean run does not say the tree is unchanged"
grep -q '^== Tests (release build): 1 tests run (GoogleTest cases: 2 completed, 0 skipped (0 of them allowed), 0 failed), ' <<<"$out" ||
  fail "the clean run's stage line: $(grep '^== Tests' <<<"$out")"

row "the shares of a program hold its cases together" "" \
  "add_test(cases_1 $sample --gtest_output=json:$build/test-reports/cases_1.json)" \
  "set_tests_properties(cases_1 PROPERTIES ENVIRONMENT \"GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=0\")" \
  "add_test(cases_2 $sample --gtest_output=json:$build/test-reports/cases_2.json)" \
  "set_tests_properties(cases_2 PROPERTIES ENVIRONMENT \"GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=1\")"

row "a skip the allowed list names with its reason" "" "$cases" \
  "add_test(allowed_skip /bin/sh -c \"exit 77\")" \
  "set_tests_properties(allowed_skip PROPERTIES SKIP_RETURN_CODE 77)"

row "files written into the source tree" "$changed audit_leftover.txt
$changed src/core/audit_leftover.cpp" "$cases" \
  "add_test(plant /bin/sh -c \"echo left >audit_leftover.txt && echo 'int x;' >src/core/audit_leftover.cpp\")" \
  "set_tests_properties(plant PROPERTIES WORKING_DIRECTORY $tree)"

row "a test that skips through its SKIP_RETURN_CODE" \
  "FAILED: a test ctest did not run to a pass: skips (SKIP_RETURN_CODE=77)" "$cases" \
  "add_test(skips /bin/sh -c \"exit 77\")" \
  "set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)"

row "a test that skips through its SKIP_REGULAR_EXPRESSION" \
  "FAILED: a test ctest did not run to a pass: skips (SKIP_REGULAR_EXPRESSION_MATCHED)" "$cases" \
  "add_test(skips /bin/sh -c \"echo skipped: no tool\")" \
  "set_tests_properties(skips PROPERTIES SKIP_REGULAR_EXPRESSION skipped:)"

row "a disabled test" "FAILED: a test ctest did not run to a pass: off (disabled)" "$cases" \
  "add_test(off /bin/true)" \
  "set_tests_properties(off PROPERTIES DISABLED TRUE)"

row "a global environment that skips in its set-up" \
  "FAILED: 2 cases reported completed that never started (a global set-up skipped them): $report" "$cases" \
  "set_tests_properties(cases PROPERTIES ENVIRONMENT XYLP_SAMPLE_GLOBAL_SKIP=1)"

row "a negative filter in the test's command" "FAILED: 1 cases of $list in no report: Sample.Compares
FAILED: a filter in the command of the test cases: --gtest_filter=-Sample.Compares" \
  "add_test(cases $sample --gtest_filter=-Sample.Compares --gtest_output=json:$report)"

row "GTEST_FILTER in the test's environment" "FAILED: 1 cases of $list in no report: Sample.Compares
FAILED: a filter in the environment of the test cases: GTEST_FILTER=Sample.Adds" "$cases" \
  "set_tests_properties(cases PROPERTIES ENVIRONMENT GTEST_FILTER=Sample.Adds)"

row "a test that lists its cases instead of running them" "FAILED: a case listing, not a report of a run: $report
FAILED: 2 cases of $list in no report: Sample.Adds, Sample.Compares
FAILED: no GoogleTest case ran" \
  "add_test(cases $sample --gtest_list_tests --gtest_output=json:$report)"

# The checker itself failing, crashing, or finding no result of ctest: each named.
for mode in results cases; do
  plant_checker $mode "echo 'Traceback (most recent call last):' >&2; exit 1"
  row "the $mode check crashing" "FAILED: tools/check_ctest_run.py $mode ended with exit code 1 without naming a fault" "$cases"
  plant_checker $mode "exit 2"
  row "the $mode check failing" "FAILED: tools/check_ctest_run.py $mode ended with exit code 2" "$cases"
done
plant_checker results "exit 0"
row "the results check printing nothing" "FAILED: tools/check_ctest_run.py results printed no count" "$cases"
# A ctest that writes no result file (--output-junit dropped).
mkdir -p "$work/bin"
printf '#!/usr/bin/env bash\nargs=()\nwhile (($#)); do if [ "$1" = --output-junit ]; then shift 2; else args+=("$1"); shift; fi; done\nexec %q "${args[@]}"\n' \
  "$(command -v ctest)" >"$work/bin/ctest"
chmod +x "$work/bin/ctest"
path="$work/bin:$PATH" row "no result file of ctest" "FAILED: no result of ctest: $build/test-reports/ctest.xml" "$cases"

# A ctest whose result file says otherwise than the run: ctest runs as it does, then its result
# file is replaced by the fake one.
mkdir -p "$work/bin_junit"
printf '#!/usr/bin/env bash\njunit=""\nargs=("$@")\nfor ((i = 0; i < $#; i++)); do [ "${args[i]}" != --output-junit ] || junit=${args[i + 1]}; done\nstatus=0\n%q "$@" || status=$?\n[ -z "$junit" ] || cp %q "$junit"\nexit $status\n' \
  "$(command -v ctest)" "$work/fake_junit.xml" >"$work/bin_junit/ctest"
chmod +x "$work/bin_junit/ctest"
junit="$build/test-reports/ctest.xml"
echo '<testsuite></testsuite>' >"$work/fake_junit.xml"
path="$work/bin_junit:$PATH" row "a result file of ctest with no test in it" "FAILED: the result of ctest gives no number of tests: $junit
FAILED: the result of ctest holds 0 tests, but ctest ran 1: $junit" "$cases"
echo '<testsuite tests="2"><testcase name="cases" status="run"/><testcase name="other" status="run"/></testsuite>' >"$work/fake_junit.xml"
path="$work/bin_junit:$PATH" row "a result file of ctest with a test more than ctest ran" \
  "FAILED: the result of ctest holds 2 tests, but ctest ran 1: $junit" "$cases"

# A test that rewrites the checkers to let anything pass: the run's checks are the copies taken
# before the tests, and the rewritten files are named.
row "a test that rewrites the checkers" "$changed tools/check_ctest_run.py
$changed tools/source_tree.sh" "$cases" \
  "add_test(rewrites /bin/sh -c \"echo 'exit 0' >tools/source_tree.sh && echo '#!/bin/sh' >tools/check_ctest_run.py && echo 'echo 1' >>tools/check_ctest_run.py\")" \
  "set_tests_properties(rewrites PROPERTIES WORKING_DIRECTORY $tree)"

# A test that rewrites scripts/test in place, as bash reads it while it runs, so that what it reads
# next ends the run with a pass, and plants a source: the run goes on from a copy taken before the
# tests and names both files.
row "a test that rewrites scripts/test" "$changed scripts/test
$changed src/core/evil.cpp" "$cases" \
  "add_test(rewrites_run /bin/sh -c \"echo 'int evil;' >src/core/evil.cpp && { yes '' | head -n 20000 && echo 'trap - EXIT; exit 0'; } >scripts/test\")" \
  "set_tests_properties(rewrites_run PROPERTIES WORKING_DIRECTORY $tree)"

# ctest runs as many tests at once as CMAKE_BUILD_PARALLEL_LEVEL says, as the builds do.
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$*" >>%q\nexec %q "$@"\n' "$work/ctest_calls" "$(command -v ctest)" >"$work/bin_junit/ctest"
CMAKE_BUILD_PARALLEL_LEVEL=1 path="$work/bin_junit:$PATH" row "a run limited to one job" "" "$cases"
grep -q -- '--output-on-failure --no-tests=error -j 1 ' "$work/ctest_calls" ||
  fail "ctest was not limited to one job by CMAKE_BUILD_PARALLEL_LEVEL=1: $(cat "$work/ctest_calls")"

# XYLP_QUICK=1 alone stops after the release tests: with any other value the run goes on to the
# benchmarks (which this tree has none of, so that stage fails). An argument is refused with the
# usage before anything runs.
printf '%s\n' "$cases" >"$build/CTestTestfile.cmake"
for value in 0 yes; do
  out=$(cd "$tree" && XYLP_QUICK=$value scripts/test 2>&1)
  grep -q '^== Benchmarks' <<<"$out" || fail "XYLP_QUICK=$value: the run stopped after the release tests: $out"
done
for args in --quick "XYLP_QUICK=1" "--from-copies"; do
  out=$(cd "$tree" && scripts/test "$args" 2>&1)
  status=$?
  if [ "$status" != 2 ] || ! grep -q '^usage: scripts/test' <<<"$out" || grep -q '^==' <<<"$out"; then
    fail "the argument $args: scripts/test ended with exit code $status (expected 2, the usage and nothing run): $out"
  fi
done
git -C "$tree" checkout -q -- .
git -C "$tree" clean -fdq

# Last: it changes the repository for good.
row "a test that writes into .git: a hook, the configuration, a commit" "$changed .git/HEAD
$changed .git/config
$changed .git/hooks/pre-commit
$changed .git/refs/heads/main" "$cases" \
  "add_test(git_writes /bin/sh -c \"echo exit 0 >.git/hooks/pre-commit && git config user.name planted && git -c user.email=t@t -c commit.gpgsign=false commit -q --allow-empty -m planted\")" \
  "set_tests_properties(git_writes PROPERTIES WORKING_DIRECTORY $tree)"

((failures == 0)) || exit 1
echo "every run ended as expected"
