#!/usr/bin/env bash
# A key held down as a window closes or opens acts in the next window only once released and
# pressed again, on a real X desktop: the workstation on a scratch copy of its program folder, on a
# virtual X server (Xvfb on a free display, the server's own key repeat on) with a window manager
# (openbox), driven by the server's own key events (xdotool keydown and keyup). Each key is held
# kHold seconds:
#  - Space on the main window's first toolbar button, 数据管理: its window opens once, and its first
#    box (最新一期年份) holds no blank (its text read from the selection Ctrl+A makes there);
#  - Return on 确定 of 选择胆码 (from 罗盘缩水) and of 定位过滤: the dialog closes, and no window
#    opens while the key is held or after it;
#  - Return (not held) on 红球K线's 搜索, which opens the number box on its press while its release
#    comes to the K-line window the box blocks: the number typed with Enter at once in the box
#    closes it on that first Enter, the focus is back on the chart (not on the menu bar 搜索 was
#    run from), and the chart shows that number.
# What opens is read from the window manager's list of the windows it manages, watched from the
# key's press until kSettle seconds after its release: a window that opens and closes at once is
# counted too. Windows are waited for by polling, up to kWait seconds each. Without Xvfb, openbox,
# xdotool or xprop it skips (exit 77), and fails under CI (XYLP_CI=1), naming what is missing.
#   held_keys.sh <program folder> <selection probe>
set -euo pipefail

readonly kHold=3 kSettle=2 kWait=30
readonly kMainTitle="星渊罗盘双色球版" kNumberBox="数字曲线走势线图"
program=${1:?usage: held_keys.sh <program folder> <selection probe>}
probe=${2:?usage: held_keys.sh <program folder> <selection probe>}

missing=()
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  if [ "${XYLP_CI:-}" = 1 ]; then
    echo "missing under CI (XYLP_CI=1): ${missing[*]}"
    exit 1
  fi
  echo "missing: ${missing[*]}"
  exit 77
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  # A sanitizer's report is shown from its first line (its stack), else the output's end.
  if [ -s "$tmp/program.log" ]; then
    echo "--- the workstation's output:"
    if grep -q '^==[0-9]*==ERROR' "$tmp/program.log"; then
      sed -n '/^==[0-9]*==ERROR/,$p' "$tmp/program.log" | head -n 80
    else
      tail -n 20 "$tmp/program.log"
    fi
  fi
  exit 1
}
# A check that failed: named, and the run goes on to the next.
failed=0
wrong() {
  echo "WRONG: $*"
  failed=1
}
# wait_for <what> <command...>: polls the command until it succeeds, for up to kWait seconds.
wait_for() {
  local what=$1 i
  shift
  for ((i = 0; i < kWait * 5; ++i)); do
    "$@" && return 0
    sleep 0.2
  done
  fail "$what: not within $kWait s"
}

# The X server picks a free display and names it.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -ardelay 500 -arinterval 30 r 3>"$tmp/display" \
  >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
wait_for "the X server's display" test -s "$tmp/display"
export DISPLAY=:$(head -n 1 "$tmp/display")
XDG_CACHE_HOME=$tmp/cache openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "the window manager" wm_running

cp -a "$program" "$tmp/program"
mkdir -p "$tmp/config"
(cd "$tmp/program" && exec env XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb ./xylp_ssq) \
  >"$tmp/program.log" 2>&1 &
workstation=$!
pids+=("$workstation")

