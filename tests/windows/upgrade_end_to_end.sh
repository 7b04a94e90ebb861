#!/usr/bin/env bash
# One upgrade of the Windows release under Wine, end to end: a local HTTP server publishes the
# release's .msi as the upgrade package with its checksum and its Ed25519 signature (a key pair
# made for the run); the upgrade program of an unpacked copy of the zip, started on a virtual
# display, is started with the keyboard (the focus is on 开始升级程序 when its window opens), fetches
# the package, checks it and hands it to msiexec, which installs it. Then the same package changed
# by one byte (checksum and signature of the original) is refused: nothing is installed, no package
# is left, the upgrade window stays open.
#   upgrade_end_to_end.sh <repository root>   (after scripts/windows; WINEPREFIX set, as
#                                              scripts/test-windows does)
set -euo pipefail
root=${1:?usage: upgrade_end_to_end.sh <repository root>}
cd "$root"
work=$root/build-windows/upgrade
rm -rf "$work"
mkdir -p "$work/site/ssq_soft"
(cd "$work" && unzip -q "$root/dist/xylp_ssq-windows-x64.zip")
folder=$work/xylp_ssq
installed="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Local/Programs/xylp_ssq"
settings="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Local/xylp/xylp_ssq.ini"
msi_windows="Z:${root//\//\\}\\dist\\xylp_ssq-windows-x64.msi"

openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
openssl pkey -in "$work/key.pem" -pubout -outform DER | tail -c 32 | xxd -p -c 64 >"$folder/data/upgrade_key.pub"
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
printf '[CfgRoot]\r\nvendor_url=http://127.0.0.1:%s\r\n' "$port" >"$settings"

# Runs the upgrade program on a virtual display, presses 开始升级程序 with the keyboard and waits up
# to $1 seconds for its window to close (the package handed over); exit code 0 when it closed.
upgrade() {
  # A Wine server started without a display gives the programs it runs no window system: the
  # upgrade and the installer it hands over to get one started on the virtual display.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    cd "$2"
    wine xylpssq_sj.exe >/dev/null 2>&1 & pid=$!
    id=""
    for _ in $(seq 60); do
      id=$(xdotool search --onlyvisible --name "升级程序" 2>/dev/null | head -n 1) || true
      [ -n "$id" ] && break
      sleep 1
    done
    [ -n "$id" ] || { echo "no upgrade window"; kill $pid; exit 2; }
    sleep 2
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key --window "$id" space
    for _ in $(seq "$1"); do
      if ! kill -0 $pid 2>/dev/null; then
        timeout "$1" wineserver -w  # the installer runs on this display until it ends
        exit 0
      fi
      sleep 1
    done
    kill $pid 2>/dev/null
    exit 1' upgrade "$1" "$folder"
}

wine msiexec /x "$msi_windows" /qn >/dev/null 2>&1 || true
faults=0

# The published release: installed through the upgrade.
publish "$root/dist/xylp_ssq-windows-x64.msi" "$root/dist/xylp_ssq-windows-x64.msi"
if ! upgrade 120; then
  echo "FAILED: the upgrade program did not hand the signed package over"; faults=$((faults + 1))
else
  for _ in $(seq 120); do [ -f "$installed/xylp_ssq.exe" ] && break; sleep 1; done
  wineserver -w 2>/dev/null || true
  if [ -f "$installed/xylp_ssq.exe" ]; then echo "upgrade: the signed package was installed by msiexec"
  else echo "FAILED: the handed-over package was not installed"; faults=$((faults + 1)); fi
fi
wine msiexec /x "$msi_windows" /qn >/dev/null 2>&1 || true

# The same package changed by one byte.
cp "$root/dist/xylp_ssq-windows-x64.msi" "$work/changed.msi"
python3 - "$work/changed.msi" <<'PY'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(4096)
    b = f.read(1)
    f.seek(4096)
    f.write(bytes([b[0] ^ 1]))
PY
publish "$work/changed.msi" "$root/dist/xylp_ssq-windows-x64.msi"
if upgrade 20; then
  echo "FAILED: the upgrade program handed over a changed package"; faults=$((faults + 1))
elif [ -f "$installed/xylp_ssq.exe" ] || [ -f "$folder/ssq_sj.msi" ] || [ -n "$(find "$folder/temp" -name '*.msi')" ]; then
  echo "FAILED: a changed package was installed or left behind"; faults=$((faults + 1))
else
  echo "upgrade: the package changed by one byte was refused"
fi
grep -c 'GET /ssq_soft/ssq_sj.msi ' "$work/server.log" | sed 's/^/upgrade: packages requested: /'
exit $((faults > 0))
