#!/usr/bin/env bash
# The recovery of an upgrade ended midway under Wine where it cannot act at once, as a user meets it
# (the next release N+1 of this one, and N+2 made from N+1 the same way, published by the local
# server of tests/windows/upgrade_setup.sh):
#  1. An old file held open: a copy unpacked from the zip is upgraded to N+1; once its second target
#     was swapped the upgrade program (its run copy) is stopped, the old file kept of the first one
#     is held open by another program (tests/windows/hold_file.c, as an antivirus or an indexer
#     holds one) and the upgrade program goes on and ends, that old file left with its journal.
#     While it is held the workstation starts and shows its main window (every file is N+1's), and
#     the upgrade program, 开始升级程序 pressed, upgrades the copy to N+2; once the file is let go,
#     the next start of the workstation leaves nothing beside the files and no journal.
#  2. platforms/ a link (Qt's platform plugin reached through it; a run copy leaves links out): the
#     upgrade program started from the copy says so in its own box (系统提示), never in Qt's, and
#     makes no run copy; the workstation starts. A copy whose upgrade was killed once a target was
#     swapped, platforms/ then made a link: the workstation's start hands the course over, and the
#     upgrade program says in its box why it cannot finish it, touching nothing; with platforms/ a
#     folder again the workstation's start has the course undone and shows its main window, the copy
#     wholly N.
#  3. The upgrade program named a folder holding two empty files named as the programs, and named
#     its own copy twice (--program-folder): each refused in a box, no upgrade window, nothing
#     touched.
# Every wait for a window or for a program to end polls, bounded at 120 s (a loaded machine).
#   recovery_edges.sh <repository root>
# Run by scripts/test-windows' upgrade stage. Standalone, after scripts/windows:
#   tests/windows/recovery_edges.sh "$PWD"
# (in a Wine prefix of build-windows/wineprefix, made when missing; WINEPREFIX names another).
set -euo pipefail
root=${1:?usage: recovery_edges.sh <repository root>}
cd "$root"
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix} WINEDEBUG=${WINEDEBUG--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES-mscoree,mshtml=}
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  wineboot -i >/dev/null 2>&1 </dev/null || true
  wineserver -w
fi
work=$root/build-windows/recovery-edges
source "$root/tests/windows/upgrade_setup.sh"

