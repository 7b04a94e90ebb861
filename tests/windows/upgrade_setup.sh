#!/usr/bin/env bash
# What the upgrade tests under Wine share, sourced by them (after scripts/windows; WINEPREFIX set, as
# scripts/test-windows does), with $root the repository root and $work a folder of the test's own
# (emptied here): version N+1 of the release (this release with its programs given the next
# version, tests/windows/next_version.py) and its package $work/next.msi; a key pair made for the
# run and a local HTTP server that publishes a package with its checksum and signature (publish),
# named to the programs through the settings; and the steps a user takes (start a program on a
# virtual display, press 开始升级程序, start the workstation once, bring in the user's files) and
# what is looked at (the installer's records, the programs' versions, the folder's files).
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

source "$root/tests/windows/window_waits.sh"

# Starts program $2 of folder $1 under Wine on a virtual display, under a Wine server started for
# it (a server started without a display gives the programs it runs no window system), waits for its
# window whose title holds $3 (program_window), then runs $4 (a bash script) there with the process
# that shows the window in $pid (the upgrade program's run copy, which the program started from the
# folder starts before it ends; a workstation started again by the upgrade program that finished a
# course for it) and its window in $id; exit code 2 when no window appears. In $4, program_window
# <title> <program> waits for the window of a program $4 starts.
with_window() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$window_waits"'
    cd "$1"
    wine "$2" >/dev/null 2>&1 & pid=$!
    id=$(program_window "$3" "$2") || { kill $pid 2>/dev/null; exit 2; }
    shown_by=$(xdotool getwindowpid "$id" 2>/dev/null) || true
    [ -z "$shown_by" ] || pid=$shown_by
    eval "$4"' with_window "$@"
}

# Runs the upgrade program of folder $1 (started as $3 when given: another path to it), presses
# 开始升级程序 with the keyboard in the window of its run copy and waits up to $2 seconds for the
# copy to end (the package handed over) and then for the installer to end; exit code 0 when the
# program ended, 3 when its window closed but the program did not end.
upgrade() {
  with_window "$1" "${3:-xylpssq_sj.exe}" "升级程序" '
    sleep 2
    press_keys "$id" space
    for _ in $(seq '"$2"'); do
      if ! kill -0 $pid 2>/dev/null; then
        timeout '"$2"' wineserver -w  # the installer runs on this display until it ends
        exit 0
      fi
      sleep 1
    done
    shown=$(xdotool search --onlyvisible --name "升级程序" 2>/dev/null | head -n 1) || true
    kill $pid 2>/dev/null
    [ -n "$shown" ] || exit 3
    exit 1'
}

# Starts the workstation of folder $1 once: its main window appears, its databases are made, then
# it is closed with Alt+F4 as a user closes it.
start_once() {
  with_window "$1" xylp_ssq.exe "星渊罗盘" '
    for _ in $(seq 30); do [ -s data/fnc.db ] && [ -s data/fnc_xj.db ] && break; sleep 1; done
    sleep 3
    press_keys "$id" alt+F4
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 1; done
    kill $pid 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
    [ -s data/fnc.db ] && [ -s data/fnc_xj.db ]'
}

# What a user has in the folder $1 after a while: the databases of the first start, another draw
# history of 1,000 draws, formulas appended to the plan formula library, changed categories, a
# ticket file (records of 128 bytes: the text's length, the text, zeros), a saved scheme and a
# workbook in temp/.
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
  bring_in_shipped_user_files "$1"
  cp tests/fixtures/scheme/golden.flt "$1/2016100.flt"
}
# The user's changes to the shipped files the program writes at the user's request
# (packaging/user_files.txt) and a workbook in temp/, in folder $1.
bring_in_shipped_user_files() {
  printf 'R1+R2+R3 我的公式\r\nHZ-R6\r\n' | iconv -f utf-8 -t gbk >>"$1/MATRIX/lib.gif"
  printf '1,2,3\r\n4,5,6\r\n7,8,9\r\n' >"$1/MATRIX/fl/flh.txt"
  printf '1,16\r\n2,15\r\n' >"$1/MATRIX/fl/fll.txt"
  mkdir -p "$1/temp"
  head -c 3000 /dev/urandom >"$1/temp/workbook.xlsx"
}
shipped_user_files=(MATRIX/lib.gif MATRIX/fl/flh.txt MATRIX/fl/fll.txt temp/workbook.xlsx)
user_files=(data/data_ssq.txt data/fnc.db data/fnc_xj.db FLT.RND 2016100.flt "${shipped_user_files[@]}")
# Fails, saying $2, when temp/ of folder $1 holds a folder a package was downloaded into or a file
# an older version moved aside for the installer (or its record or copy).
no_upgrade_leftovers() {
  local left
  left=$(find "$1/temp" -maxdepth 1 \( -name 'ssq_sj-*' -o -name '*.freed' -o -name '*.freed.from' -o -name '*.freed.copy' \) -printf '%f\n' |
         sort | head -n 6 | tr '\n' ' ')
  [ -z "$left" ] || fail "$2: what the upgrade left in temp/ is still there: $left"
}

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
# The folder the product's uninstall entry names as its InstallSource (in records' text on stdin), as
# a path of this system; empty when there is none.
install_source() {
  python3 -c '
import re, sys
keys = re.split(r"^\[", sys.stdin.read(), flags=re.M)
entry = [k for k in keys if "\"DisplayName\"=\"星渊罗盘双色球版\"" in k]
m = re.search(r"^\"InstallSource\"=\"(.*)\"$", entry[0], re.M) if len(entry) == 1 else None
if m:
    path = m.group(1).replace("\\\\", "/")
    print(sys.argv[1] + "/drive_c" + path[2:] if path[:2].upper() == "C:" else path)' "$WINEPREFIX"
}
# The run copies of the upgrade program (their folders, one a line).
run_copies="$profile/AppData/Local/xylp_ssq"
run_copy_list() { find "$run_copies" -mindepth 1 -maxdepth 1 -name 'upgrade-run-*' 2>/dev/null | sort; }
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

