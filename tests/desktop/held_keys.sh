#!/usr/bin/env bash
# One press acts once, on a real X desktop with a screen reader listening, on a loaded machine: the
# workstation on a scratch copy of its program folder, on a virtual X server (Xvfb on a free
# display, the server's own key repeat on) with a window manager (openbox), a session bus and the
# desktop's accessibility bus with a screen reader's event listener registered
# (screen_reader_listener.py), Qt told to talk to it; the X server, the workstation and two busy
# loops share one core. Driven by the server's own key events (xdotool keydown and keyup), each key
# held kHold seconds:
#  - Space on the main window's first toolbar button, 数据管理: its window opens once, and its first
#    box (最新一期年份) holds no blank (its text read from the selection Ctrl+A makes there); Space
#    on its 导出数据: the file box opens once, its file name without a blank;
#  - Space on the bottom toolbar's 和值: 和值分析 opens once, its first box without a blank;
#    Return on its arrow button 下移: the chart moves one step, as after one press (the window's
#    picture compared);
#  - Return (not held) on 红球K线's 搜索, which opens the number box on its press while its release
#    comes to the K-line window the box blocks: the number typed with Enter at once in the box
#    closes it on that first Enter, the focus is back on the chart (not on the menu bar 搜索 was
#    run from), and the chart shows that number; the keypad's Enter held in the number box closes
#    it, and no window opens again;
#  - F10 in the main window: its first menu entry heard as 文件, not with its shortcut's letter;
#  - 搜索 from 红球K线's button 多显示一期: the focus back on the button, heard with the chart's new
#    number; a keypad digit on 红球K线's chart, 17 and Enter in the number box it opens: the focus
#    back on the chart heard by its new number at once; 下一个号码 pressed twice in 蓝球K线, then Tab
#    onto the chart: heard with its new number;
#  - Return on 确定 of 选择胆码 (from 罗盘缩水), of 分组过滤 and of 定位过滤: the dialog closes,
#    and no window opens while the key is held or after it; Return and Space on 分组过滤's 添加=>:
#    one line added, as after one press;
#  - Return on 确定 of the message that ends a generation (组号结束): no generation runs again;
#  - Space on 罗盘缩水's 中奖查询: its window opens once, no list of it dropped down; Space on its
#    own 中奖查询: the check runs once, as after one press (what the listener hears compared).
# What opens is read from the window manager's list of the windows it manages, watched from the
# key's press until kSettle seconds after its release: a window that opens and closes at once is
# counted too. Where the focus is comes from the listener (it hears each focus move). Windows are
# waited for by polling, up to kWait seconds each. Without Xvfb, openbox, xdotool, xprop, taskset,
# dbus-launch, the accessibility bus or Debian's python3 with pyatspi it skips (exit 77), and fails
# under CI (XYLP_CI=1), naming what is missing.
#   held_keys.sh <program folder> <selection probe>
set -euo pipefail

readonly kHold=2.5 kSettle=1.5 kWait=60
readonly kMainTitle="星渊罗盘双色球版" kNumberBox="数字曲线走势线图"
readonly kBusLauncher=/usr/libexec/at-spi-bus-launcher kPython=/usr/bin/python3
program=${1:?usage: held_keys.sh <program folder> <selection probe>}
probe=${2:?usage: held_keys.sh <program folder> <selection probe>}
here=$(cd "$(dirname "$0")" && pwd)

missing=()
for tool in Xvfb openbox xdotool xprop import taskset dbus-launch; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x "$kBusLauncher" ] || missing+=("at-spi-bus-launcher (at-spi2-core)")
"$kPython" -c 'import pyatspi' 2>/dev/null || missing+=("pyatspi (python3-pyatspi)")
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
  [ -z "${DBUS_SESSION_BUS_PID:-}" ] || kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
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

# One core, the last this check may use, shared by the X server, the workstation and two busy
# loops (taskset becomes the program it runs: the process number kept is the one to end).
core=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')
for _ in 1 2; do
  taskset -c "$core" bash -c 'while :; do :; done' &
  pids+=($!)
done

