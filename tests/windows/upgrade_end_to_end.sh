#!/usr/bin/env bash
# The upgrade of the Windows release under Wine, end to end, as a user meets it. A local HTTP server
# publishes the next release's .msi as the upgrade package, with its checksum and its Ed25519
# signature (a key pair made for the run, named to the programs through the settings). The next
# release (version N+1) is this release (N) with the programs given the next version
# (tests/windows/next_version.py), so the installer replaces them by version as it would a new build
# (all made by tests/windows/upgrade_setup.sh, with the steps the parts below share).
#  1. The package changed by one byte (checksum and signature of the original) is refused: nothing
#     is installed, no package is left, the upgrade window stays open. The unpacked copy lies in a
#     folder with a Chinese name, which the prefix's ANSI code page (1252) cannot spell. A signed
#     package whose File table names "C:evil.dll" is refused whole by another unpacked copy before
#     anything is closed: nothing written in the copy or outside it.
#  2. Twice, for a copy installed from the release's .msi and for a copy unpacked from its zip: the
#     workstation is started once (its databases are made), another history of 1,000 draws is put
#     into data/data_ssq.txt, the user's formulas are appended to the plan formula library
#     MATRIX/lib.gif, the category files MATRIX/fl/flh.txt and fll.txt are changed, a ticket file, a
#     scheme and a workbook (in temp/) are saved in the folder; the upgrade program
#     of that copy, started on a virtual display with the keyboard (the focus is on 开始升级程序 when
#     its window opens), fetches the package and checks it. The installed copy hands it to msiexec,
#     which installs it into that copy's folder; the unpacked copy writes the package's program
#     files into its own folder and installs and registers nothing. Then each of those files is byte
#     for byte as it was and the three programs are N+1's (the zip's copy is upgraded where it
#     stands, not installed a second time elsewhere); the upgrade program ran from its run
#     copy outside the folder (nothing moved aside in temp/), and its next start removes that copy
#     and the folder the package was downloaded into, except for the installed copy the folder Windows Installer keeps as its
#     source (the uninstall entry's InstallSource), which holds the package for a repair. msiexec /x
#     removes the installed copy: the programs are gone, the user's files are kept; installed again,
#     the user's files are still byte for byte as they were.
#  3. Side by side: the .msi installed at N and the zip unpacked beside it. The unpacked copy
#     upgraded to N+1: its programs N+1's, its user files byte for byte; the installed copy's files
#     N's, its Start menu entry, uninstall entry and InstallFolder value unchanged. Then the
#     installed copy upgraded (the user's formulas and categories changed in it first): its
#     programs N+1's, the uninstall entry version N+1 naming the installed folder, the unpacked copy
#     unchanged. Removing the installed copy leaves the unpacked copy whole, and takes what the
#     upgrade left in the installed copy's temp/ (the folder the package was downloaded into) while the user's workbook there and
#     the user's files stay byte for byte; a new install keeps them so too.
#  4. The workstation kept from ending: an unpacked copy's workstation stopped with a signal (it
#     cannot answer the close request; its instance lock stays held). Its upgrade program writes
#     and hands over nothing and stays open past its wait; once the workstation has ended, 开始升级程序
#     pressed again upgrades the copy with the kept package.
#  5. The installed copy at N+1 offered N's package: the upgrade program refuses it (nothing handed
#     over, the window stays open), and so does the package itself given to msiexec (a newer version
#     is installed): the programs stay N+1's, one uninstall entry, version N+1.
#  6. Eight more copies unpacked from the zip, each started once and upgraded in its folder, one after
#     another: every upgrade program ends within 60 s, its copy N+1's.
#  7. Killed midway: a copy unpacked from the zip whose upgrade program (its run copy) is killed
#     (kill -9, as Task Manager's End Process or a power cut ends it) once the new files are being
#     written beside their targets, once the first target was swapped (an old file kept beside it),
#     and as each of the files both programs load first is swapped (xylpssq_sj.exe,
#     libxlsxwriter.dll, Qt6Core.dll, Qt6Gui.dll, xylp_ssq.exe, platforms/qwindows.dll), and once every
#     file was swapped, while the old files go. The workstation then starts (handing the course to the
#     upgrade program, which finishes or undoes it and starts the workstation again) and so does
#     the upgrade program, and the copy is wholly version N (or wholly N+1, its record of the program
#     files naming each file's digest), every file outside temp/ byte for byte, nothing staged or kept beside its files; the first two are upgraded again.
#   upgrade_end_to_end.sh <repository root>   (after scripts/windows; WINEPREFIX set, as
#                                              scripts/test-windows does)
set -euo pipefail
root=${1:?usage: upgrade_end_to_end.sh <repository root>}
cd "$root"
work=$root/build-windows/upgrade
source "$root/tests/windows/upgrade_setup.sh"

