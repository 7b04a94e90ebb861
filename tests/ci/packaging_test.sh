#!/usr/bin/env bash
# packaging/make_msi.py on a small program folder: the package holds exactly the folder's files
# (msiextract), its empty folders are made on install, it installs per user with the Start menu
# entry 星渊罗盘双色球版 and the product version given, its Chinese texts survive (code page 936), and
# two builds of the same folder give every component the same GUID (Windows Installer relies on it
# across upgrades).
#   packaging_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: packaging_test.sh <repository root>}" && pwd) || exit 1
for tool in wixl msiextract msiinfo; do
  if ! command -v "$tool" >/dev/null; then
    [ "${XYLP_CI:-}" = 1 ] && { echo "FAILED: missing under CI (XYLP_CI=1): $tool (msitools, wixl)"; exit 1; }
    echo "missing: $tool"; exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # expect <what> <expected> <got>
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1"; echo "  expected: $2"; echo "  got:      $3"
    failures=$((failures + 1))
  fi
}

folder=$work/xylp_ssq
mkdir -p "$folder/data" "$folder/MATRIX/S6" "$folder/platforms" "$folder/temp" "$folder/ycsz"
printf 'MZ' >"$folder/xylp_ssq.exe"
printf 'MZ' >"$folder/xylpssq_sj.exe"
printf '2.2.0\r\n' >"$folder/data/ver.txt"
printf 'x' >"$folder/MATRIX/S6/C8S3E3.db"
printf 'MZ' >"$folder/platforms/qwindows.dll"
python3 "$root/packaging/make_msi.py" "$folder" 2.3.1 "$work/a.msi" >"$work/log" 2>&1 ||
  { echo "FAILED: make_msi.py"; cat "$work/log"; exit 1; }
python3 "$root/packaging/make_msi.py" "$folder" 2.3.1 "$work/b.msi" >/dev/null 2>&1

expect "the package's files are the folder's" \
  "$(cd "$folder" && find . -type f -printf '%P\n' | sort)" \
  "$(msiextract -l "$work/a.msi" | sed -n 's|^Programs/xylp_ssq/||p' | sort)"
property() { msiinfo export "$work/a.msi" Property | tr -d '\r' | awk -F '\t' -v k="$1" '$1 == k { print $2 }'; }
expect "product version" "2.3.1" "$(property ProductVersion)"
expect "product name" "星渊罗盘双色球版" "$(property ProductName)"
expect "installed per user" "1|" "$(property MSIINSTALLPERUSER)|$(property ALLUSERS)"
expect "Start menu entry" "ProgramMenuFolder 星渊罗盘双色球版 [INSTALLDIR]xylp_ssq.exe" \
  "$(msiinfo export "$work/a.msi" Shortcut | tr -d '\r' | awk -F '\t' '$1 == "StartMenuShortcut" { print $2, $3, $5 }')"
made=$(msiinfo export "$work/a.msi" CreateFolder | tr -d '\r' | awk -F '\t' 'NR > 3 { print $1 }')
expect "the empty work folders are made on install" "temp ycsz" \
  "$(msiinfo export "$work/a.msi" Directory | tr -d '\r' | awk -F '\t' -v made="$made" \
       'BEGIN { split(made, m, "\n"); for (i in m) want[m[i]] = 1 } NR > 3 && ($1 in want) { print $3 }' | sort | tr '\n' ' ' | sed 's/ $//')"
expect "two builds give the components the same GUIDs" \
  "$(msiinfo export "$work/a.msi" Component | sort)" "$(msiinfo export "$work/b.msi" Component | sort)"
expect "every folder under the install folder" "$(cd "$folder" && find . -mindepth 1 -type d | wc -l)" \
  "$(msiinfo export "$work/a.msi" Directory | tr -d '\r' | awk -F '\t' 'NR > 3 && $1 ~ /^dir/' | wc -l)"
# 256 + 512: an installed copy of this version or an older one goes first (wixl itself drops the
# "maximum included" bit, so a package of the same version built again would install beside it).
expect "an installed copy up to this version is replaced" "0.0.0 2.3.1 768 OLDERVERSIONFOUND" \
  "$(msiinfo export "$work/a.msi" Upgrade | tr -d '\r' | awk -F '\t' 'NR > 3 { print $2, $3, $5, $7 }')"
if ((failures)); then exit 1; fi
echo "packaging: the package matches its folder"