alive() { kill -0 "$workstation" 2>/dev/null || fail "the workstation ended $1"; }
# The visible windows whose title matches a pattern.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
shown() { [ -n "$(windows "$1")" ]; }
gone() { [ -z "$(windows "$1")" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Waits for a window titled by the pattern to be shown and to have the keyboard.
wait_active() {
  local id
  wait_for "a window titled $1" shown "$1"
  id=$(windows "$1" | head -n 1)
  wait_for "the keyboard in the window titled $1" active_is "$id"
  alive "after its window $1 opened"
}
keys() { xdotool key --delay 80 "$@"; }

# hold <key>: holds the key down kHold seconds where the keyboard is; sets `opened` to the number of
# windows that opened from its press until kSettle seconds after its release.
hold() {
  local spy=$tmp/spy.txt watcher
  : >"$spy"
  xprop -root -spy _NET_CLIENT_LIST >"$spy" 2>/dev/null &
  watcher=$!
  pids+=("$watcher")
  wait_for "the list of windows" test -s "$spy"
  xdotool keydown "$1"
  sleep "$kHold"
  xdotool keyup "$1"
  sleep "$kSettle"
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  # Each line is the list as it changed; a window in a line but not in the line before opened.
  opened=$(awk -F'#' '{
      delete now; n = split($2, ids, /[ ,]+/)
      for (i = 1; i <= n; ++i) if (ids[i] != "") { now[ids[i]] = 1; if (NR > 1 && !(ids[i] in before)) ++opened }
      delete before; for (id in now) before[id] = 1
    } END { print opened + 0 }' "$spy")
  alive "while $1 was held"
}

wait_active "$kMainTitle"
main=$(xdotool getactivewindow)

# Space held on 数据管理, where the main window opens: its window opens once, and none of the key's
# repeats reaches the window's first box.
hold space
[ "$opened" = 1 ] || wrong "Space held on 数据管理 opened $opened windows (1 expected)"
wait_active '数据管理'
[ "$(windows '数据管理' | wc -l)" = 1 ] || wrong "more than one 数据管理 window"
keys ctrl+a
text=$("$probe" 2>/dev/null)
echo "最新一期年份 after Space held on 数据管理: '$text'"
[ -n "$text" ] || fail "no text read from 最新一期年份"
[[ "$text" != *" "* ]] || wrong "Space held on 数据管理 typed blanks into 最新一期年份"
keys alt+F4
wait_for "数据管理 closed" gone '数据管理'
wait_for "the keyboard back in the main window" active_is "$main"

# 罗盘曲线, the second toolbar button, opens 红球K线, the focus on its chart. Its 搜索 (F10, Right,
# Return) opens the number box on Return's press; the key comes up in the K-line window the box now
# blocks. The number typed with Enter at once, as soon as the box has the keyboard, closes the box
# on that first Enter. The window manager gives the K-line window the keyboard back after 搜索 has
# ended; the focus is then on the chart, not on the menu bar (from which Tab would land on the
# chart). The chart shows the number typed: picked with the window's 选择 option (two stops on from
# the chart), it is the one the list of picked numbers below holds.
keys Tab Return
wait_active '红球k线'
keys F10 Right
xdotool key Return
for ((i = 0; i < 500; ++i)); do
  id=$(windows "$kNumberBox" | head -n 1)
  [ -n "$id" ] && active_is "$id" && break
  sleep 0.01
done
xdotool key --delay 40 7 Return
for ((i = 0; i < 30; ++i)); do
  gone "$kNumberBox" && break
  sleep 0.1
done
if ! gone "$kNumberBox"; then
  wrong "the first Enter typed in the number box was ignored"
  keys Return  # for the run to go on
  wait_for "the number box closed by a second Enter" gone "$kNumberBox"
fi
wait_active '红球k线'
# The list's text selected with Ctrl+A.
keys Tab Tab Left space Tab ctrl+a
picked=$("$probe" 2>/dev/null)
echo "picked after 7 and Enter in the number box: '$picked'"
[ "$(tr -d ' ' <<<"$picked")" = 7 ] ||
  wrong "not 7 picked two stops on from the chart after 7 and Enter in the number box (picked: '$picked'):" \
    "the focus was not back on the chart, or the chart shows another number"
keys alt+F4
wait_for "红球K线 closed" gone '红球k线'
wait_for "the keyboard back in the main window" active_is "$main"

# The dialog Return was held on is closed; one the key opened again is closed by Escape (its 关闭),
# for the run to go on from its button.
closed_by_held_return() {
  gone "$1" && return 0
  wrong "$1 is open after Return held on its 确定"
  keys Escape
  wait_for "$1 closed by Escape" gone "$1"
}
tabs() { keys $(printf 'Tab %.0s' $(seq "$1")); }

# 罗盘缩水, the sixth toolbar button, four on from 罗盘曲线. Its 选择胆码 button (普通胆拖) is the 13th
# stop; the dialog's Enter presses its 确定, which closes it and gives the keyboard back to the button.
keys Tab Tab Tab Tab Return
wait_active '罗盘缩水'
tabs 13
keys space
wait_active '选择胆码'
hold Return
[ "$opened" = 0 ] || wrong "Return held on 确定 of 选择胆码 opened $opened windows (none expected)"
closed_by_held_return '选择胆码'

# 6 stops on, the condition pages' tab strip: Right shows 高级过滤, whose rows hold a check box, the
# condition and the button of its dialog; 定位过滤's is the fifth row's.
tabs 6
keys Right
tabs 15
keys space
wait_active '定位过滤'
hold Return
[ "$opened" = 0 ] || wrong "Return held on 确定 of 定位过滤 opened $opened windows (none expected)"
closed_by_held_return '定位过滤'
((failed == 0)) || fail "a key acted where it should not, or not where it should"

# Alt+F4 on the main window ends the workstation, which lets go of its folder's lock.
ended() { ! kill -0 "$workstation" 2>/dev/null; }
xdotool windowactivate --sync "$main" 2>/dev/null || true
wait_for "the keyboard back in the main window" active_is "$main"
keys alt+F4
wait_for "the workstation ended by Alt+F4 on its main window" ended
echo "passed: no held key acted in the next window, and the number box took its first Enter"
