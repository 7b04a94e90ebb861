#!/usr/bin/env bash
# Counts the GoogleTest cases of the reports named (--gtest_output=xml:<file>) and finds the faults
# scripts/test fails a run for: a report missing or empty (no file, an empty file, tests="0"), a
# skipped or disabled case not listed in the allowed-skips file (its lines "<Suite>.<Test> <reason>",
# # starts a comment), a line of that file without a reason, no case at all.
# Prints "<n> completed, <n> skipped (<n> of them allowed), <n> failed" on the first line, then each
# fault on a line of its own; exit code 0 when there is none, 1 when there are. A failed case is
# counted, not a fault here: the test that ran it has failed already.
#   count_test_cases.sh <allowed skips file> [report ...]
set -uo pipefail
allowed_file=${1:?usage: count_test_cases.sh <allowed skips file> [report ...]}
shift
reports=("$@")
problems=()
for report in "${reports[@]}"; do
  if [ ! -s "$report" ]; then problems+=("no GoogleTest report: $report")
  elif grep -q '<testsuites tests="0"' "$report"; then problems+=("a report without cases: $report"); fi
done
declare -A allowed=()
while read -r name reason; do
  case "$name" in ''|'#'*) continue ;; esac
  [ -n "$reason" ] || problems+=("$allowed_file gives no reason for $name")
  allowed[$name]=1
done < "$allowed_file"
# One line per report case: "<result> <failed 0/1> <Suite>.<Test>" (result: completed, skipped or
# suppressed, that is disabled).
completed=0 skipped=0 failed=0 listed=0
while read -r result fail name; do
  if [ "$fail" = 1 ]; then failed=$((failed + 1))
  elif [ "$result" = completed ]; then completed=$((completed + 1))
  else
    skipped=$((skipped + 1))
    if [ -n "${allowed[$name]:-}" ]; then listed=$((listed + 1))
    else problems+=("a case ${result/suppressed/disabled} and not listed in $allowed_file: $name"); fi
  fi
done < <(for report in "${reports[@]}"; do [ -s "$report" ] && cat "$report"; done | awk '
  function attr(key) { return match($0, " " key "=\"[^\"]*\"") ? substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 4) : "" }
  function finish() { print result, failure, cls "." name; open = 0 }
  /<testcase / { if (open) finish(); open = 1; failure = 0; name = attr("name"); cls = attr("classname"); result = attr("result")
                 if ($0 ~ /\/>[[:space:]]*$/) finish(); next }
  open && /<failure / { failure = 1 }
  open && /<\/testcase>/ { finish() }
  END { if (open) finish() }')
[ $((completed + skipped + failed)) -gt 0 ] || problems+=("no GoogleTest case ran")
echo "$completed completed, $skipped skipped ($listed of them allowed), $failed failed"
((${#problems[@]} == 0)) || { printf '%s\n' "${problems[@]}"; exit 1; }
