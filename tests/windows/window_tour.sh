#!/usr/bin/env bash
# Every toolbar window of the workstation under Wine, on a virtual display with Qt's Windows
# platform plugin, opened with the keyboard as a user without a mouse opens them. The main window
# starts on the top toolbar's first button (数据管理); Enter opens that button's window and Alt+F4
# closes it, which gives the keyboard back to the button; Tab moves to the next button, through the
# top toolbar. From its right end, Shift+Tab goes back over it and round to the bottom toolbar's
# right end, and on leftwards through the bottom toolbar. Tab then leads back over the bottom
# toolbar and round to 数据管理, where the second round starts as the first did. Fails when the
# workstation is gone before the end, when a window does not appear within 60 s of Enter or is not
# gone within 60 s of Alt+F4 (bounds for a loaded machine, as tests/windows/window_waits.sh
# says), when the buttons do not open as many different windows as there are buttons, when the second round opens other windows than the first, when Wine reports an exception
# or that it waited for a window manager to confirm a window hidden (the display has none);
# at the end Alt+F4 closes the main window, and the program must end with exit code 0 and nothing
# about an exception on its standard error.
#   window_tour.sh <program folder> <log folder>   (WINEPREFIX set, as scripts/test-windows does)
# The log folder gets the program's output (stdout.txt, stderr.txt) and tour.txt, a line per window
# with the time it took to appear.
set -euo pipefail

# The toolbars' windows: 12 on the top toolbar (its 13th button, hidden, opens none) and 17 on the
# bottom one.
readonly kTop=12 kBottom=17 kWindows=29 kRounds=2 kWait=60
readonly kMainTitle="星渊罗盘双色球版"  # in the main window's title, its first window

if [ "${1:-}" != --on-display ]; then
  folder=$(cd "${1:?usage: window_tour.sh <program folder> <log folder>}" && pwd)
  logs=${2:?usage: window_tour.sh <program folder> <log folder>}
  mkdir -p "$logs"
  logs=$(cd "$logs" && pwd)
  # Wine's crash dialog would keep a crashed program's window open: the report goes to standard
  # error instead. A Wine server started without a display gives the programs it runs no window
  # system: the one for the tour starts on the virtual display.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # The virtual display has no window manager: Wine places, activates and hides the windows itself,
  # as Windows does. Left to hand them to a window manager, Wine waits for one to confirm every
  # window it hides, 2 s of the program's time on each window closed, until it gives up.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  status=0
  xvfb-run -a -s "-screen 0 1280x900x24" "$0" --on-display "$folder" "$logs" || status=$?
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  exit "$status"
fi
folder=$2 logs=$3
source "$(dirname "$0")/window_waits.sh"
tour=$logs/tour.txt
: >"$tour"
say() { echo "$*" | tee -a "$tour"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
visible() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort || true; }
exceptions() { grep -ciE 'exception|page fault|backtrace|err:seh' "$logs/stderr.txt" || true; }
# Wine's note that it waited in vain for a window manager to confirm a window it hid.
waited() { grep -c 'wait_for_withdrawn_state' "$logs/stderr.txt" || true; }

cd "$folder"
# Wine's error channel of exception handling is on: an unhandled exception is reported there; and
# its notes on events, among them a wait for a window manager.
WINEDEBUG=-all,err+seh,fixme+event wine xylp_ssq.exe >"$logs/stdout.txt" 2>"$logs/stderr.txt" &
pid=$!
finish() {  # ends a tour that failed, naming why
  say "FAILED: $*"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 1
}
alive() { kill -0 "$pid" 2>/dev/null || finish "the workstation is gone $1"; }

# Its first window (请稍候 or the main window), then the main window, each within its bound
# (tests/windows/window_waits.sh), the workstation alive meanwhile.
deadline=$((SECONDS + kFirstWindowS))
until window_within "请稍候|$kMainTitle" 1 >/dev/null; do
  alive "before its first window appeared"
  ((SECONDS < deadline)) || finish "no window within $kFirstWindowS s of the start"