# Version N+2: N+1 with its programs given the version after, and its package, published from a
# folder of its own (copied into the server's while a session runs).
next2=$(python3 -c 'import sys
a, b, c = map(int, sys.argv[1].split("."))
n = f"{a}.{b}.{c + 1}"
print(n if len(n) == len(sys.argv[1]) else f"{a}.{b + 1}.0")' "$next")
mkdir -p "$work/next2"
cp -r "$work/next/xylp_ssq" "$work/next2/"
(cd "$work/next2/xylp_ssq" && python3 "$root/tests/windows/next_version.py" "$next" "$next2" "${programs[@]}")
python3 packaging/make_msi.py "$work/next2/xylp_ssq" "$next2" "$work/next2.msi" >/dev/null
publish "$work/next2.msi" "$work/next2.msi"
mkdir -p "$work/site-next2"
cp "$work/site/ssq_soft/"* "$work/site-next2/"
publish "$work/next.msi" "$work/next.msi"
x86_64-w64-mingw32-gcc -municode -O1 -o "$work/hold_file.exe" tests/windows/hold_file.c
echo "recovery edges: from $version to $next, then $next2"

# Every file of folder $1 but temp/, the databases and the record of the program files, with its sum.
copy_sums() {
  (cd "$1" && find . -path ./temp -prune -o -path ./data/fnc.db -prune -o -path ./data/fnc_xj.db -prune -o -path ./program_files.txt -prune \
    -o -type f -print0 | sort -z | xargs -0 sha256sum)
}
# What a course leaves beside the files of folder $1 (staged and kept files), a few names.
beside() { find "$1" -path "$1/temp" -prune -o \( -name '*.new' -o -name '*.old' \) -printf '%P\n' | sort | head -n 5 | tr '\n' ' '; }
# Fails, saying $3, for each program of folder $1 that is not that of release folder $2.
programs_of() {
  local p
  for p in "${programs[@]}"; do cmp -s "$1/$p" "$2/$p" || fail "$3: $p is not the one expected"; done
}

# Runs bash script $2 in folder $1 on a virtual display under a Wine server of its own (one started
# without a display gives the programs it runs no window system); its exit code is the script's.
# The script has these (a wait is bounded at 120 s unless given):
#   window_of <title> [seconds]  the id of a visible window whose title holds <title> (nothing when none came)
#   main_window [seconds]        the id of the workstation's main window (not the upgrade window)
#   ended <pid>                  true once the process has ended
#   poll <seconds> <command...>  true once the command is, polling every 20 ms
#   press <id>                   the key a user presses in the upgrade window: Space on 开始升级程序
#   close_window <id> [key]      closes the window with a key (Alt+F4) and waits for its process to end
#   kept_nth <n>                 the n-th old file (from 0) the folder's course keeps, by its journal
#   swapped_twice                waits until the course has swapped its first target (its second old file kept)
#   start_upgrade                starts the folder's upgrade program and presses 开始升级程序 in its window,
#                                setting pid to its process (false when no upgrade window came)
#   workstation_opens            starts the folder's workstation, waits for its main window and closes it
#                                (false when none came, saying what the display showed instead)
#   refused_in_box               answers the 系统提示 box a start refused in (2 when none came, 3 when an
#                                upgrade window opened as well)
#   to_windows <path>            the path on Wine's drive Z:
session() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$window_waits"'
    window_of() { window_within "$1" "${2:-120}" | tr -d "\n"; }
    main_window() {
      local until=$((SECONDS + ${1:-120})) id
      while :; do
        for id in $(xdotool search --onlyvisible --name "星渊罗盘" 2>/dev/null); do
          [[ $(xdotool getwindowname "$id" 2>/dev/null) == *升级程序* ]] || { printf "%s" "$id"; return; }
        done
        ((SECONDS < until)) || return 0
        sleep 0.5
      done
    }
    poll() {
      local until=$((SECONDS + $1))
      shift
      while ((SECONDS < until)); do "$@" && return 0; sleep 0.02; done
      "$@"
    }
    gone() { ! kill -0 "$1" 2>/dev/null; }
    ended() { poll 120 gone "$1"; }
    press() {
      sleep 2  # (the window takes the key once it is active)
      press_keys "$1" space
    }
    close_window() {
      local owner
      owner=$(xdotool getwindowpid "$1" 2>/dev/null) || owner=""
      press_keys "$1" "${2:-alt+F4}"
      [ -z "$owner" ] || ended "$owner" || kill "$owner" 2>/dev/null || true
    }
    kept_nth() {
      python3 -c "import json, sys
try:
    files = json.load(open(\"temp/upgrade.journal\", encoding=\"utf-8\"))[\"files\"]
    print([e[\"kept\"] for e in files if e[\"kept\"] and e[\"staged\"]][int(sys.argv[1])])
except Exception:
    sys.exit(1)" "$1" 2>/dev/null
    }
    named_second() { second=$(kept_nth 1); }
    second_kept() { [ -e "$second" ]; }
    swapped_twice() { poll 120 named_second && poll 120 second_kept; }
    start_upgrade() {
      local id
      wine xylpssq_sj.exe >/dev/null 2>&1 &
      id=$(window_of "升级程序")
      [ -n "$id" ] || return 1
      pid=$(xdotool getwindowpid "$id")
      press "$id"
    }
    workstation_opens() {
      local main
      wine xylp_ssq.exe >/dev/null 2>&1 &
      main=$(main_window)
      [ -n "$main" ] || { echo "no main window of the workstation within 120 s" >&2; windows_instead; return 1; }
      close_window "$main"
    }
    refused_in_box() {
      local box
      box=$(window_of "系统提示")
      [ -n "$box" ] || return 2
      [ -z "$(window_of "升级程序" 1)" ] || return 3
      close_window "$box" Return
    }
    to_windows() { printf "Z:%s" "${1//\//\\}"; }
    cd "$1"
    eval "$2"' session "$@"
}

export work

# 1. An old file held open once every file is new.
before=$faults
held=$work/held/xylp_ssq
mkdir -p "$work/held"
(cd "$work/held" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
export holder_program mark mark_windows
holder_program=$(to_windows "$work/hold_file.exe")
mark=$work/let-go
mark_windows=$(to_windows "$mark")
rm -f "$mark"
set +e
# Exit codes: 2 no upgrade window; 3 no second target swapped; 4 the upgrade program did not end;
# 5 the old file went all the same (not held); 6 no main window while it was held; 7 the upgrade
# program did not upgrade meanwhile; 8 no main window once it was let go.
session "$held" '
  start_upgrade || exit 2
  swapped_twice || { kill $pid; exit 3; }
  kill -STOP $pid
  first=$(kept_nth 0)
  wine "$holder_program" "$(to_windows "$(realpath "$first")")" "$mark_windows" >/dev/null 2>&1 & holder=$!
  # (Wine'"'"'s server keeps a file open for the program holding it.)
  held_open() { for p in $(pgrep -f wineserver); do ls -l /proc/$p/fd 2>/dev/null; done | grep -qF -- "$(realpath "$first")"; }
  poll 120 held_open || true  # (decided below: whether the old file stayed)
  kill -CONT $pid
  ended $pid || { kill $pid; exit 4; }
  [ -e "$first" ] && grep -qs "\"finishing\"" temp/upgrade.journal || exit 5
  echo "recovery edges: $first held open once every file was new"
  workstation_opens || exit 6
  cp "$work/site-next2/"* "$work/site/ssq_soft/"
  start_upgrade || exit 7
  ended $pid || { kill $pid; exit 7; }
  touch "$mark"
  ended $holder || kill $holder
  workstation_opens || exit 8
  timeout 120 wineserver -w
  exit 0'
outcome=$?
set -e
touch "$mark"
case $outcome in
  0) programs_of "$held" "$work/next2/xylp_ssq" "an old file held: upgraded meanwhile to $next2"
     left=$(beside "$held")
     [ -z "$left" ] || fail "an old file held: left beside the files once it was let go: $left"
     [ ! -e "$held/temp/upgrade.journal" ] || fail "an old file held: the journal is still there once it was let go" ;;
  2) fail "an old file held: no upgrade window" ;;
  3) fail "an old file held: the upgrade swapped no second target within 120 s" ;;
  4) fail "an old file held: the upgrade program did not end" ;;
  5) fail "an old file held: the old file went all the same (hold_file.exe did not hold it in time?)" ;;
  6) fail "an old file held: the workstation showed no main window while it was held" ;;
  7) fail "an old file held: the upgrade program did not upgrade the copy meanwhile" ;;
  *) fail "an old file held: no main window once it was let go ($outcome)" ;;
