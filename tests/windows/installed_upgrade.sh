#!/usr/bin/env bash
# The installed copy's upgrade at its edges, under Wine as a user of the installed copy meets it
# (the next release and its published package made as tests/windows/upgrade_setup.sh makes them):
#  1. Another spelling of its folder: the .msi installed at N, its upgrade program started through
#     the Linux root (Z:\...\drive_c\users\<user>\AppData\Local\Programs\xylp_ssq\xylpssq_sj.exe),
#     not the C:\ path the installer recorded. It is still the installed copy: the package goes to
#     msiexec, so the uninstall entry says N+1 (one product, naming the installed folder), every
#     file of the folder is N+1's and no record of an unpacked copy's program files is written.
#  2. A workstation started while msiexec runs: the .msi installed at N, 开始升级程序, and as soon
#     as msiexec runs the folder's xylp_ssq.exe is started; it is refused (系统提示 正在升级，请稍候)
#     and the box is left open as it invites. The refused start ends at once; once msiexec and
#     the upgrade program have ended, every file of the folder is N+1's and the uninstall entry says
#     N+1.
#  3. A program file held while msiexec runs: the .msi installed at N, the folder's xylp_ssq.exe
#     held open (tests/windows/hold_file.c: readable by others, never written over, renamed or
#     deleted, as a running program holds its own) from before 开始升级程序 until msiexec has
#     ended, so that msiexec cannot replace it. The upgrade program then finds it N's and puts it
#     right: every file of the folder is N+1's, the uninstall entry says N+1.
#   installed_upgrade.sh <repository root>   (after scripts/windows; WINEPREFIX set, as
#                                             scripts/test-windows does)
set -euo pipefail
root=${1:?usage: installed_upgrade.sh <repository root>}
cd "$root"
work=$root/build-windows/installed-upgrade
source "$root/tests/windows/upgrade_setup.sh"
publish "$work/next.msi" "$work/next.msi"

# Fails, saying $2, for each file of version N+1's folder that the folder $1 does not hold byte for
# byte (the user's files among them are the shipped ones here, which N and N+1 share).
all_files_next() {
  local differ
  differ=$(cd "$work/next/xylp_ssq" && find . -type f -print0 | sort -z |
           xargs -0 -I{} sh -c 'cmp -s "$1" "$2/$1" || echo "$1"' check {} "$1" | head -n 6 | tr '\n' ' ')
  [ -z "$differ" ] || fail "$2: not version $next's: $differ"
}
# Installs the release's .msi afresh (whatever was installed and the folder go first) and starts its
# workstation once; fails, saying $1, when that does not work.
install_release() {
  for package in "$work/next.msi" "$release_msi"; do wine msiexec /x "$(to_windows "$package")" /qn >/dev/null 2>&1 || true; done
  rm -rf "$installed"
  wine msiexec /i "$(to_windows "$release_msi")" /qn >/dev/null 2>&1 || true
  [ -f "$installed/xylp_ssq.exe" ] || { fail "$1: the release's .msi did not install"; return 1; }
  start_once "$installed" || { fail "$1: the installed workstation did not start"; return 1; }
}

