#!/usr/bin/env bash
# tools/source_tree.sh and its use in scripts/test, on small trees in a temporary folder: a run that
# adds, changes or removes a file of the source tree is named and fails, in a git working tree and
# in a plain folder; work left before the run, ignored files and the build folder are not named.
# The scripts/test runs are real but small: XYLP_QUICK, a stand-in scripts/build, and a build folder
# whose one ctest test writes a GoogleTest report (and, planted, the two files into the tree).
#   source_tree_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: source_tree_test.sh <repository root>}" && pwd) || exit 1
# Without git it skips (exit code 77), but under CI (XYLP_CI) fails.
if ! command -v git >/dev/null; then
  [ -n "${XYLP_CI:-}" ] && { echo "FAILED: git is needed (XYLP_CI is set)"; exit 1; }
  echo "skipped: git is needed"; exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
git_init() { git -C "$1" init -q && git -C "$1" add -A && git -C "$1" -c user.name=t -c user.email=t@t -c commit.gpgsign=false commit -qm tree; }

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
  expect "$kind: files added, changed and removed" 1 "audit_leftover.txt
docs/notes.md
src/core/a.cpp
src/core/audit_leftover.cpp
src/extra/new.cpp" "$root/tools/source_tree.sh" changes "$tree" "$work/before_$kind"
done
expect "a snapshot that is not there" 2 "source_tree.sh: no snapshot $work/none" \
  "$root/tools/source_tree.sh" changes "$work/tool_git" "$work/none"

# scripts/test itself, in a git working tree as CI runs it (the plain folder differs only in the
# tool's state, tried above).
for kind in git; do
  tree="$work/run_$kind"
  make_tree "$tree"
  mkdir -p "$tree/scripts" "$tree/tools" "$tree/tests"
  cp "$root/scripts/test" "$tree/scripts/"
  cp "$root/tools/source_tree.sh" "$root/tools/count_test_cases.sh" "$tree/tools/"
  cp "$root/tests/allowed_skips.txt" "$tree/tests/"
  printf '#!/usr/bin/env bash\n# Stands in for the build: the build folder is made by the test.\n' >"$tree/scripts/build"
  chmod +x "$tree/scripts/build"
  git_init "$tree"
  # The one test: writes its GoogleTest report where it is told, as a GoogleTest program does, and
  # with PLANT set the two files into the tree.
  mkdir -p "$tree/build"
  cat >"$tree/build/tree_test.sh" <<'TEST'
report=${1#--gtest_output=xml:}
mkdir -p "$(dirname "$report")"
cat >"$report" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" failures="0" disabled="0" errors="0" time="0" name="AllTests">
  <testsuite name="Tree" tests="1" failures="0" disabled="0" skipped="0" errors="0" time="0">
    <testcase name="Runs" status="run" result="completed" time="0" classname="Tree" />
  </testsuite>
</testsuites>
XML
if [ -n "${PLANT:-}" ]; then
  tree=$(dirname "$0")/..
  echo left >"$tree/audit_leftover.txt"
  echo 'int x;' >"$tree/src/core/audit_leftover.cpp"
fi
TEST
  echo "add_test(tree_test /bin/sh $tree/build/tree_test.sh --gtest_output=xml:$tree/build/test-reports/tree_test.xml)" \
    >"$tree/build/CTestTestfile.cmake"
  for plant in "" 1; do
    out=$(cd "$tree" && PLANT=$plant XYLP_QUICK=1 scripts/test 2>&1)
    status=$?
    named=$(grep '^FAILED' <<<"$out")
    if [ -z "$plant" ]; then
      want="" want_status=0
      grep -q '^== Source tree: unchanged by the run$' <<<"$out" || fail "$kind: the clean run does not say the tree is unchanged"
      grep -q '^== Tests (release build): 1 tests run (GoogleTest cases: 1 completed' <<<"$out" || fail "$kind: the test did not run"
    else
      want="FAILED: the run left this file of the source tree changed: audit_leftover.txt
FAILED: the run left this file of the source tree changed: src/core/audit_leftover.cpp" want_status=1
    fi
    if [ "$named" != "$want" ] || [ "$status" != "$want_status" ]; then
      fail "$kind: scripts/test ${plant:+with the planted files }ended with exit code $status (expected $want_status), named:"
      sed 's/^/    /' <<<"$out"
    fi
  done
done

((failures == 0)) || exit 1
echo "every change named as expected"
