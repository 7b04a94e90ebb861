#!/usr/bin/env bash
# The upgrade of the Windows release under Wine, end to end, as a user meets it. A local HTTP server
# publishes the next release's .msi as the upgrade package, with its checksum and its Ed25519
# signature (a key pair made for the run, named to the programs through the settings). The next
# release (version N+1) is this release (N) with the programs given the next version
# (tests/windows/next_version.py), so the installer replaces them by version as it would a new build.
#  1. The package changed by one byte (checksum and signature of the original) is refused: nothing
#     is installed, no package is left, the upgrade window stays open. The unpacked copy lies in a
#     folder with a Chinese name, which the prefix's ANSI code page (1252) cannot spell. A signed
#     package whose File table names "C:evil.dll" is refused whole by another unpacked copy: nothing
#     written in the copy or outside it, the files moved aside for it put back.
#  2. Twice, for a copy installed from the release's .msi and for a copy unpacked from its zip: the
#     workstation is started once (its databases are made), another history of 1,000 draws is put
#     into data/data_ssq.txt, a ticket file and a scheme are saved in the folder; the upgrade program
#     of that copy, started on a virtual display with the keyboard (the focus is on 开始升级程序 when
#     its window opens), fetches the package and checks it. The installed copy hands it to msiexec,
#     which installs it into that copy's folder; the unpacked copy writes the package's program
#     files into its own folder and installs and registers nothing. Then each of those files is byte
#     for byte as it was and the three programs are N+1's (the zip's copy is upgraded where it
#     stands, not installed a second time elsewhere); the files the running upgrade program held
#     were moved aside into temp/, and its next start deletes them with the folder the package was
#     downloaded into. msiexec /x removes the installed copy: the programs are gone, the user's
#     files are kept.
#  3. Side by side: the .msi installed at N and the zip unpacked beside it. The unpacked copy
#     upgraded to N+1: its programs N+1's, its user files byte for byte; the installed copy's files
#     N's, its Start menu entry, uninstall entry and InstallFolder value unchanged. Then the
#     installed copy upgraded: its programs N+1's, the uninstall entry version N+1 naming the
#     installed folder, the unpacked copy unchanged. Removing the installed copy leaves the
#     unpacked copy whole.
#   upgrade_end_to_end.sh <repository root>   (after scripts/windows; WINEPREFIX set, as
#                                              scripts/test-windows does)
set -euo pipefail
root=${1:?usage: upgrade_end_to_end.sh <repository root>}
cd "$root"
work=$root/build-windows/upgrade
rm -rf "$work"
mkdir -p "$work/site/ssq_soft"
profile="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}"
installed="$profile/AppData/Local/Programs/xylp_ssq"
settings="$profile/AppData/Local/xylp/xylp_ssq.ini"
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
release_msi=$root/dist/xylp_ssq-windows-x64.msi
programs=(xylp_ssq.exe xylpssq_sj.exe TavrelCoolButton.dll)
faults=0
fail() { echo "FAILED: $*"; faults=$((faults + 1)); }