# 1. The installed copy's upgrade program started by another path to its folder.
before=$faults
if install_release "another spelling"; then
  spelled=$(to_windows "$installed/xylpssq_sj.exe")
  set +e
  upgrade "$installed" 180 "$spelled"
  outcome=$?
  set -e
  if [ $outcome -ne 0 ]; then
    fail "another spelling: started as $spelled, the upgrade program did not hand the package over ($outcome)"
  else
    [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
      fail "another spelling: the installer's records: $(records | product_entries) (wanted version $next)"
    all_files_next "$installed" "another spelling"
    [ ! -e "$installed/program_files.txt" ] || fail "another spelling: upgraded as a copy unpacked from the zip (program_files.txt written)"
  fi
fi
((faults > before)) || echo "installed upgrade: started as $spelled, handed to msiexec: one product, version $next, every file $next's"

# 2. A workstation started while msiexec runs, its refusal left unanswered.
before=$faults
if install_release "started meanwhile"; then
  set +e
  # Exit code 0: the workstation was started while msiexec ran and refused; 4: msiexec never ran;
  # 5: no refusal was shown; 6: the upgrade program did not end; 7: the refused workstation still
  # ran after msiexec and the upgrade program had ended.
  with_window "$installed" xylpssq_sj.exe "升级程序" '
    sleep 2
    press_keys "$id" space
    # The installer the upgrade program started on its downloaded package, never the install of the
    # release before it, the installer service Wine keeps, nor this script, whose text names the
    # installer (the brackets keep the pattern from finding itself, and no comment here may hold
    # what the pattern matches).
    for _ in $(seq 1500); do pgrep -f -i "msiexe[c][.]exe /i .*ssq_sj[.]msi" >/dev/null && break; sleep 0.1; done
    pgrep -f -i "msiexe[c][.]exe /i .*ssq_sj[.]msi" >/dev/null || { kill $pid; exit 4; }
    wine xylp_ssq.exe >/dev/null 2>&1 & station=$!
    box=$(program_window "系统提示" xylp_ssq.exe)
    [ -n "$box" ] || { kill $pid $station 2>/dev/null; exit 5; }
    echo "installed upgrade: started while msiexec ran, the workstation was refused"
    # The box is left as it is; the upgrade program ends once msiexec has and the files are checked.
    for _ in $(seq 240); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    if kill -0 $pid 2>/dev/null; then
      # What it waits for: a box of its own, or the refused start that stayed (its own box shown).
      for box in $(xdotool search --onlyvisible --name "系统提示" 2>/dev/null); do
        echo "started meanwhile: a 系统提示 box of process $(xdotool getwindowpid "$box" 2>/dev/null) (the upgrade program $pid, the refused start $station)"
      done
      kill -0 $station 2>/dev/null && echo "started meanwhile: the refused start still runs"
      kill $pid $station 2>/dev/null
      exit 6
    fi
    if kill -0 $station 2>/dev/null; then kill $station; timeout 60 wineserver -w; exit 7; fi
    timeout 120 wineserver -w
    exit 0'
  outcome=$?
  set -e
  case $outcome in
    0) ;;
    4) fail "started meanwhile: msiexec did not run" ;;
    5) fail "started meanwhile: the workstation started while msiexec ran was not refused" ;;
    6) fail "started meanwhile: the upgrade program did not end" ;;
    7) fail "started meanwhile: the refused workstation still ran after the upgrade (it holds the program's files)" ;;
    *) fail "started meanwhile: the upgrade program did not start ($outcome)" ;;
  esac
  if ((outcome == 0 || outcome == 7)); then
    [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
      fail "started meanwhile: the installer's records: $(records | product_entries) (wanted version $next)"
    all_files_next "$installed" "started meanwhile"
  fi
fi
((faults > before)) || echo "installed upgrade: a workstation started while msiexec ran was refused and ended; every file $next's, version $next"

# 3. A program file held while msiexec runs, let go of once it has ended.
before=$faults
x86_64-w64-mingw32-gcc -municode -O1 -o "$work/hold_file.exe" tests/windows/hold_file.c
if install_release "held meanwhile"; then
  export released=$work/released holder_program held_file released_windows
  holder_program=$(to_windows "$work/hold_file.exe")
  held_file=$(to_windows "$installed/xylp_ssq.exe")
  released_windows=$(to_windows "$released")
  rm -f "$released"
  set +e
  # Exit code 0: held while msiexec ran, let go of after; 4: msiexec never ran; 5: the file could
  # not be held; 6: the upgrade program did not end.
  with_window "$installed" xylpssq_sj.exe "升级程序" '
    wine "$holder_program" "$held_file" "$released_windows" & holder=$!
    sleep 3
    kill -0 $holder 2>/dev/null || { kill $pid; exit 5; }
    press_keys "$id" space
    for _ in $(seq 1500); do pgrep -f -i "msiexe[c][.]exe /i .*ssq_sj[.]msi" >/dev/null && break; sleep 0.1; done
    pgrep -f -i "msiexe[c][.]exe /i .*ssq_sj[.]msi" >/dev/null || { touch "$released"; kill $pid; exit 4; }
    for _ in $(seq 2400); do pgrep -f -i "msiexe[c][.]exe /i .*ssq_sj[.]msi" >/dev/null || break; sleep 0.1; done
    touch "$released"
    for _ in $(seq 240); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill -0 $pid 2>/dev/null && { kill $pid; exit 6; }
    timeout 120 wineserver -w
    exit 0'
  outcome=$?
  set -e
  touch "$released"
  case $outcome in
    0)
      [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
        fail "held meanwhile: the installer's records: $(records | product_entries) (wanted version $next)"
      all_files_next "$installed" "held meanwhile, put right after msiexec"
      ;;
    4) fail "held meanwhile: msiexec did not run" ;;
    5) fail "held meanwhile: xylp_ssq.exe could not be held" ;;
    6) fail "held meanwhile: the upgrade program did not end" ;;
    *) fail "held meanwhile: the upgrade program did not start ($outcome)" ;;
  esac
fi
((faults > before)) || echo "installed upgrade: xylp_ssq.exe held while msiexec ran was put right afterwards; every file $next's, version $next"

for package in "$work/next.msi" "$release_msi"; do wine msiexec /x "$(to_windows "$package")" /qn >/dev/null 2>&1 || true; done
rm -rf "$installed"
exit $((faults > 0))