# The X server picks a free display and names it.
taskset -c "$core" Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -ardelay 500 -arinterval 30 r 3>"$tmp/display" \
  >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
wait_for "the X server's display" test -s "$tmp/display"
export DISPLAY=:$(head -n 1 "$tmp/display")
XDG_CACHE_HOME=$tmp/cache openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "the window manager" wm_running

# A session bus of this check's own, the accessibility bus on it, and the listener registered.
eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS
"$kBusLauncher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
heard=$tmp/heard.txt
"$kPython" -u "$here/screen_reader_listener.py" >"$heard" 2>"$tmp/listener.log" &
pids+=($!)
listening() { grep -q '^listening' "$heard"; }
wait_for "the screen reader's listener" listening

cp -a "$program" "$tmp/program"
mkdir -p "$tmp/config"
(cd "$tmp/program" && exec env XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  taskset -c "$core" ./xylp_ssq) >"$tmp/program.log" 2>&1 &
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

# The control the listener last heard the focus move to, and how many moves it heard.
focus_now() { grep '^focus: ' "$heard" | tail -n 1 | cut -c 8-; }
focus_moves() { grep -c '^focus: ' "$heard" || true; }
# focus_is <name>: the name, or a pattern of names ('K线图 *').
focus_is() { [[ "$(focus_now)" == $1 ]]; }
# move_to <name> [key]: Tab (or the key given) until the focus is on the control of that name (or
# pattern), each key sent once the listener heard the last one move the focus.
move_to() {
  local name=$1 key=${2:-Tab} i j moves
  for ((i = 0; i < 120; ++i)); do
    focus_is "$name" && return 0
    moves=$(focus_moves)
    xdotool key "$key"
    for ((j = 0; j < kWait * 10; ++j)); do
      (($(focus_moves) > moves)) && break
      sleep 0.1
    done
  done
  fail "no $name within 120 presses of $key (the focus on '$(focus_now)')"
}

# told_since <lines> <name>: after that many lines, the listener heard the control with the focus
# named so: as the focus came to it, or as its new name while it had the focus.
told_since() {
  local i
  for ((i = 0; i < 50; ++i)); do
    tail -n +$(($1 + 1)) "$heard" | grep -qxF -e "focus: $2" -e "object:property-change:accessible-name $2" && return 0
    sleep 0.2
  done
  return 1
}

# hold <key> [title]: holds the key down kHold seconds where the keyboard is; sets `opened` to the
# number of windows that opened from its press until kSettle seconds after its release, or after the
# window titled so (the one the key opens) is shown, however slowly it opens.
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
  [ -z "${2:-}" ] || wait_for "a window titled $2" shown "$2"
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
# closes_at_once <title> <key> <wrong...>: the window titled so, sent the key that closes it, is
# gone within 10 s; else the check is wrong, and the key sent again closes it for the run to go on.
closes_at_once() {
  local title=$1 key=$2 i
  shift 2
  for ((i = 0; i < 100; ++i)); do
    gone "$title" && return 0
    sleep 0.1
  done
  wrong "$@"
  keys "$key"
  wait_for "$title closed by a second $key" gone "$title"
}
# How many lines the listener wrote; heard_settled <lines> <kind>: how many events of the kind it
# heard after that many lines, once it heard none more for 2 s.
heard_lines() { wc -l <"$heard"; }
heard_settled() {
  local count last=-1 i
  for ((i = 0; i < kWait / 2; ++i)); do
    count=$(tail -n +$(($1 + 1)) "$heard" | grep -c "^$2" || true)
    if [ "$count" = "$last" ] && ((count > 0)); then
      echo "$count"
      return 0
    fi
    last=$count
    sleep 2
  done
  echo "$count"
}
# The text of the box with the focus, selected with Ctrl+A.
box_text() {
  keys ctrl+a
  "$probe" 2>/dev/null
}
# The picture of the active window, as a checksum, once it stays the same for a second.
picture() {
  local last="" now i
  for ((i = 0; i < kWait; ++i)); do
    sleep 1
    now=$(import -window "$(xdotool getactivewindow)" png:- 2>/dev/null | md5sum | cut -c 1-32)
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$now"
}
# one_press_as_held <key> <undo...>: the picture after one press of the key on the control with the
# focus; the keys given undo it and come back to the control; the key held then leaves the same
# picture, as after one press.
one_press_as_held() {
  local key=$1 control once
  control=$(focus_now)
  shift
  keys "$key"
  once=$(picture)
  "$@"
  move_to "$control" Tab
  hold "$key"
  [ "$(picture)" = "$once" ] || wrong "$key held on $control acted more than once"
}

