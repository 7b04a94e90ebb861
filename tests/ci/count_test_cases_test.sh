#!/usr/bin/env bash
# tools/count_test_cases.sh on the reports of tests/fixtures/test_reports/: each case gives the
# allowed-skips file and the reports (and case lists), and the exact output and exit code expected.
# A count that lets a case through that it must not (a planted skip, a disabled case, a skip listed
# under another suite, a missing or empty report, a list line without its reason, cases a global
# set-up skipped, a listing in place of a run, cases a filter left out) fails here.
#   count_test_cases_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: count_test_cases_test.sh <repository root>}" && pwd) || exit 1
count="$root/tools/count_test_cases.sh"
cd "$root/tests/fixtures/test_reports" || exit 1
failures=0

# check <what> <allowed skips file> <expected exit code> <expected output> <report>...
check() {
  local what=$1 allowed=$2 want_status=$3 want=$4 got status=0
  shift 4
  got=$("$count" "$allowed" "$@") || status=$?
  if [ "$got" != "$want" ] || [ "$status" != "$want_status" ]; then
    echo "FAILED: $what"
    echo "  expected (exit code $want_status):"; sed 's/^/    /' <<<"$want"
    echo "  got (exit code $status):"; sed 's/^/    /' <<<"$got"
    failures=$((failures + 1))
  fi
}

# Every row once for each format GoogleTest writes: the same cases as JSON and as XML.
for f in json xml; do
  check "$f: completed, skipped, disabled and failed cases: only the listed skip is allowed" \
    allowed_skips.txt 1 "2 completed, 4 skipped (1 of them allowed), 1 failed
a case skipped and not listed in allowed_skips.txt: Sample.PlantedSkip
a case disabled and not listed in allowed_skips.txt: Sample.DISABLED_Off
a case skipped and not listed in allowed_skips.txt: Other.AllowedSkip" mixed.$f

  check "$f: a listed skip beside a completed case passes" \
    allowed_skips.txt 0 "1 completed, 1 skipped (1 of them allowed), 0 failed" allowed_only.$f

  check "$f: the cases of several reports add up" \
    allowed_skips.txt 1 "3 completed, 5 skipped (2 of them allowed), 1 failed
a case skipped and not listed in allowed_skips.txt: Sample.PlantedSkip
a case disabled and not listed in allowed_skips.txt: Sample.DISABLED_Off
a case skipped and not listed in allowed_skips.txt: Other.AllowedSkip" allowed_only.$f mixed.$f

  check "$f: a listed case without its reason" \
    allowed_skips_no_reason.txt 1 "1 completed, 1 skipped (1 of them allowed), 0 failed
allowed_skips_no_reason.txt gives no reason for Sample.AllowedSkip" allowed_only.$f

  check "$f: a report without cases" \
    allowed_skips.txt 1 "0 completed, 0 skipped (0 of them allowed), 0 failed
a report without cases: empty.$f
no GoogleTest case ran" empty.$f

  check "$f: a missing report and an empty file beside a good one" \
    allowed_skips.txt 1 "1 completed, 1 skipped (1 of them allowed), 0 failed
no GoogleTest report: missing.$f
no GoogleTest report: blank.$f" allowed_only.$f missing.$f blank.$f

  check "$f: a global environment that skipped in its set-up: every case reported completed, none started" \
    allowed_skips_all.txt 1 "0 completed, 7 skipped (1 of them allowed), 0 failed
6 cases reported completed that never started (a global set-up skipped them): global_skip.$f" global_skip.$f

  check "$f: a case listing in place of a report" \
    allowed_skips.txt 1 "0 completed, 0 skipped (0 of them allowed), 0 failed
a case listing, not a report of a run: cases.$f
no GoogleTest case ran" cases.$f

  check "$f: the reports of a program's tests (two filtered parts) hold each case of its list once" \
    allowed_skips_all.txt 0 "2 completed, 4 skipped (4 of them allowed), 1 failed" \
    --cases cases.$f sample_only.$f other_only.$f

  check "$f: a part filtered away (a negative filter, GTEST_FILTER): the cases of the list no report holds" \
    allowed_skips_all.txt 1 "1 completed, 3 skipped (3 of them allowed), 1 failed
2 cases of cases.$f in no report: Other.Completes, Other.AllowedSkip" \
    --cases cases.$f sample_only.$f

  check "$f: cases held twice, and cases of another program" \
    allowed_skips_all.txt 1 "5 completed, 9 skipped (9 of them allowed), 2 failed
a case of cases.$f in 2 reports: Other.Completes
a case of cases.$f in 2 reports: Other.AllowedSkip
a case not in sample_cases.$f: Other.Completes
a case not in sample_cases.$f: Other.AllowedSkip" \
    --cases cases.$f mixed.$f other_only.$f --cases sample_cases.$f mixed.$f

  check "$f: reports before the first list are counted, not compared; a missing list" \
    allowed_skips_all.txt 1 "3 completed, 5 skipped (5 of them allowed), 1 failed
no GoogleTest report: no_cases.$f" \
    allowed_only.$f --cases no_cases.$f mixed.$f
done

check "no report at all" \
  allowed_skips.txt 1 "0 completed, 0 skipped (0 of them allowed), 0 failed
no GoogleTest case ran"

check "a file that is no report" \
  allowed_skips.txt 1 "0 completed, 0 skipped (0 of them allowed), 0 failed
not a GoogleTest report: README.md (Expecting value: line 1 column 1 (char 0))
no GoogleTest case ran" README.md

((failures == 0)) || exit 1
echo "all cases counted as expected"
