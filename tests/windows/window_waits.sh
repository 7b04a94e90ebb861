# How the checks under Wine wait for a program's windows, sourced by them (and handed as text,
# $window_waits, to the shells xvfb-run starts, which get no exported functions). The bounds only
# tell a program that hangs from one that is slow; they time nothing: a loaded machine (builds and
# tests on every core) makes each start of a Wine server and of a program several times slower
# (docs/PERFORMANCE.md, "The Windows tests under load").
# A program started under a fresh Wine server shows its first window within kFirstWindowS: the
# 请稍候 window (the upgrade program started from its folder while it makes its run copy, a start
# that finishes an upgrade ended midway) or the window looked for, which shows within kNextWindowS
# of that first one (a 请稍候 window gone before it was seen counts as the window looked for: the
# windows are looked for twice a second, each look a process of its own on a busy machine).
kFirstWindowS=120
kNextWindowS=180
# Every program the checks start logs the steps of its start to one file (XYLP_START_LOG, a Windows
# path; the programs' start log, src/platform/start_log.h), which a wait that runs out shows: whether
# the program ran, and how far its start came.
: "${XYLP_START_LOG_UNIX:=${TMPDIR:-/tmp}/xylp-start-$(id -u).log}"
export XYLP_START_LOG_UNIX XYLP_START_LOG="Z:${XYLP_START_LOG_UNIX//\//\\}"
# Waits up to $2 seconds for a visible window whose title matches $1 (xdotool's extended regular
# expression); prints its id, or returns 1 when none appears in time.
window_within() {
  local deadline=$((SECONDS + $2)) found
  while :; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && { printf '%s\n' "$found"; return 0; }
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}
# Says on standard error which windows the display shows instead, and where a picture of it is
# saved (in the folder of $TMPDIR, else /tmp).
windows_instead() {
  local shot="${TMPDIR:-/tmp}/no-window-$$-$SECONDS.png" id
  import -window root "$shot" 2>/dev/null && echo "  the display then: $shot" >&2
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "  shown: \"$(xdotool getwindowname "$id" 2>/dev/null)\"" >&2
  done
}
# Says on standard error what ran when a wait ran out: the processes of Wine and of the programs, as
# the system and as Wine's debugger see them, and the newest lines of the start log, so that a start
# that showed nothing tells whether the program ran and where its start waited.
processes_then() {
  echo "  at $(date +%s%3N) ms since 1970, processes (pid, parent, seconds, state, waiting in, command):" >&2
  ps -eo pid=,ppid=,etimes=,stat=,wchan:24=,args= 2>/dev/null | grep -i -e wine -e '[.]exe' | sed 's/^/    /' >&2
  echo "  Wine's processes (winedbg info proc):" >&2
  WINEDEBUG=-all timeout 30 winedbg --command "info proc" </dev/null 2>&1 | sed 's/^/    /' >&2 ||
    echo "    (no answer within 30 s)" >&2
  if [ -s "$XYLP_START_LOG_UNIX" ]; then
    echo "  the start log (pid, ms since 1970, ms since the process was created, step):" >&2
    tail -n 40 "$XYLP_START_LOG_UNIX" | sed 's/^/    /' >&2
  else
    echo "  the start log $XYLP_START_LOG_UNIX: empty, no program of the checks reached its main()" >&2
  fi
}
# Waits for the window titled $1 of program $2 just started: its first window (请稍候 or that one)
# within kFirstWindowS, then that one within kNextWindowS; prints its id, or says on standard error
# which wait ran out and what the display showed then.
program_window() {
  local began
  began=$(date +%s%3N)
  window_within "请稍候|$1" "$kFirstWindowS" >/dev/null ||
    { echo "no window of $2 (请稍候 or \"$1\") within $kFirstWindowS s of its start (waited from $began ms since 1970)" >&2
      windows_instead; processes_then; return 1; }
  window_within "$1" "$kNextWindowS" ||
    { echo "no window \"$1\" of $2 within $kNextWindowS s of its first (waited from $began ms since 1970)" >&2
      windows_instead; processes_then; return 1; }
}
# Presses keys ($2...) in window $1 as the user's keyboard does: the window is given the keyboard,
# then each key goes down and comes up through the display server. (xdotool key --window sends a key
# down through the server while the window has the keyboard, but its release to the window alone
# once it has lost it: a press that closes the window, Return on a box or Alt+F4, leaves the key
# down in the server, repeating into every window that gets the keyboard after it.)
press_keys() {
  local id=$1
  shift
  for _ in 1 2 3 4 5 6; do
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && break
    sleep 0.5
  done
  xdotool key --clearmodifiers "$@"
}
window_waits=$(declare -p kFirstWindowS kNextWindowS; declare -f window_within windows_instead processes_then program_window press_keys)