wait_active "$kMainTitle"
main=$(xdotool getactivewindow)
wait_for "the focus on 数据管理" focus_is 数据管理

# F10 enters the menu bar on its first entry, 文件&F: heard by its words, 文件 (the F is its shortcut).
keys F10
for ((i = 0; i < 50; ++i)); do
  focus_is 文件 && break
  sleep 0.2
done
focus_is 文件 || wrong "F10 in the main window: its first menu entry was heard as '$(focus_now)' ('文件' expected)"
keys Escape
wait_for "the focus back on 数据管理 after Escape on the menu bar" focus_is 数据管理

# Space held on 数据管理, where the main window opens: its window opens once, and none of the key's
# repeats reaches the window's first box. Space held on its 导出数据: the file box opens once, its
# file name without the key's blanks.
hold space '数据管理'
[ "$opened" = 1 ] || wrong "Space held on 数据管理 opened $opened windows (1 expected)"
wait_active '数据管理'
[ "$(windows '数据管理' | wc -l)" = 1 ] || wrong "more than one 数据管理 window"
text=$(box_text)
echo "最新一期年份 after Space held on 数据管理: '$text'"
[ -n "$text" ] || fail "no text read from 最新一期年份"
[[ "$text" != *" "* ]] || wrong "Space held on 数据管理 typed blanks into 最新一期年份"
move_to 导出数据
hold space '数据导出'
[ "$opened" = 1 ] || wrong "Space held on 导出数据 opened $opened windows (1 expected)"
wait_active '数据导出'
wait_for "the focus on the file name" focus_is '文件名称(N)：'
text=$(box_text)
echo "the file name after Space held on 导出数据: '$text'"
[[ "$text" != *" "* ]] || wrong "Space held on 导出数据 typed blanks into the file name"
keys Escape
wait_for "the export box closed" gone '数据导出'
keys alt+F4
wait_for "数据管理 closed" gone '数据管理'
wait_for "the keyboard back in the main window" active_is "$main"

# 和值 on the bottom toolbar, reached backwards from the first toolbar button: 和值分析 opens once,
# its first box without a blank. Return held on its arrow button 下移 moves the chart one step.
move_to 和值 shift+Tab
hold space '和值分析'
[ "$opened" = 1 ] || wrong "Space held on 和值 opened $opened windows (1 expected)"
wait_active '和值分析'
text=$(box_text)
echo "the first box of 和值分析 after Space held on 和值: '$text'"
[[ "$text" != *" "* ]] || wrong "Space held on 和值 typed blanks into 和值分析"
move_to 下移
undo_step() { move_to 上移 shift+Tab; keys Return; }
one_press_as_held Return undo_step
keys alt+F4
wait_for "和值分析 closed" gone '和值分析'
wait_for "the keyboard back in the main window" active_is "$main"

# 红球K线 (罗盘曲线), the second toolbar button, opens 红球K线, the focus on its chart. Its 搜索 (F10, Right,
# Return) opens the number box on Return's press; the key comes up in the K-line window the box now
# blocks. The number typed with Enter at once, as soon as the box has the keyboard, closes the box
# on that first Enter. The window manager gives the K-line window the keyboard back after 搜索 has
# ended; the focus is then on the chart, not on the menu bar (from which Tab would land on the
# chart). The chart shows the number typed: picked with the window's 选择 option (two stops on from
# the chart), it is the one the list of picked numbers below holds.
move_to 红球K线
keys Return
wait_active '红球k线'
keys F10 Right
xdotool key Return
for ((i = 0; i < 500; ++i)); do
  id=$(windows "$kNumberBox" | head -n 1)
  [ -n "$id" ] && active_is "$id" && break
  sleep 0.01