esac
((faults > before)) || echo "recovery edges: an old file held: the workstation started, the copy upgraded to $next2 meanwhile; let go, nothing left beside the files"

# 2. platforms/ a link: the run copy would lack Qt's platform plugin.
link_platforms() { mv "$1/platforms" "$1/../platforms-elsewhere" && ln -s "$1/../platforms-elsewhere" "$1/platforms"; }
before=$faults
linked=$work/linked/xylp_ssq
mkdir -p "$work/linked"
(cd "$work/linked" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
link_platforms "$linked"
copies_before=$(run_copy_list)
set +e
# Exit codes: 2 no box of its own; 3 an upgrade window; 4 no main window of the workstation.
session "$linked" '
  wine xylpssq_sj.exe >/dev/null 2>&1 &
  refused_in_box || exit $?
  workstation_opens || exit 4
  timeout 120 wineserver -w
  exit 0'
outcome=$?
set -e
case $outcome in
  0) [ "$(run_copy_list)" = "$copies_before" ] || fail "platforms/ a link: a run copy was made"
     [ -z "$(beside "$linked")" ] || fail "platforms/ a link: files beside the program's: $(beside "$linked")" ;;
  2) fail "platforms/ a link: the upgrade program said nothing in a box of its own (系统提示)" ;;
  3) fail "platforms/ a link: an upgrade window opened" ;;
  *) fail "platforms/ a link: the workstation showed no main window" ;;
esac