# Version N+1: the release folder with its programs given the next version, and its package.
version=$(msiinfo export "$release_msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
next=$(python3 -c 'import sys
a, b, c = map(int, sys.argv[1].split("."))
n = f"{a}.{b}.{c + 1}"
print(n if len(n) == len(sys.argv[1]) else f"{a}.{b + 1}.0")' "$version")
mkdir -p "$work/next"
cp -r build-windows/release/xylp_ssq "$work/next/"
(cd "$work/next/xylp_ssq" && python3 "$root/tests/windows/next_version.py" "$version" "$next" "${programs[@]}")
python3 packaging/make_msi.py "$work/next/xylp_ssq" "$next" "$work/next.msi" >/dev/null
echo "upgrade: from $version to $next"

openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
key=$(openssl pkey -in "$work/key.pem" -pubout -outform DER | tail -c 32 | xxd -p -c 64)
publish() {  # publishes $1 as the package, with the checksum and signature of $2
  cp "$1" "$work/site/ssq_soft/ssq_sj.msi"
  (cd "$(dirname "$2")" && sha256sum "$(basename "$2")") | sed 's/ .*$/  ssq_sj.msi/' >"$work/site/ssq_soft/ssq_sj.msi.sha256"
  openssl pkeyutl -sign -rawin -inkey "$work/key.pem" -in "$2" | xxd -p -c 64 >"$work/site/ssq_soft/ssq_sj.msi.sig"
}
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 "$port" --directory "$work/site" >"$work/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
mkdir -p "$(dirname "$settings")"
printf '[CfgRoot]\r\nvendor_url=http://127.0.0.1:%s\r\nupgrade_key=%s\r\n' "$port" "$key" >"$settings"

# Starts program $2 of folder $1 under Wine on a virtual display, under a Wine server started for
# it (a server started without a display gives the programs it runs no window system), waits up to
# 90 s for its window whose title holds $3, then runs $4 (a bash script) there with the program's
# process in $pid and its window in $id; exit code 2 when no window appears.
with_window() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    cd "$1"
    wine "$2" >/dev/null 2>&1 & pid=$!
    id=""
    for _ in $(seq 90); do
      id=$(xdotool search --onlyvisible --name "$3" 2>/dev/null | head -n 1) || true
      [ -n "$id" ] && break
      sleep 1
    done
    [ -n "$id" ] || { echo "no window \"$3\" of $2"; kill $pid; exit 2; }
    eval "$4"' with_window "$@"
}

# Runs the upgrade program of folder $1, presses 开始升级程序 with the keyboard and waits up to $2
# seconds for its window to close (the package handed over) and then for the installer to end;
# exit code 0 when the window closed.
upgrade() {
  with_window "$1" xylpssq_sj.exe "升级程序" '
    sleep 2
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key --window "$id" space
    for _ in $(seq '"$2"'); do
      if ! kill -0 $pid 2>/dev/null; then
        timeout '"$2"' wineserver -w  # the installer runs on this display until it ends
        exit 0
      fi
      sleep 1
    done
    kill $pid 2>/dev/null
    exit 1'
}

# Starts the workstation of folder $1 once: its main window appears, its databases are made, then
# it is closed with Alt+F4 as a user closes it.
start_once() {
  with_window "$1" xylp_ssq.exe "星渊罗盘" '
    for _ in $(seq 30); do [ -s data/fnc.db ] && [ -s data/fnc_xj.db ] && break; sleep 1; done
    sleep 3
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key --window "$id" alt+F4
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill $pid 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
    [ -s data/fnc.db ] && [ -s data/fnc_xj.db ]'
}

# What a user has in the folder $1 after a while: the databases of the first start, another draw
# history of 1,000 draws, a ticket file (records of 128 bytes: the text's length, the text, zeros)
# and a saved scheme.
bring_in_user_files() {
  python3 - "$1" <<'PY'
import random, struct, sys
folder = sys.argv[1]
rng = random.Random(81)
lines = []
for i in range(1000):
    reds = sorted(rng.sample(range(1, 34), 6))
    lines.append("%d%03d " % (2010 + i // 150, i % 150 + 1) + " ".join("%02d" % r for r in reds) + " %02d" % rng.randint(1, 16))
with open(folder + "/data/data_ssq.txt", "w", newline="") as f:
    f.write("\r\n".join(lines) + "\r\n")
with open(folder + "/FLT.RND", "wb") as f:
    for line in lines[:50]:
        text = line[8:].encode()
        f.write(struct.pack("<H", len(text)) + text + bytes(126 - len(text)))
PY
  cp tests/fixtures/scheme/golden.flt "$1/2016100.flt"
}
user_files=(data/data_ssq.txt data/fnc.db data/fnc_xj.db FLT.RND 2016100.flt)

# What the installer records on this account, as text: the InstallFolder value, the uninstall
# entries (Wine keeps a per-user product's under HKLM), the Start menu entry's file.
start_menu_entry="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/星渊罗盘双色球版.lnk"
records() {
  local out=$work/records.reg key
  for key in 'HKCU\Software\xylp' 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
      'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
    rm -f "$out"
    echo "[$key]"
    wine reg export "$key" "$(to_windows "$out")" /y >/dev/null 2>&1 || true
    [ ! -f "$out" ] || iconv -f utf-16 -t utf-8 "$out" | tr -d '\r'
  done
  if [ -f "$start_menu_entry" ]; then sha256sum "$start_menu_entry"; else echo "no Start menu entry"; fi
}
# The product's entries in records' text: "<InstallFolder>|<DisplayVersion>|<InstallLocation>" with
# the registry's doubled backslashes, "none" for a value that is missing.
product_entries() {
  python3 -c '
import re, sys
text = sys.stdin.read()
folder = re.search(r"^\"InstallFolder\"=\"(.*)\"$", text, re.M)
keys = re.split(r"^\[", text, flags=re.M)
entry = [k for k in keys if "\"DisplayName\"=\"星渊罗盘双色球版\"" in k]
def value(name):
    if len(entry) != 1:
        return "%d entries" % len(entry) if entry else "none"
    m = re.search(r"^\"%s\"=\"(.*)\"$" % name, entry[0], re.M)
    return m.group(1) if m else "none"
print("%s|%s|%s" % (folder.group(1) if folder else "none", value("DisplayVersion"), value("InstallLocation")))'
}
installed_windows="C:\\\\users\\\\${USER:-$(id -un)}\\\\AppData\\\\Local\\\\Programs\\\\xylp_ssq\\\\"
# Every file of folder $1 with its checksum.
tree_sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
# Fails, saying $3, unless the files of folder $1 are those the sums in $2 name; names what differs.
tree_kept() {
  tree_sums "$1" | cmp -s - "$2" || fail "$3: $(tree_sums "$1" | diff "$2" - | grep '^[<>]' | head -n 4 | tr '\n' ' ')"
}
# Fails, saying $2, for each program of folder $1 that is not version $next's.
programs_next() {
  local p
  for p in "${programs[@]}"; do
    cmp -s "$1/$p" "$work/next/xylp_ssq/$p" || fail "$2: $p is not version $next's"
  done
}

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
# written in the copy or outside it, and the files the upgrade program moved aside for it are back
# at their paths.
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
[ -z "$(find "$plain/temp" -name '*.freed')" ] || fail "the files moved aside for a refused package were not put back"
# The folder the package was downloaded into goes with the refusal; nothing else of the copy changed.
tree_kept "$plain" "$work/plain-tree.sha256" "a package naming C:evil.dll changed the copy"
((faults > 0)) || echo "upgrade: a package naming C:evil.dll was refused, nothing written, the files moved aside put back"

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
  # The upgrade program still ran while the installer replaced its files: it had moved the ones it
  # held aside into temp/ (a copy at each path); its next start deletes them.
  for p in xylpssq_sj.exe TavrelCoolButton.dll; do
    compgen -G "$folder/temp/$p.*.freed" >/dev/null || fail "$copy, upgraded: $p was not moved aside for the installer"
  done
  with_window "$folder" xylpssq_sj.exe "升级程序" 'xdotool windowclose "$id" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill $pid 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true' || fail "$copy: the upgraded upgrade program did not start"
  [ -z "$(find "$folder/temp" -name '*.freed')" ] || fail "$copy: the files moved aside are still there after the upgrade program's next start"
  [ -z "$(find "$folder/temp" -maxdepth 1 -name 'ssq_sj-*')" ] ||
    fail "$copy: the folder the package was downloaded into is still there after the upgrade program's next start"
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
  if ! upgrade "$installed" 180; then
    fail "side by side: the installed copy's upgrade program did not hand the package over"
  else
    programs_next "$installed" "side by side, installed copy upgraded"
    [ "$(records | product_entries)" = "$installed_windows|$next|$installed_windows" ] ||
      fail "side by side, installed copy upgraded: the installer's records: $(records | product_entries)"
    tree_kept "$side" "$work/side-tree.sha256" "side by side, installed copy upgraded: the unpacked copy changed"
  fi
  wine msiexec /x "$(to_windows "$work/next.msi")" /qn >/dev/null 2>&1 || fail "side by side: msiexec /x failed"
  for p in "${programs[@]}"; do
    [ ! -e "$installed/$p" ] || fail "side by side, installed copy removed: its $p is still there"
  done
  tree_kept "$side" "$work/side-tree.sha256" "side by side, installed copy removed: the unpacked copy changed"
fi
((faults > before)) || echo "upgrade: side by side, $version to $next: the unpacked copy upgraded in its folder, the installed copy and its records untouched; the installed copy upgraded through msiexec, the unpacked copy untouched; the installed copy removed, the unpacked copy whole"
grep -c 'GET /ssq_soft/ssq_sj.msi ' "$work/server.log" | sed 's/^/upgrade: packages requested: /'
exit $((faults > 0))