done
deadline=$((SECONDS + kNextWindowS))
until main=$(window_within "$kMainTitle" 1); do
  alive "before its main window appeared"
  ((SECONDS < deadline)) || finish "no main window within $kNextWindowS s of its first window"
done
sleep 3  # the window's load ends after it is shown
alive "after its main window appeared"

# Waits up to kWait seconds for a window not in $1 (a sorted list of ids); prints its id.
new_window() {
  local deadline=$(($(now_ms) + kWait * 1000)) id
  while (($(now_ms) < deadline)); do
    id=$(comm -13 <(echo "$1") <(visible) | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Waits up to kWait seconds for the window $1 to be gone.
gone() {
  local deadline=$(($(now_ms) + kWait * 1000))
  while (($(now_ms) < deadline)); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

declare -a first_round=()
slowest=0 toured=$(now_ms)
for round in $(seq "$kRounds"); do
  for n in $(seq "$kWindows"); do
    # With no window manager on the display, the tour gives the main window the keyboard itself.
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    before=$(visible)
    reported=$(exceptions)
    # Rightwards through the top toolbar, then back over it and round to the bottom toolbar's right
    # end, and leftwards through the bottom toolbar.
    if ((n == kTop + 1)); then xdotool key --clearmodifiers --delay 50 --repeat "$kTop" shift+Tab
    elif ((n > kTop + 1)); then xdotool key --clearmodifiers shift+Tab
    elif ((n > 1)); then xdotool key --clearmodifiers Tab; fi
    expected=${first_round[n - 1]:-}
    started=$(now_ms)
    xdotool key --clearmodifiers Return
    id=$(new_window "$before") || { alive "after Enter on toolbar button $n of round $round"; finish "no window within $kWait s of Enter on toolbar button $n of round $round"; }
    took=$(($(now_ms) - started))
    ((took <= slowest)) || slowest=$took
    title=$(xdotool getwindowname "$id" 2>/dev/null || echo "?")
    if ((round == 1)); then first_round+=("$title")
    elif [ "$title" != "$expected" ]; then finish "round $round, button $n opened \"$title\", round 1 \"$expected\" there"; fi
    sleep 0.5
    closing=$(now_ms)
    press_keys "$id" alt+F4
    gone "$id" || { alive "after Alt+F4 on \"$title\""; finish "\"$title\" still open $kWait s after Alt+F4"; }
    say "round $round, button $n: \"$title\" shown in $took ms, gone $(($(now_ms) - closing)) ms after Alt+F4"
    sleep 0.3
    alive "after \"$title\" was closed (round $round, button $n)"
    (($(waited) == 0)) || finish "Wine waited for a window manager to confirm \"$title\" hidden (round $round, button $n)"
    (($(exceptions) == reported)) || finish "Wine reported an exception at \"$title\" (round $round, button $n): $(grep -iE -m 3 'exception|page fault' "$logs/stderr.txt")"
  done
  # From the bottom toolbar's left end over its buttons and round to 数据管理.
  press_keys "$main" --delay 50 --repeat "$kBottom" Tab
done
distinct=$(printf '%s\n' "${first_round[@]}" | sort -u | wc -l)
((distinct == kWindows)) || finish "$kWindows buttons opened only $distinct different windows"

# The end: Alt+F4 on the main window ends the program.
press_keys "$main" alt+F4
for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
kill -0 "$pid" 2>/dev/null && finish "still running 30 s after Alt+F4 on the main window"
rc=0
wait "$pid" || rc=$?
((rc == 0)) || { say "FAILED: the workstation ended with exit code $rc"; exit 1; }
(($(exceptions) == 0)) || { say "FAILED: Wine reported an exception: $(grep -iE -m 3 'exception|page fault' "$logs/stderr.txt")"; exit 1; }
say "every toolbar window opened and closed $kRounds times round in $((($(now_ms) - toured) / 1000)) s (the slowest shown in $slowest ms), exit code 0"
