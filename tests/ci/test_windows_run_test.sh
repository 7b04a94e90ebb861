#!/usr/bin/env bash
# scripts/test-windows on a small tree in a temporary folder: the checks of the test programs' run
# read from copies of the checkers taken before the tests, and the run names each file of the source
# tree the tests changed. The tree's tests are run by the real ctest; the Windows build
# (scripts/windows) and Wine are stand-ins that do nothing, and the zip's unpacking fails, so the run
# ends after its first stage, the one looked at here.
#   test_windows_run_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: test_windows_run_test.sh <repository root>}" && pwd) || exit 1
source "$root/tests/ci/git_test_setup.sh"

tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/tools" "$tree/tests/windows" "$tree/src"
echo 'int a;' >"$tree/src/a.cpp"
cp "$root/.gitignore" "$tree/"
cp "$root/scripts/test-windows" "$tree/scripts/"
cp "$root/tools/source_tree.sh" "$root/tools/count_test_cases.sh" "$root/tools/check_ctest_run.py" "$root/tools/ctest_checks.sh" \
  "$root/tools/checker_copies.sh" "$tree/tools/" 2>/dev/null
cp "$root/tests/allowed_skips.txt" "$root/tests/windows_skips.txt" "$tree/tests/"
cp "$root/tests/windows/window_waits.sh" "$tree/tests/windows/"
printf '#!/usr/bin/env bash\n# Stands in for the Windows build: the build folder is made by the test.\n' >"$tree/scripts/windows"
chmod +x "$tree/scripts/windows"
git_init "$tree" || exit 1
mkdir -p "$tree/build-windows"
echo "qt6_base=$work/qt" >"$tree/build-windows/prefixes.txt"
mkdir -p "$work/bin"
for tool in wineserver wineboot x86_64-w64-mingw32-gcc; do printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"; done
# (Wine's desktop is up at once: the holder's ready mark, a path on drive Z:, is made.)
cat >"$work/bin/wine" <<'WINE'
#!/usr/bin/env bash
if [[ $1 == *hold_desktop.exe ]]; then mark=${2#Z:}; touch "${mark//\\//}"; fi
exit 0
WINE
printf '#!/bin/sh\nexit 1\n' >"$work/bin/unzip"
chmod +x "$work/bin/"*

# The tests: one skips, which the checker names, and one rewrites the checker so that it would find
# nothing and count 1234 tests.
cat >"$tree/build-windows/CTestTestfile.cmake" <<CTEST
add_test(skips /bin/sh -c "exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(rewrites /bin/sh -c "printf '#!/bin/sh\\\\necho 1234\\\\n' >tools/check_ctest_run.py")
set_tests_properties(rewrites PROPERTIES WORKING_DIRECTORY $tree)
CTEST
out=$(cd "$tree" && PATH="$work/bin:$PATH" scripts/test-windows 2>&1)
status=$?
changed="FAILED: the run left this file of the source tree changed:"
[ "$status" != 0 ] || fail "the run passed"
grep -qxF "FAILED: a test ctest did not run to a pass: skips (SKIP_RETURN_CODE=77)" <<<"$out" ||
  fail "the skipped test is not named: the checker rewritten by a test was run"
grep -q '^== Tests under Wine: 1234 tests run' <<<"$out" && fail "the count of the checker a test rewrote was taken"
grep -qxF "$changed tools/check_ctest_run.py" <<<"$out" || fail "the rewritten checker is not named"
[ "$(grep -c "^$changed" <<<"$out")" = 1 ] || fail "files named changed besides the checker"
if ((failures)); then
  echo "the run:"; sed 's/^/  /' <<<"$out"
  exit 1
fi
echo "test-windows: the checks read from copies, the rewritten checker named"
