# Sourced by the tests of tests/ci/ that work on git trees: without git the test skips (exit code
# 77), but under CI (XYLP_CI) fails. Then `work` is a temporary folder removed when the test ends,
# `fail <what>` names a failure and counts it in `failures`, and `git_init <folder>` makes the
# folder a repository (branch main) with its files committed.
if ! command -v git >/dev/null; then
  [ -n "${XYLP_CI:-}" ] && { echo "FAILED: git is needed (XYLP_CI is set)"; exit 1; }
  echo "skipped: git is needed"; exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
git_init() { git -C "$1" init -q -b main && git -C "$1" add -A && git -C "$1" -c user.name=t -c user.email=t@t -c commit.gpgsign=false commit -qm tree; }
