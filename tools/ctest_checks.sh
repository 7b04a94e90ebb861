# The checks of a ctest run beyond ctest's own exit code, for scripts/test and scripts/test-windows
# (sourced; run from the repository root). Each function appends every fault it finds to the
# array `problems`, among them the checker itself failing: tools/check_ctest_run.py ending with an
# exit code other than 0, or 1 without naming a fault, or printing no count.
#
#   check_ctest_results <JUnit file> <allowed skips file> [<build folder> [<ctest selection>...]]
#       sets `ran` to the number of tests that ran to an end; a missing or empty JUnit file (ctest
#       wrote no result) is a fault, and so is a test ctest did not run to a pass unless the allowed
#       skips file lists it with its reason, and a result holding another number of tests than ctest
#       ran (the tests the build folder's plan selects, when it is given; tools/check_ctest_run.py
#       results).
#   check_ctest_cases <build folder> <allowed skips file> [<ctest selection>...]
#       sets `cases` to "<n> completed, <n> skipped (<n> of them allowed), <n> failed" for the
#       GoogleTest programs of the tests ctest selects, from the reports they are registered to write
#       (<build folder>/test-reports/), each program's against its own case list
#       (tools/check_ctest_run.py cases).

# The checker beside this file (scripts/test sources a copy taken before the tests ran).
ctest_checker=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/check_ctest_run.py

# Runs the checker (tools/check_ctest_run.py) with the arguments (and the standard input): sets
# checked to the first line it printed and appends the others to problems; a checker that failed is
# a fault too.
run_ctest_checker() {
  local mode=$1 out status=0 line found=0
  out=$("$ctest_checker" "$@") || status=$?
  checked=$(head -n 1 <<<"$out")
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    problems+=("$line")
    found=$((found + 1))
  done < <(tail -n +2 <<<"$out")
  if ((status == 1 && found == 0)); then
    problems+=("tools/check_ctest_run.py $mode ended with exit code 1 without naming a fault")
    checked=""
  elif ((status != 0 && status != 1)); then
    problems+=("tools/check_ctest_run.py $mode ended with exit code $status")
    checked=""
  elif [ -z "$checked" ]; then
    problems+=("tools/check_ctest_run.py $mode printed no count")
  fi
}

check_ctest_results() {
  local junit=$1 allowed=$2 checked
  ran=""
  if [ ! -s "$junit" ]; then
    problems+=("no result of ctest: $junit")
    return
  fi
  if (($# > 2)); then
    local dir=$3
    shift 3
    run_ctest_checker results "$junit" "$allowed" --plan < <(ctest --test-dir "$dir" --show-only=json-v1 "$@")
  else
    run_ctest_checker results "$junit" "$allowed"
  fi
  ran=$checked
}

check_ctest_cases() {
  local dir=$1 allowed=$2 checked
  shift 2
  run_ctest_checker cases "$allowed" "$dir/test-reports/case-lists" < <(ctest --test-dir "$dir" --show-only=json-v1 "$@")
  cases=$checked
}
