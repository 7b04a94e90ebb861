#!/usr/bin/env bash
# The upgrade of the Windows release under Wine, end to end, as a user meets it. A local HTTP server
# publishes the next release's .msi as the upgrade package, with its checksum and its Ed25519
# signature (a key pair made for the run, named to the programs through the settings). The next
# release (version N+1) is this release (N) with the programs given the next version
# (tests/windows/next_version.py), so the installer replaces them by version as it would a new build.
#  1. The package changed by one byte (checksum and signature of the original) is refused: nothing
#     is installed, no package is left, the upgrade window stays open.
#  2. Twice, for a copy installed from the release's .msi and for a copy unpacked from its zip: the
#     workstation is started once (its databases are made), another history of 1,000 draws is put
#     into data/data_ssq.txt, a ticket file and a scheme are saved in the folder; the upgrade program
#     of that copy, started on a virtual display with the keyboard (the focus is on 开始升级程序 when
#     its window opens), fetches the package, checks it and hands it to msiexec, which installs it
#     into that copy's folder. Then each of those files is byte for byte as it was and the three
#     programs are N+1's (the zip's copy is upgraded where it stands, not installed a second time
#     elsewhere); the files the running upgrade program held were moved aside into temp/ for the
#     installer, and its next start deletes them. msiexec /x removes the program: the programs are
#     gone, the user's files are kept.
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

# 1. The package changed by one byte, offered to a copy unpacked from the zip.
unpacked=$work/unpacked/xylp_ssq
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
publish "$work/changed.msi" "$work/next.msi"
if upgrade "$unpacked" 20; then
  fail "the upgrade program handed over a changed package"
elif [ -e "$installed/xylp_ssq.exe" ] || ! cmp -s "$unpacked/xylp_ssq.exe" build-windows/release/xylp_ssq/xylp_ssq.exe ||
     [ -f "$unpacked/ssq_sj.msi" ] || [ -n "$(find "$unpacked/temp" -name '*.msi')" ]; then
  fail "a changed package was installed or left behind"
else
  echo "upgrade: the package changed by one byte was refused"
fi

# 2. Version N+1 over a copy of version N in folder $2 ($1: which copy): the user's files are kept
# through the upgrade and the removal, the programs are N+1's.
upgrade_copy() {
  local copy=$1 folder=$2 p
  if ! start_once "$folder"; then fail "$copy: the workstation did not start or made no databases"; return; fi
  bring_in_user_files "$folder"
  (cd "$folder" && sha256sum "${user_files[@]}") >"$work/$copy.sha256"
  if ! upgrade "$folder" 180; then fail "$copy: the upgrade program did not hand the signed package over"; return; fi
  (cd "$folder" && sha256sum --quiet -c "$work/$copy.sha256" 2>&1) || fail "$copy, upgraded: the user's files changed"
  for p in "${programs[@]}"; do
    cmp -s "$folder/$p" "$work/next/xylp_ssq/$p" || fail "$copy, upgraded: $p is not version $next's"
  done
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
  # (A folder other than the package's own is named: Windows' installer removes a component from
  # where it was installed, Wine's from the package's folder unless told otherwise.)
  local elsewhere=()
  [ "$folder" = "$installed" ] || elsewhere=(INSTALLDIR="$(to_windows "$folder")")
  wine msiexec /x "$(to_windows "$work/next.msi")" /qn "${elsewhere[@]}" >/dev/null 2>&1 || fail "$copy: msiexec /x failed"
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
  ((faults > before)) || echo "upgrade: the $copy copy, $version to $next: the user's files kept, the programs the new ones; removed: the programs gone, the user's files kept"
done
grep -c 'GET /ssq_soft/ssq_sj.msi ' "$work/server.log" | sed 's/^/upgrade: packages requested: /'
exit $((faults > 0))
