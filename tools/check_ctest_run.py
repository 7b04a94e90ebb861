#!/usr/bin/env python3
"""What scripts/test checks in a ctest run beyond ctest's own exit code.

  check_ctest_run.py results <JUnit file> <allowed skips file> [--plan]
      Reads the result ctest wrote (--output-junit) and prints the number of tests that ran to an
      end (passed or failed) on the first line, then each test ctest did not run to a pass and did
      not fail either (skipped by SKIP_RETURN_CODE or SKIP_REGULAR_EXPRESSION, disabled, not run)
      unless the allowed-skips file lists its name with a reason, and a result whose tests are not
      as many as ctest ran: as many as its own count says (the testsuite's tests), and with --plan
      as many as the plan ctest shows on the standard input (ctest --show-only=json-v1 with the
      run's selection). Exit code 1 when it names any.

  check_ctest_run.py cases <allowed skips file> <lists folder> < <ctest --show-only=json-v1>
      For the GoogleTest tests of the plan ctest shows (those registered with --gtest_output):
      names a filter in a test's command (--gtest_filter) or environment (GTEST_FILTER), writes
      each program's own case list into the lists folder (the program run with --gtest_list_tests,
      without any filter or share), and counts the cases of the reports with
      tools/count_test_cases.sh, each program's reports against its list. Prints the count's line,
      then each fault; exit code 1 when there is any.
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))


def allowed_names(path):
    """The names the allowed-skips file lists with a reason."""
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split(None, 1)
            if len(fields) == 2 and not fields[0].startswith("#") and fields[1].strip():
                names.add(fields[0])
    return names


def results(junit, allowed_file, plan=None):
    allowed = allowed_names(allowed_file)
    ran = 0
    problems = []
    suite = ET.parse(junit).getroot()
    held = sum(1 for _ in suite.iter("testcase"))
    counted = suite.get("tests")
    if counted is None or not counted.isdigit():
        problems.append(f"the result of ctest gives no number of tests: {junit}")
    elif int(counted) != held:
        problems.append(f"the result of ctest holds {held} tests, but says ctest ran {counted}: {junit}")
    if plan is not None and len(plan.get("tests", [])) != held:
        problems.append(f"the result of ctest holds {held} tests, but ctest ran {len(plan.get('tests', []))}: {junit}")
    for case in suite.iter("testcase"):
        status = case.get("status")
        if status in ("run", "fail"):
            ran += 1
            continue
        name = case.get("name")
        if name in allowed:
            continue
        skipped = case.find("skipped")
        why = skipped.get("message") if skipped is not None and skipped.get("message") else status
        problems.append(f"a test ctest did not run to a pass: {name} ({why})")
    print(ran)
    for p in problems:
        print(p)
    return 1 if problems else 0


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def cases(allowed_file, lists_folder, plan):
    problems = []
    programs = {}  # the command without its GoogleTest options -> (first test, its reports)
    for test in plan.get("tests", []):
        command = test.get("command") or []
        reports = [re.sub(r"^--gtest_output=(json|xml):", "", a) for a in command
                   if re.match(r"^--gtest_output=(json|xml):", a)]
        if not reports:
            continue
        name = test["name"]
        props = properties(test)
        for arg in command:
            if "gtest_filter" in arg:
                problems.append(f"a filter in the command of the test {name}: {arg}")
        for key in ("ENVIRONMENT", "ENVIRONMENT_MODIFICATION"):
            for entry in props.get(key, []):
                if entry.startswith("GTEST_FILTER="):
                    problems.append(f"a filter in the environment of the test {name}: {entry}")
        program = tuple(a for a in command if not a.startswith("--gtest_"))
        programs.setdefault(program, (test, []))[1].extend(reports)

    os.makedirs(lists_folder, exist_ok=True)
    count_args, unlisted = [], []
    for index, (program, (test, reports)) in enumerate(programs.items()):
        props = properties(test)
        case_list = os.path.join(lists_folder, f"{index + 1}_{os.path.basename(program[0])}.json")
        # The program's own environment and folder, without anything that selects cases.
        env = dict(os.environ)
        for entry in props.get("ENVIRONMENT", []):
            key, _, value = entry.partition("=")
            env[key] = value
        for key in list(env):
            if key.startswith("GTEST_"):
                del env[key]
        try:
            listing = subprocess.run(list(program) + ["--gtest_list_tests", "--gtest_output=json:" + case_list],
                                     env=env, cwd=props.get("WORKING_DIRECTORY"), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, timeout=300)
            status = listing.returncode
        except (OSError, subprocess.TimeoutExpired) as e:
            status = str(e)
        if status != 0:
            problems.append(f"no case list of {program[0]} (--gtest_list_tests ended with {status})")
            unlisted += reports
        else:
            count_args += ["--cases", case_list] + reports

    count = subprocess.run([os.path.join(HERE, "count_test_cases.sh"), allowed_file] + unlisted + count_args,
                           stdout=subprocess.PIPE, text=True)
    lines = count.stdout.splitlines()
    if count.returncode not in (0, 1) or not lines:
        lines = lines[:1] or ["no count"]
        problems.append(f"tools/count_test_cases.sh ended with exit code {count.returncode}")
    print(lines[0])
    for p in lines[1:] + problems:
        print(p)
    return 1 if len(lines) > 1 or problems else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "results":
        return results(argv[2], argv[3])
    if len(argv) == 5 and argv[1] == "results" and argv[4] == "--plan":
        return results(argv[2], argv[3], json.load(sys.stdin))
    if len(argv) == 4 and argv[1] == "cases":
        return cases(argv[2], os.path.abspath(argv[3]), json.load(sys.stdin))
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