killed=$work/killed/xylp_ssq
mkdir -p "$work/killed"
(cd "$work/killed" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
copy_sums "$killed" >"$work/killed.sha256"
publish "$work/next.msi" "$work/next.msi"
set +e
session "$killed" '
  start_upgrade || exit 2
  swapped_twice || { kill $pid; exit 3; }
  kill -9 $pid
  wineserver -k >/dev/null 2>&1 || true
  exit 0'
outcome=$?
set -e
if ((outcome != 0)); then
  fail "platforms/ a link: the upgrade to be killed did not swap a second target ($outcome)"
elif ! grep -qs '"swapping"' "$killed/temp/upgrade.journal"; then
  fail "platforms/ a link: the killed upgrade left no swapping course"
else
  link_platforms "$killed"
  tree_sums "$killed" >"$work/killed-linked.sha256"
  set +e
  # Exit codes: 2 no box of its own; 3 a main window of a copy that may be mixed.
  session "$killed" '
    wine xylp_ssq.exe >/dev/null 2>&1 &
    box=$(window_of "系统提示")
    [ -n "$box" ] || exit 2
    [ -z "$(main_window 1)" ] || exit 3
    close_window "$box" Return
    timeout 120 wineserver -w
    exit 0'

  outcome=$?
  set -e
  case $outcome in
    0) tree_kept "$killed" "$work/killed-linked.sha256" "a course left, platforms/ a link: the copy changed" ;;
    2) fail "a course left, platforms/ a link: the upgrade program said nothing in a box of its own (系统提示)" ;;
    *) fail "a course left, platforms/ a link: the workstation started on a copy that may be mixed" ;;
  esac
  rm "$killed/platforms"
  mv "$killed/../platforms-elsewhere" "$killed/platforms"
  set +e
  session "$killed" '
    workstation_opens || exit 2
    timeout 120 wineserver -w
    exit 0'
  outcome=$?
  set -e
  if ((outcome != 0)); then
    fail "a course left, platforms/ a folder again: the workstation showed no main window"
  else
    copy_sums "$killed" | cmp -s - "$work/killed.sha256" ||
      fail "a course left, platforms/ a folder again: the copy is not wholly $version: $(copy_sums "$killed" | diff "$work/killed.sha256" - | grep '^[<>]' | head -n 4 | tr '\n' ' ')"
    [ -z "$(beside "$killed")" ] || fail "a course left, platforms/ a folder again: left beside the files: $(beside "$killed")"
    [ ! -e "$killed/temp/upgrade.journal" ] || fail "a course left, platforms/ a folder again: the journal is still there"
  fi
fi
((faults > before)) || echo "recovery edges: platforms/ a link: the upgrade program refused in its own box, the workstation started; a course left, refused in the box, nothing touched; a folder again, undone, wholly $version"

# 3. A folder that is no program folder of this product, and the folder named twice.
before=$faults
empties=$work/empties
mkdir -p "$empties/picture" "$empties/temp"
: >"$empties/xylp_ssq.exe"
: >"$empties/xylpssq_sj.exe"
printf 'a photo' >"$empties/picture/holiday.jpg"
tree_sums "$empties" >"$work/empties.sha256"
named=$work/named/xylp_ssq
mkdir -p "$work/named"
(cd "$work/named" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
tree_sums "$named" >"$work/named.sha256"
export empties_windows named_windows
empties_windows=$(to_windows "$empties")
named_windows=$(to_windows "$named")
for start in empties twice; do
  set +e
  session "$named" '
    if [ '"$start"' = empties ]; then wine xylpssq_sj.exe --program-folder "$empties_windows" >/dev/null 2>&1 &
    else wine xylpssq_sj.exe --program-folder "$named_windows" --program-folder "$named_windows" >/dev/null 2>&1 &
    fi
    refused_in_box || exit $?
    timeout 120 wineserver -w
    exit 0'
  outcome=$?
  set -e
  case $outcome in
    0) ;;
    2) fail "--program-folder, $start: no box of its own (系统提示)" ;;
    *) fail "--program-folder, $start: an upgrade window opened" ;;
  esac
done
tree_kept "$empties" "$work/empties.sha256" "--program-folder on two empty files: the folder changed"
tree_kept "$named" "$work/named.sha256" "--program-folder given twice: the copy changed"
((faults > before)) || echo "recovery edges: --program-folder on two empty files and given twice: refused in a box, nothing touched"

exit $((faults > 0))