# Nothing of an earlier install (the installer stage leaves the files its workstation made).
rm -rf "$installed"

cp "$release_msi" "$work/changed.msi"
python3 - "$work/changed.msi" <<'PY'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(4096)
    b = f.read(1)
    f.seek(4096)
    f.write(bytes([b[0] ^ 1]))
PY

# 1. The package changed by one byte, offered to a copy unpacked from the zip into a folder with a
# Chinese name (a name the ANSI code page of the tests' Wine, 1252, cannot spell).
unpacked=$work/双色球工具/xylp_ssq
mkdir -p "$work/双色球工具"
(cd "$work/双色球工具" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
publish "$work/changed.msi" "$work/next.msi"
if upgrade "$unpacked" 20; then
  fail "the upgrade program handed over a changed package"
elif [ -e "$installed/xylp_ssq.exe" ] || ! cmp -s "$unpacked/xylp_ssq.exe" build-windows/release/xylp_ssq/xylp_ssq.exe ||
     [ -f "$unpacked/ssq_sj.msi" ] || [ -n "$(find "$unpacked/temp" -name '*.msi')" ]; then
  fail "a changed package was installed or left behind"
else
  echo "upgrade: the package changed by one byte was refused"
fi

# 1b. A signed package whose File table names "C:evil.dll" in the install folder (to Windows a path
# on drive C), offered to a copy unpacked into a folder of ASCII names: refused whole. Nothing is
# written in the copy or outside it, and nothing moved aside.
plain=$work/plain/xylp_ssq
mkdir -p "$work/plain"
(cd "$work/plain" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
cp "$work/next.msi" "$work/evil.msi"
(cd "$work" && msiinfo export evil.msi File >File.idt && python3 - File.idt <<'PY' && msibuild evil.msi -i File.idt)
import sys
rows = open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")
for i, row in enumerate(rows[3:], 3):
    fields = row.split("\t")
    if len(fields) > 2 and fields[2] == "xylp_ssq.exe":
        fields[2] = "C:evil.dll"
        rows[i] = "\t".join(fields)
open(sys.argv[1], "w", encoding="utf-8", newline="").write("\r\n".join(rows))
PY
msiinfo export "$work/evil.msi" File | grep 'C:evil.dll' >/dev/null || fail "no package naming C:evil.dll could be made"
publish "$work/evil.msi" "$work/evil.msi"
tree_sums "$plain" >"$work/plain-tree.sha256"
if upgrade "$plain" 60; then
  fail "the upgrade program handed over a package naming C:evil.dll"
fi
evil=$(find "$WINEPREFIX/drive_c" "$work" -iname '*evil.dll*' 2>/dev/null | head -n 3)
[ -z "$evil" ] || fail "a package naming C:evil.dll wrote $evil"
[ -z "$(find "$plain/temp" -name '*.freed')" ] || fail "files were moved aside for a refused package"
# The folder the package was downloaded into goes with the refusal; nothing else of the copy changed.
tree_kept "$plain" "$work/plain-tree.sha256" "a package naming C:evil.dll changed the copy"
((faults > 0)) || echo "upgrade: a package naming C:evil.dll was refused before anything was closed, nothing written or moved aside"

# 2. Version N+1 over a copy of version N in folder $2 ($1: which copy): the user's files are kept
# through the upgrade and the removal, the programs are N+1's.
upgrade_copy() {
  local copy=$1 folder=$2 p
  if ! start_once "$folder"; then fail "$copy: the workstation did not start or made no databases"; return; fi
  bring_in_user_files "$folder"
  (cd "$folder" && sha256sum "${user_files[@]}") >"$work/$copy.sha256"
  if ! upgrade "$folder" 180; then fail "$copy: the upgrade program did not hand the signed package over"; return; fi
  (cd "$folder" && sha256sum --quiet -c "$work/$copy.sha256" 2>&1) || fail "$copy, upgraded: the user's files changed"
  programs_next "$folder" "$copy, upgraded"
  if [ "$folder" != "$installed" ] && [ -e "$installed/xylp_ssq.exe" ]; then
    fail "$copy: the upgrade installed a second copy in $installed"
  fi
  # The upgrade program ran from its run copy outside the folder: nothing of the folder was moved
  # aside. Its next start removes the run copies that ended, and runs from a copy of its own.
  [ -z "$(find "$folder/temp" -name '*.freed*')" ] || fail "$copy, upgraded: files were moved aside into temp/"
  local earlier_copies
  earlier_copies=$(run_copy_list)
  [ -n "$earlier_copies" ] || fail "$copy, upgraded: the upgrade program ran from no run copy"
  with_window "$folder" xylpssq_sj.exe "升级程序" 'xdotool windowclose "$id" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill $pid 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true' || fail "$copy: the upgraded upgrade program did not start"
  [ -z "$(comm -12 <(echo "$earlier_copies") <(run_copy_list))" ] || fail "$copy: the earlier run copies are still there after the upgrade program's next start"
  [ "$(run_copy_list | wc -l)" -eq 1 ] || fail "$copy: run copies after the upgrade program's next start: $(run_copy_list | wc -l)"
  local source="" left
  if [ "$folder" = "$installed" ]; then
    # The installed copy's source stays where a repair finds it: the package installed, in the
    # folder the uninstall entry names.
    source=$(records | install_source)
    source=${source%/}
    cmp -s "$source/ssq_sj.msi" "$work/next.msi" ||
      fail "$copy: the package installed is not at the installer's recorded source \"$source\" after the upgrade program's next start"
  fi
  left=$(find "$folder/temp" -mindepth 1 -maxdepth 1 -name 'ssq_sj-*' | grep -vxF "${source:-//}" || true)
  [ -z "$left" ] || fail "$copy: the folder the package was downloaded into is still there after the upgrade program's next start: $left"
  if [ "$folder" != "$installed" ]; then
    # A copy unpacked from the zip is not the installer's: nothing was installed or registered.
    [ "$(records | product_entries)" = "none|none|none" ] && [ ! -e "$start_menu_entry" ] ||
      fail "$copy: the upgrade registered the copy: $(records | product_entries)"
    return
  fi
  wine msiexec /x "$(to_windows "$work/next.msi")" /qn >/dev/null 2>&1 || fail "$copy: msiexec /x failed"
  for p in "${programs[@]}"; do
    [ ! -e "$folder/$p" ] || fail "$copy, removed: $p is still there"
  done
  (cd "$folder" && sha256sum --quiet -c "$work/$copy.sha256" 2>&1) || fail "$copy, removed: the user's files changed"
  wine msiexec /i "$(to_windows "$release_msi")" /qn >/dev/null 2>&1 || fail "$copy: installing again failed"
  (cd "$folder" && sha256sum --quiet -c "$work/$copy.sha256" 2>&1) || fail "$copy, removed and installed again: the user's files changed"
}
publish "$work/next.msi" "$work/next.msi"
for copy in installed unpacked; do
  before=$faults
  if [ $copy = installed ]; then
    wine msiexec /i "$(to_windows "$release_msi")" /qn >/dev/null 2>&1 || true
    if [ -f "$installed/xylp_ssq.exe" ]; then upgrade_copy "$copy" "$installed"; else fail "$copy: the release's .msi did not install"; fi
    # Whatever is left installed goes, and so does the folder with the user's files.
    for package in "$work/next.msi" "$release_msi"; do wine msiexec /x "$(to_windows "$package")" /qn >/dev/null 2>&1 || true; done
    rm -rf "$installed"
  else
    upgrade_copy "$copy" "$unpacked"
  fi
  if ((faults == before)); then
    if [ $copy = installed ]; then
      echo "upgrade: the installed copy, $version to $next through msiexec: the user's files kept, the programs the new ones; removed: the programs gone, the user's files kept"
    else
      echo "upgrade: the unpacked copy, $version to $next in its folder: the user's files kept, the programs the new ones, nothing installed or registered"
    fi
  fi
done

# 3. The installed copy and an unpacked one side by side: each upgrade and the removal take only
# their own copy.
before=$faults
side=$work/side/xylp_ssq
mkdir -p "$work/side"
(cd "$work/side" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
wine msiexec /i "$(to_windows "$release_msi")" /qn >/dev/null 2>&1 || true
if [ ! -f "$installed/xylp_ssq.exe" ]; then
  fail "side by side: the release's .msi did not install"
elif ! start_once "$side"; then
  fail "side by side: the unpacked workstation did not start or made no databases"
else
  bring_in_user_files "$side"
  (cd "$side" && sha256sum "${user_files[@]}") >"$work/side.sha256"
  tree_sums "$installed" >"$work/installed-tree.sha256"
  records >"$work/records-before"
  [ "$(product_entries <"$work/records-before")" = "$installed_windows|$version|$installed_windows" ] ||
    fail "side by side: the installed copy's records: $(product_entries <"$work/records-before")"
  if ! upgrade "$side" 180; then
    fail "side by side: the unpacked copy's upgrade program did not upgrade it"
  else
    (cd "$side" && sha256sum --quiet -c "$work/side.sha256" 2>&1) || fail "side by side, unpacked copy upgraded: its user's files changed"
    programs_next "$side" "side by side, unpacked copy upgraded"
    tree_kept "$installed" "$work/installed-tree.sha256" "side by side, unpacked copy upgraded: the installed copy's files changed"
    records >"$work/records-after"
    cmp -s "$work/records-before" "$work/records-after" ||
      fail "side by side, unpacked copy upgraded: the installer's records changed: $(diff "$work/records-before" "$work/records-after" | grep '^[<>]' | head -n 6 | tr '\n' ' ')"
  fi
  tree_sums "$side" >"$work/side-tree.sha256"
  bring_in_shipped_user_files "$installed"
  (cd "$installed" && sha256sum "${shipped_user_files[@]}") >"$work/installed.sha256"
  if ! upgrade "$installed" 180; then
    fail "side by side: the installed copy's upgrade program did not hand the package over"
  else
    programs_next "$installed" "side by side, installed copy upgraded"
    [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
      fail "side by side, installed copy upgraded: the installer's records: $(records | product_entries)"
    tree_kept "$side" "$work/side-tree.sha256" "side by side, installed copy upgraded: the unpacked copy changed"
    (cd "$installed" && sha256sum --quiet -c "$work/installed.sha256" 2>&1) || fail "side by side, installed copy upgraded: its user's files changed"
    [ -n "$(find "$installed/temp" -maxdepth 1 -name 'ssq_sj-*')" ] ||
      fail "side by side, installed copy upgraded: no folder the package was downloaded into (the removal has nothing to clear)"
  fi
  wine msiexec /x "$(to_windows "$work/next.msi")" /qn >/dev/null 2>&1 || fail "side by side: msiexec /x failed"
  for p in "${programs[@]}"; do
    [ ! -e "$installed/$p" ] || fail "side by side, installed copy removed: its $p is still there"
  done
  tree_kept "$side" "$work/side-tree.sha256" "side by side, installed copy removed: the unpacked copy changed"
  (cd "$installed" && sha256sum --quiet -c "$work/installed.sha256" 2>&1) || fail "side by side, installed copy removed: its user's files changed"
  no_upgrade_leftovers "$installed" "side by side, installed copy removed"
  wine msiexec /i "$(to_windows "$release_msi")" /qn >/dev/null 2>&1 || fail "side by side: installing again failed"
  (cd "$installed" && sha256sum --quiet -c "$work/installed.sha256" 2>&1) || fail "side by side, installed again: its user's files changed"
  wine msiexec /x "$(to_windows "$release_msi")" /qn >/dev/null 2>&1 || fail "side by side: msiexec /x of the new install failed"
fi
((faults > before)) || echo "upgrade: side by side, $version to $next: the unpacked copy upgraded in its folder, the installed copy and its records untouched; the installed copy upgraded through msiexec, the unpacked copy untouched; the installed copy removed, the unpacked copy whole, what the upgrade left in temp/ gone, the user's files and workbook kept through the removal and a new install"
rm -rf "$installed"

# 4. The workstation of an unpacked copy kept from ending: stopped with SIGSTOP while its upgrade
# program closes it. The upgrade program waits for its instance lock (30 s), writes and hands over
# nothing and stays open; the workstation then goes on, reads the close request and ends, and the
# upgrade program, pressed again, upgrades the copy with the package it kept.
before=$faults
kept=$work/kept/xylp_ssq
mkdir -p "$work/kept"
(cd "$work/kept" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
publish "$work/next.msi" "$work/next.msi"
program_sums() { (cd "$1" && find . -path ./temp -prune -o \( -name '*.exe' -o -name '*.dll' \) -type f -print0 | sort -z | xargs -0 sha256sum); }
if ! start_once "$kept"; then
  fail "kept from ending: the workstation did not start"
else
  program_sums "$kept" >"$work/kept-programs.sha256"
  export program_sums_file=$work/kept-programs.sha256 kept_shot=$work/kept-not-handed-over.png
  # Exit code 3: handed over while the workstation was stopped; 4: the next try did not hand over.
  set +e
  with_window "$kept" xylp_ssq.exe "星渊罗盘" '
    kill -STOP $pid
    wine xylpssq_sj.exe >/dev/null 2>&1 & upgrader=$!
    uid=$(program_window "升级程序" xylpssq_sj.exe) || { kill -CONT $pid; exit 2; }
    # (The window is its run copy'"'"'s: the program started from the folder has ended.)
    upgrader=$(xdotool getwindowpid "$uid" 2>/dev/null) || upgrader=""
    [ -n "$upgrader" ] || { echo "no process of the upgrade window"; kill -CONT $pid; exit 2; }
    sleep 2
    press_keys "$uid" space
    for _ in $(seq 75); do kill -0 $upgrader 2>/dev/null || break; sleep 1; done
    kill -0 $upgrader 2>/dev/null || { kill -CONT $pid; exit 3; }
    find . -path ./temp -prune -o \( -name "*.exe" -o -name "*.dll" \) -type f -print0 | sort -z | xargs -0 sha256sum |
      cmp -s - "$program_sums_file" || { kill -CONT $pid; exit 3; }
    kill -CONT $pid
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill $pid 2>/dev/null || true
    # (Clicked, in the middle of its place: under Wine with no window manager, a window focused by
    # xdotool after the window of another program went is not always made the active one again,
    # and a Space sent then reached nothing now and then; the window tests show the focus back on
    # 开始升级程序.)
    xdotool mousemove --window "$uid" 128 72 click 1
    for _ in $(seq 120); do
      if ! kill -0 $upgrader 2>/dev/null; then timeout 120 wineserver -w; exit 0; fi
      sleep 1
    done
    import -window root "$kept_shot" 2>/dev/null || true
    kill $upgrader
    exit 4'
  outcome=$?
  set -e
  case $outcome in
    0) programs_next "$kept" "kept from ending, pressed again after the workstation ended" ;;
    3) fail "kept from ending: the upgrade program wrote or handed over while the workstation was stopped" ;;
    4) fail "kept from ending: pressed again after the workstation ended, the upgrade program did not hand the kept package over (the screen then: $work/kept-not-handed-over.png)" ;;
    *) fail "kept from ending: the workstation or its upgrade program did not start ($outcome)" ;;
  esac
fi
((faults > before)) || echo "upgrade: the workstation kept from ending: nothing written or handed over; once it ended, the kept package upgraded the copy"

# 5. The installed copy at N+1 offered N's package (the server not yet updated).
before=$faults
wine msiexec /i "$(to_windows "$work/next.msi")" /qn >/dev/null 2>&1 || true
if [ ! -f "$installed/xylp_ssq.exe" ]; then
  fail "N+1 offered N: version N+1's .msi did not install"
else
  publish "$release_msi" "$release_msi"
  if upgrade "$installed" 40; then fail "N+1 offered N: the upgrade program handed the older package over"; fi
  programs_next "$installed" "N+1 offered N, the upgrade program"
  [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
    fail "N+1 offered N, the upgrade program: the installer's records: $(records | product_entries)"
  if wine msiexec /i "$(to_windows "$release_msi")" /qn >/dev/null 2>&1; then fail "N+1 offered N: msiexec installed the older package"; fi
  programs_next "$installed" "N+1 offered N, msiexec"
  [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
    fail "N+1 offered N, msiexec: the installer's records: $(records | product_entries)"
fi
for package in "$work/next.msi" "$release_msi"; do wine msiexec /x "$(to_windows "$package")" /qn >/dev/null 2>&1 || true; done
rm -rf "$installed"
((faults > before)) || echo "upgrade: the installed copy at $next offered $version: refused by the upgrade program and by the package, one uninstall entry"

# 6. The upgrade program ends: eight more copies unpacked from the zip, each started once and then
# upgraded in its folder, one after another. Each upgrade program must end within 60 s of the key
# press, its copy upgraded (it once closed its window and then never ended now and then).
before=$faults
publish "$work/next.msi" "$work/next.msi"
for round in $(seq 8); do
  copy=$work/round$round/xylp_ssq
  mkdir -p "$work/round$round"
  (cd "$work/round$round" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
  if ! start_once "$copy"; then fail "ending, round $round: the workstation did not start"; continue; fi
  set +e
  upgrade "$copy" 60
  outcome=$?
  set -e
  case $outcome in
    0) programs_next "$copy" "ending, round $round" ;;
    3) fail "ending, round $round: the upgrade program closed its window but did not end" ;;
    *) fail "ending, round $round: the upgrade program did not upgrade the copy" ;;
  esac
  rm -rf "$work/round$round"
done
((faults > before)) || echo "upgrade: eight more unpacked copies upgraded one after another, each upgrade program ended"

# 7. Killed midway: the upgrade program's run copy killed at steps of its course, while the new
# files are written beside their targets (a *.new there), once the swap has begun (a *.old there),
# as each file both programs load first is swapped (its *.old kept beside it), and once every file
# was swapped while the old files go (the journal says "finishing"). Both programs
# start afterwards, the workstation first: it hands the course to the upgrade program, which
# finishes or undoes it and starts the workstation again. The copy is then wholly N (or wholly N+1,
# when the course had swapped every file), nothing staged or kept beside its files, no journal;
# the first two are upgraded again.
before=$faults
publish "$work/next.msi" "$work/next.msi"
copy_sums() {  # every file of folder $1 but temp/, the databases and the record of the program files
  (cd "$1" && find . -path ./temp -prune -o -path ./data/fnc.db -prune -o -path ./data/fnc_xj.db -prune -o -path ./program_files.txt -prune \
    -o -type f -print0 | sort -z | xargs -0 sha256sum)
}
record_fault() {  # what is wrong with the record of the program files in folder $1 (none for a copy at N: the zip has none)
  local folder=$1 at=$2 path digest
  if [ "$at" = "$version" ]; then
    [ ! -e "$folder/program_files.txt" ] || echo "a copy at $version holds a record of the program files"
    return
  fi
  [ -f "$folder/program_files.txt" ] || { echo "a copy at $next holds no record of the program files"; return; }
  for path in "${programs[@]}"; do grep -q "^$path"$'\t' "$folder/program_files.txt" || echo "the record does not name $path"; done
  while IFS=$'\t' read -r path digest; do
    [ "$(sha256sum <"$folder/$path" 2>/dev/null | cut -d' ' -f1)" = "$digest" ] || echo "the record's digest of $path is not the file's"
  done < <(tr -d '\r' <"$folder/program_files.txt")
}
next_sums() {  # the sums file $1 of a copy at N with the programs N+1's
  local line p
  while IFS= read -r line; do
    p=${line#*  ./}
    if [[ " ${programs[*]} " == *" $p "* ]]; then echo "$(sha256sum <"$work/next/xylp_ssq/$p" | cut -d' ' -f1)  ./$p"; else echo "$line"; fi
  done <"$1"
}
beside() { find "$1" -path "$1/temp" -prune -o \( -name '*.new' -o -name '*.old' \) -type f -printf '%P\n' | sort | head -n 5 | tr '\n' ' '; }
moments=(new old xylpssq_sj.exe libxlsxwriter.dll Qt6Core.dll Qt6Gui.dll xylp_ssq.exe qwindows.dll finishing)
killed=()
for moment in "${moments[@]}"; do
  case $moment in
    new) pattern='*.new' ;;
    old) pattern='*.old' ;;
    finishing) pattern=finishing ;;  # every file swapped, the journal saying so, the old files going
    *) pattern="$moment.*.old" ;;
  esac
  copy=$work/killed-$moment/xylp_ssq
  mkdir -p "$work/killed-$moment"
  (cd "$work/killed-$moment" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
  if [[ $moment == new || $moment == old ]] && ! start_once "$copy"; then fail "killed at $pattern: the workstation did not start"; continue; fi
  copy_sums "$copy" >"$work/killed-$moment.sha256"
  next_sums "$work/killed-$moment.sha256" >"$work/killed-$moment-next.sha256"
  set +e
  # Exit code 0: killed with a $pattern beside its target; 4: none appeared.
  with_window "$copy" xylpssq_sj.exe "升级程序" '
    sleep 2
    press_keys "$id" space
    for _ in $(seq 6000); do
      if { [ "'"$pattern"'" = finishing ] && grep -qs "\"finishing\"" temp/upgrade.journal; } ||
         { [ "'"$pattern"'" != finishing ] && [ -n "$(find . -path ./temp -prune -o -name "'"$pattern"'" -type f -print -quit)" ]; }; then
        kill -9 $pid
        sleep 1
        wineserver -k >/dev/null 2>&1 || true
        exit 0
      fi
      kill -0 $pid 2>/dev/null || break
      sleep 0.02
    done
    kill -9 $pid 2>/dev/null
    exit 4'
  outcome=$?
  set -e
  if [ $outcome -ne 0 ]; then fail "killed at $pattern: the upgrade ended before a $pattern appeared ($outcome)"; continue; fi
  [ -f "$copy/temp/upgrade.journal" ] || fail "killed at $pattern: no journal of the upgrade"
  echo "upgrade: killed at $pattern, beside the targets: $(beside "$copy")"
  killed+=("$pattern")
  if ! start_once "$copy"; then fail "killed at $pattern: the workstation did not start afterwards"; continue; fi
  with_window "$copy" xylpssq_sj.exe "升级程序" 'xdotool windowclose "$id" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill $pid 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true' || fail "killed at $pattern: the upgrade program did not start afterwards"
  # (Killed as the last files were swapped, the course may have ended before the kill took: finished, N+1.)
  if copy_sums "$copy" | cmp -s - "$work/killed-$moment.sha256"; then at=$version
  elif copy_sums "$copy" | cmp -s - "$work/killed-$moment-next.sha256"; then at=$next
  else
    at=""
    fail "killed at $pattern: after the next starts the copy is neither version $version nor $next byte for byte: $(copy_sums "$copy" | diff - "$work/killed-$moment.sha256" | grep '^[<>]' | head -n 6 | tr '\n' ' ')"
  fi
  if [ -n "$at" ]; then
    echo "upgrade: killed at $pattern: after the next starts the copy is wholly $at"
    record=$(record_fault "$copy" "$at" | head -n 3 | tr '\n' ' ')
    [ -z "$record" ] || fail "killed at $pattern: $record"
  fi
  left=$(beside "$copy")
  [ -z "$left" ] || fail "killed at $pattern: left beside the files after the next start: $left"
  [ ! -e "$copy/temp/upgrade.journal" ] || fail "killed at $pattern: the journal is still there after the next start"
  if [[ $moment == new || $moment == old ]]; then
    set +e
    upgrade "$copy" 60
    outcome=$?
    set -e
    if [ $outcome -eq 0 ]; then programs_next "$copy" "killed at $pattern, upgraded again"
    else fail "killed at $pattern: the upgrade afterwards did not upgrade the copy ($outcome)"; fi
  fi
  rm -rf "$work/killed-$moment"
done
((faults > before)) || echo "upgrade: killed at ${killed[*]}: both programs started afterwards, the copy wholly $version or $next; upgraded again, $next"

grep -c 'GET /ssq_soft/ssq_sj.msi ' "$work/server.log" | sed 's/^/upgrade: packages requested: /'
exit $((faults > 0))