done
xdotool key --delay 40 7 Return
closes_at_once "$kNumberBox" Return "the first Enter typed in the number box was ignored"
wait_active '红球k线'
# The list's text selected with Ctrl+A.
keys Tab Tab Left space Tab
picked=$(box_text)
echo "picked after 7 and Enter in the number box: '$picked'"
[ "$(tr -d ' ' <<<"$picked")" = 7 ] ||
  wrong "not 7 picked two stops on from the chart after 7 and Enter in the number box (picked: '$picked'):" \
    "the focus was not back on the chart, or the chart shows another number"
# 搜索 from the button 多显示一期: the focus comes back to the button, which is heard with the chart's
# new number after its own name, as 上一个号码 and 下一个号码 tell theirs.
move_to 多显示一期
from=$(heard_lines)
keys F10 Right Return
wait_active "$kNumberBox"
keys 2 0 KP_Enter
wait_for "the number box closed" gone "$kNumberBox"
wait_active '红球k线'
told_since "$from" '多显示一期 K线图 号码 20' ||
  wrong "搜索 20 from 多显示一期: the new number was not heard from the button (heard last: '$(focus_now)')"
# The keypad's Enter held in the number box: it closes the box with the number, and its repeats
# search nothing in the K-line window (whose own keypad Enter opens the box).
keys F10 Right Return
wait_active "$kNumberBox"
keys 9
hold KP_Enter
[ "$opened" = 0 ] || wrong "the keypad's Enter held in the number box opened $opened windows (none expected)"
gone "$kNumberBox" || wrong "the number box is open after the keypad's Enter held in it"
# A keypad digit on the chart opens the number box too: 17 and Enter there, and the focus comes back
# to the chart by its new name, K线图 号码 17, never by the number it had before (a reader keeps the
# name it hears with the focus).
move_to 'K线图 *'
from=$(heard_lines)
keys KP_3
wait_active "$kNumberBox"
keys 1 7 Return
wait_for "the number box closed" gone "$kNumberBox"
wait_active '红球k线'
chart_back() { tail -n +$((from + 1)) "$heard" | grep -q '^focus: K线图'; }
wait_for "the focus back on the chart" chart_back
back=$(tail -n +$((from + 1)) "$heard" | grep '^focus: K线图' | head -n 1 | cut -c 8-)
[ "$back" = 'K线图 号码 17' ] ||
  wrong "搜索 17 from a keypad digit on the chart: the focus came back to it as '$back' ('K线图 号码 17' expected)"
keys alt+F4
wait_for "红球K线 closed" gone '红球k线'
wait_for "the keyboard back in the main window" active_is "$main"

# 蓝球K线 (the toolbar's 蓝球K线): 下一个号码 pressed twice shows the number 3 while the chart has no
# focus; Tab onto the chart then hears it with that number, not with the one it had.
move_to 蓝球K线
keys Return
wait_active '蓝球K线'
move_to 下一个号码
keys space
keys space
move_to 'K线图 *'
[ "$(focus_now)" = 'K线图 蓝球 3' ] ||
  wrong "Tab onto 蓝球K线's chart after 下一个号码 twice was heard as '$(focus_now)' ('K线图 蓝球 3' expected)"
keys alt+F4
wait_for "蓝球K线 closed" gone '蓝球K线'
wait_for "the keyboard back in the main window" active_is "$main"

# The dialog Return was held on is closed; one the key opened again is closed by Escape (its 关闭),
# for the run to go on from its button.
closed_by_held_return() {
  gone "$1" && return 0
  wrong "$1 is open after Return held on its 确定"
  keys Escape
  wait_for "$1 closed by Escape" gone "$1"
}

