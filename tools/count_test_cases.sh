#!/usr/bin/env bash
# Counts the GoogleTest cases of the reports named (--gtest_output=json:<file>, or xml:<file>; read
# with python3's own parsers) and finds the faults scripts/test fails a run for:
# - a report missing or empty (no file, an empty file, no case), or one that is no GoogleTest report;
# - a report of a case listing (--gtest_list_tests) in place of a run;
# - a case that never started though reported completed (a global environment that skipped in its
#   SetUp: GoogleTest then reports every case "completed" with no start time);
# - a skipped or disabled case not listed in the allowed-skips file (its lines "<Suite>.<Test>
#   <reason>", # starts a comment), a line of that file without a reason;
# - with --cases <case list>: a case of the list that none of the reports after it (up to the next
#   --cases) holds, or one they hold twice or that is not on the list. The list is the program's own
#   listing (<program> --gtest_list_tests --gtest_output=json:<list>, without any filter), and the
#   reports are those of every test that runs the program (each a share, or a filtered part);
# - no case at all.
# Prints "<n> completed, <n> skipped (<n> of them allowed), <n> failed" on the first line, then each
# fault on a line of its own; exit code 0 when there is none, 1 when there are. A failed case is
# counted, not a fault here: the test that ran it has failed already. It reads only the files it is
# given, so it serves as well for reports written elsewhere.
#   count_test_cases.sh <allowed skips file> [report ...] [--cases <case list> [report ...]]...
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: count_test_cases.sh <allowed skips file> [report ...] [--cases <case list> [report ...]]..." >&2; exit 2; }
exec python3 - "$@" <<'PYTHON'
import json
import os
import sys
import xml.etree.ElementTree as ET

allowed_file, args = sys.argv[1], sys.argv[2:]
problems = []


def read_cases(path):
    """The cases of a report or a listing: a list of (name, case) with case a dict holding the
    result ("completed", "skipped", "suppressed" or None in a listing), failed and started; None,
    with the fault named, when the file is no GoogleTest report."""
    if not os.path.isfile(path) or os.path.getsize(path) == 0:
        problems.append(f"no GoogleTest report: {path}")
        return None
    cases = []
    try:
        with open(path, "rb") as f:
            head = f.read(64).lstrip()
        if head.startswith(b"<"):
            for suite in ET.parse(path).getroot().iter("testsuite"):
                for case in suite.iter("testcase"):
                    result = case.get("result")
                    cases.append((suite.get("name") + "." + case.get("name"), {
                        "result": result.lower() if result else None,
                        "failed": case.find("failure") is not None or case.find("error") is not None,
                        "timestamp": case.get("timestamp", "")}))
        else:
            with open(path, encoding="utf-8") as f:
                report = json.load(f)
            for suite in report.get("testsuites", []):
                for case in suite.get("testsuite", []):
                    result = case.get("result")
                    cases.append((suite["name"] + "." + case["name"], {
                        "result": result.lower() if result else None,
                        "failed": bool(case.get("failures")),
                        "timestamp": case.get("timestamp", "")}))
    except (OSError, ValueError, KeyError, TypeError, AttributeError, ET.ParseError) as e:
        problems.append(f"not a GoogleTest report: {path} ({e})")
        return None
    return cases


allowed = set()
try:
    with open(allowed_file, encoding="utf-8") as f:
        for line in f:
            fields = line.split(None, 1)
            if not fields or fields[0].startswith("#"):
                continue
            if len(fields) < 2 or not fields[1].strip():
                problems.append(f"{allowed_file} gives no reason for {fields[0]}")
            allowed.add(fields[0])
except OSError as e:
    problems.append(f"no allowed-skips file: {allowed_file} ({e.strerror})")

# Groups of reports: those before any --cases (no list), then one group per --cases.
groups = [[None, []]]
i = 0
while i < len(args):
    if args[i] == "--cases":
        if i + 1 == len(args):
            print("count_test_cases.sh: --cases needs a case list", file=sys.stderr)
            sys.exit(2)
        groups.append([args[i + 1], []])
        i += 2
    else:
        groups[-1][1].append(args[i])
        i += 1

completed = skipped = failed = listed = 0
for case_list, reports in groups:
    held = {}  # case name -> how many reports hold it
    for report in reports:
        cases = read_cases(report)
        if cases is None:
            continue
        if not cases:
            problems.append(f"a report without cases: {report}")
            continue
        if all(case["result"] is None for _, case in cases):
            problems.append(f"a case listing, not a report of a run: {report}")
            continue
        never_started = 0
        for name, case in cases:
            held[name] = held.get(name, 0) + 1
            if case["failed"]:
                failed += 1
            elif case["result"] == "completed" and not case["timestamp"].startswith("1970-01-01T00:00:00"):
                completed += 1
            elif case["result"] == "completed":
                skipped += 1
                never_started += 1
            else:
                skipped += 1
                if name in allowed:
                    listed += 1
                else:
                    what = "disabled" if case["result"] == "suppressed" else "skipped"
                    problems.append(f"a case {what} and not listed in {allowed_file}: {name}")
        if never_started:
            problems.append(f"{never_started} cases reported completed that never started (a global set-up skipped them): {report}")
    if case_list is None:
        continue
    program = read_cases(case_list)
    if program is None:
        continue
    expected = [name for name, _ in program]
    missing = [name for name in expected if name not in held]
    if missing:
        shown = ", ".join(missing[:5]) + (f" and {len(missing) - 5} more" if len(missing) > 5 else "")
        problems.append(f"{len(missing)} cases of {case_list} in no report: {shown}")
    known = set(expected)
    for name, count in held.items():
        if name not in known:
            problems.append(f"a case not in {case_list}: {name}")
        elif count > 1:
            problems.append(f"a case of {case_list} in {count} reports: {name}")

if completed + skipped + failed == 0:
    problems.append("no GoogleTest case ran")
print(f"{completed} completed, {skipped} skipped ({listed} of them allowed), {failed} failed")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PYTHON
