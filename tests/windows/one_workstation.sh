#!/usr/bin/env bash
# One program folder, one running workstation, under Wine as a Windows user starts it: the
# workstation of a copy unpacked from the zip is started from its folder (cd <folder>; wine
# xylp_ssq.exe) on a virtual display, then again by the folder's path in capitals
# (Z:\...\XYLP_SSQ\XYLP_SSQ.EXE) and through a link to the folder: each second start says so in a
# message box (系统提示) and ends once Enter answers it, and the workstation keeps its one window
# (the Enter was the box's alone).
#   one_workstation.sh <repository root>   (after scripts/windows; WINEPREFIX set, as
#                                           scripts/test-windows does)
set -euo pipefail
root=${1:?usage: one_workstation.sh <repository root>}
cd "$root"
work=$root/build-windows/one-workstation
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
ln -s "$work/xylp_ssq" "$work/link"
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
source tests/windows/window_waits.sh
capitals=$(to_windows "$work/xylp_ssq/xylp_ssq.exe" | tr '[:lower:]' '[:upper:]')
linked=$(to_windows "$work/link/xylp_ssq.exe")

# A Wine server of its own on the virtual display (one started without a display gives the
# programs it runs no window system).
wineserver -k >/dev/null 2>&1 || true
wineserver -w
status=0
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$window_waits"'
  # The ids of the visible windows whose title holds $1, one a line.
  windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
  faults=0
  cd "$1"
  wine xylp_ssq.exe >/dev/null 2>&1 & first=$!
  main=$(program_window "星渊罗盘双色球版" xylp_ssq.exe) || { echo "FAILED: the first workstation showed no main window"; exit 1; }
  sleep 3
  before=$(windows "星渊罗盘双色球版" | wc -l)
  shift
  for spelling in "$@"; do
    wine "$spelling" >/dev/null 2>&1 & second=$!
    if ! box=$(program_window "系统提示" "$spelling"); then
      echo "FAILED: started as $spelling, a second workstation of the folder did not refuse to start"
      faults=$((faults + 1))
    else
      after=$(windows "星渊罗盘双色球版" | wc -l)
      [ "$after" -eq "$before" ] || { echo "FAILED: started as $spelling: $after main windows"; faults=$((faults + 1)); }
      press_keys "$box" Return
    fi
    for _ in $(seq 30); do kill -0 $second 2>/dev/null || break; sleep 1; done
    if kill -0 $second 2>/dev/null; then
      echo "FAILED: started as $spelling, the second start did not end"
      faults=$((faults + 1))
      kill $second 2>/dev/null || true
    else
      echo "one workstation: started as $spelling, refused"
    fi
    # The key that answered the box went to the box alone: the workstation opened no window.
    after=$(windows "星渊罗盘双色球版" | wc -l)
    [ "$after" -eq "$before" ] || { echo "FAILED: after the box of the start as $spelling was answered: $after windows of the workstation, $before before"; faults=$((faults + 1)); }
    kill -0 $first 2>/dev/null || { echo "FAILED: the first workstation ended"; faults=$((faults + 1)); }
  done
  xdotool windowclose "$main" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 $first 2>/dev/null || break; sleep 1; done
  kill $first 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  exit $((faults > 0))' one_workstation "$work/xylp_ssq" "$capitals" "$linked" || status=$?
wineserver -k >/dev/null 2>&1 || true
wineserver -w
exit $status