# 罗盘缩水 (罗盘组号 on the toolbar). Its 选择胆码 button (普通胆拖); the dialog's Enter presses its
# 确定, which closes it and gives the keyboard back to the button.
move_to 罗盘缩水
keys Return
wait_active '罗盘缩水'
# Tickets of the reds 01 to 07 and the blue 07 (the pads' first numbers, the arrows moving among
# them), for 开始组号>> below.
move_to 红球01
keys space Right space Right space Right space Right space Right space Right space
move_to 蓝球01
keys Right Right Right Right Right Right space
move_to "选择胆码 设定条件"
keys space
wait_active '选择胆码'
hold Return
[ "$opened" = 0 ] || wrong "Return held on 确定 of 选择胆码 opened $opened windows (none expected)"
closed_by_held_return '选择胆码'

# The condition pages' tab strip: Right shows 高级过滤, whose rows hold a check box, the condition
# and the button of its dialog: 分组过滤's is the first row's, 定位过滤's the fifth row's.
wait_for "the focus back on 选择胆码 设定条件" focus_is "选择胆码 设定条件"
keys Tab Tab Tab Tab Tab Tab Right
tabs() { keys $(printf 'Tab %.0s' $(seq "$1")); }
tabs 3
keys space
wait_active '分组过滤'
# 添加=> adds one line to the list of conditions, however long Return or Space is held on it.
move_to 添加
clear_list() { move_to 全删; keys Return; move_to 添加 shift+Tab; }
one_press_as_held Return clear_list
clear_list
one_press_as_held space clear_list
move_to 确定
hold Return
[ "$opened" = 0 ] || wrong "Return held on 确定 of 分组过滤 opened $opened windows (none expected)"
closed_by_held_return '分组过滤'
tabs 12
keys space
wait_active '定位过滤'
hold Return
[ "$opened" = 0 ] || wrong "Return held on 确定 of 定位过滤 opened $opened windows (none expected)"
closed_by_held_return '定位过滤'

# The tickets of the reds and the blue picked: the message that tells their end (组号结束) comes
# once, and Return held on its 确定 makes them no second time.
move_to 开始组号
keys space
wait_active '系统提示'
hold Return
[ "$opened" = 0 ] || wrong "Return held on 确定 of 组号结束 opened $opened windows (none expected)"
gone '系统提示' || wrong "组号结束 is open after Return held on its 确定"

# Space held on 中奖查询: its window opens once, and its first list (开奖期数) is not dropped down:
# one Escape closes the window.
move_to 中奖查询
hold space '中奖查询'
[ "$opened" = 1 ] || wrong "Space held on 中奖查询 opened $opened windows (1 expected)"
wait_active '中奖查询'
keys Escape
closes_at_once '中奖查询' Escape "Space held on 中奖查询 dropped down a list of its window (one Escape did not close it)"
# Its own 中奖查询 runs the check once however long Space is held: the listener hears as many
# value changes (one for each of its counts) as after one press.
wait_for "the focus back on 中奖查询" focus_is 中奖查询
keys space
wait_active '中奖查询'
move_to 中奖查询
from=$(heard_lines)
keys space
once=$(heard_settled "$from" 'object:property-change:accessible-value')
from=$(heard_lines)
hold space
held=$(heard_settled "$from" 'object:property-change:accessible-value')
echo "value changes heard after one press of 中奖查询's own 中奖查询: $once, after it held: $held"
((once > 0)) || fail "nothing heard from the check of 中奖查询"
[ "$held" = "$once" ] || wrong "Space held on 中奖查询's own 中奖查询 ran the check more than once"
keys Escape
wait_for "中奖查询 closed" gone '中奖查询'
((failed == 0)) || fail "a key acted where it should not, or not where it should"

# Alt+F4 on the main window ends the workstation, which lets go of its folder's lock.
ended() { ! kill -0 "$workstation" 2>/dev/null; }
keys alt+F4
wait_for "罗盘缩水 closed" gone '罗盘缩水'
xdotool windowactivate --sync "$main" 2>/dev/null || true
wait_for "the keyboard back in the main window" active_is "$main"
keys alt+F4
wait_for "the workstation ended by Alt+F4 on its main window" ended
echo "passed: each held key acted once, where it went down, with a screen reader listening on a loaded core"
