#!/usr/bin/env bash
# tools/count_test_cases.sh on the reports of tests/fixtures/test_reports/: each case gives the
# allowed-skips file and the reports, and the exact output and exit code expected. A count that lets
# a case through that it must not (a planted skip, a disabled case, a skip listed under another
# suite, a missing or empty report, a list line without its reason) fails here.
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

check "completed, skipped, disabled and failed cases: only the listed skip is allowed" \
  allowed_skips.txt 1 "2 completed, 4 skipped (1 of them allowed), 1 failed
a case skipped and not listed in allowed_skips.txt: Sample.PlantedSkip
a case disabled and not listed in allowed_skips.txt: Sample.DISABLED_Off
a case skipped and not listed in allowed_skips.txt: Other.AllowedSkip" mixed.xml

check "a listed skip beside a completed case passes" \
  allowed_skips.txt 0 "1 completed, 1 skipped (1 of them allowed), 0 failed" allowed_only.xml

check "the cases of several reports add up" \
  allowed_skips.txt 1 "3 completed, 5 skipped (2 of them allowed), 1 failed
a case skipped and not listed in allowed_skips.txt: Sample.PlantedSkip
a case disabled and not listed in allowed_skips.txt: Sample.DISABLED_Off
a case skipped and not listed in allowed_skips.txt: Other.AllowedSkip" allowed_only.xml mixed.xml

check "a listed case without its reason" \
  allowed_skips_no_reason.txt 1 "1 completed, 1 skipped (1 of them allowed), 0 failed
allowed_skips_no_reason.txt gives no reason for Sample.AllowedSkip" allowed_only.xml

check "a report without cases" \
  allowed_skips.txt 1 "0 completed, 0 skipped (0 of them allowed), 0 failed
a report without cases: empty.xml
no GoogleTest case ran" empty.xml

check "a missing report and an empty file beside a good one" \
  allowed_skips.txt 1 "1 completed, 1 skipped (1 of them allowed), 0 failed
no GoogleTest report: missing.xml
no GoogleTest report: blank.xml" allowed_only.xml missing.xml blank.xml

check "no report at all" \
  allowed_skips.txt 1 "0 completed, 0 skipped (0 of them allowed), 0 failed
no GoogleTest case ran"

((failures == 0)) || exit 1
echo "all cases counted as expected"
