#!/usr/bin/env bash
# packaging/make_msi.py on a small program folder: the package holds exactly the folder's files
# (msiextract), its empty folders are made on install, it installs per user with the Start menu
# entry 星渊罗盘双色球版 and the product version given, its Chinese texts survive (code page 936), and
# two builds of the same folder give every component the same GUID (Windows Installer relies on it
# across upgrades). Each of the user's files (packaging/user_files.txt: the draw history, the plan
# formula library, the category files) is its own component that no install writes over and no
# removal takes away; a real removal (not an upgrade's) first runs the installed upgrade program to
# clear what upgrades left in temp/; the Start menu entry and the uninstall entry show the programs' icon, and the
# uninstall entry names the install folder. A newer version installed refuses
# the package. A folder that lacks one of the user's files is refused, naming it.
#   packaging_test.sh <repository root>
set -uo pipefail
root=$(cd "${1:?usage: packaging_test.sh <repository root>}" && pwd) || exit 1
for tool in wixl msiextract msiinfo convert; do
  if ! command -v "$tool" >/dev/null; then
    [ "${XYLP_CI:-}" = 1 ] && { echo "FAILED: missing under CI (XYLP_CI=1): $tool (msitools, wixl, imagemagick)"; exit 1; }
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
mkdir -p "$folder/data" "$folder/MATRIX/S6" "$folder/platforms" "$folder/temp" "$folder/ycsz" "$folder/picture"
printf 'MZ' >"$folder/xylp_ssq.exe"
printf 'MZ' >"$folder/xylpssq_sj.exe"
printf '2.2.0\r\n' >"$folder/data/ver.txt"
printf '2008001 01 02 03 04 05 06 07\r\n' >"$folder/data/data_ssq.txt"
mkdir -p "$folder/MATRIX/fl"
printf 'R1+R2\r\n' >"$folder/MATRIX/lib.gif"
printf '1,2\r\n' >"$folder/MATRIX/fl/flh.txt"
printf '3,4\r\n' >"$folder/MATRIX/fl/fll.txt"
cp "$root/program/picture/xylp.gif" "$folder/picture/"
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
  "$(msiinfo export "$work/a.msi" Upgrade | tr -d '\r' | awk -F '\t' 'NR > 3 && $7 == "OLDERVERSIONFOUND" { print $2, $3, $5, $7 }')"
# A newer version installed is only found (2: detect only, no maximum, this version excluded), and
# the launch condition then refuses the package with its Chinese message, in the interface and in
# the installation alike, after the newer version was looked for.
expect "a newer version installed is found, never removed" "2.3.1||2|NEWERVERSIONFOUND" \
  "$(msiinfo export "$work/a.msi" Upgrade | tr -d '\r' | awk -F '\t' 'NR > 3 && $7 == "NEWERVERSIONFOUND" { print $2 "|" $3 "|" $5 "|" $7 }')"
expect "a newer version installed refuses the package" "NOT NEWERVERSIONFOUND|已经安装了更新版本的星渊罗盘双色球版，这个较旧的版本不能安装。" \
  "$(msiinfo export "$work/a.msi" LaunchCondition | tr -d '\r' | awk -F '\t' 'NR > 3 { print $1 "|" $2 }')"
for sequence in InstallUISequence InstallExecuteSequence; do
  expect "$sequence: the launch conditions after the related products are found" "found, then conditions" \
    "$(msiinfo export "$work/a.msi" $sequence | tr -d '\r' | awk -F '\t' 'NR > 3 { at[$1] = $3 }
       END { print ("FindRelatedProducts" in at && "LaunchConditions" in at && at["FindRelatedProducts"] < at["LaunchConditions"]) ? "found, then conditions" : "FindRelatedProducts " at["FindRelatedProducts"] ", LaunchConditions " at["LaunchConditions"] }')"
done
# Each user's file: its own component, its file the key path, with the bits 128 (never overwrite:
# installed only where the folder has none) and 16 (permanent: removing the program leaves it); no
# other component has either.
table() { msiinfo export "$work/a.msi" "$1" | tr -d '\r' | awk -F '\t' 'NR > 3'; }
mapfile -t user_files < <(python3 "$root/packaging/user_files.py" "$root/packaging/user_files.txt" "$folder")
expect "the user's files named" "data/data_ssq.txt MATRIX/lib.gif MATRIX/fl/flh.txt MATRIX/fl/fll.txt" "${user_files[*]}"
kept_components=()
for f in "${user_files[@]}"; do
  # (each name is found once in this folder)
  read -r file component < <(table File | awk -F '\t' -v n="$(basename "$f")" '$3 == n || $3 ~ "\\|" n "$" { print $1, $2 }')
  kept_components+=("$component")
  expect "$f: its component never overwritten, permanent, the file its key path" "144 $file" \
    "$(table Component | awk -F '\t' -v c="$component" '$1 == c { print int($4 / 128) % 2 * 128 + int($4 / 16) % 2 * 16, $6 }')"
  expect "$f: its component holds it alone" "$file" "$(table File | awk -F '\t' -v c="$component" '$2 == c { print $1 }')"
done
expect "no other component is kept from the installer" "" \
  "$(table Component | awk -F '\t' -v c=" ${kept_components[*]} " 'index(c, " " $1 " ") == 0 && (int($4 / 128) % 2 || int($4 / 16) % 2) { print $1 }')"
# The removal: the installed upgrade program (a file of the package, 2 + 16, its exit code not
# waited on, 64) runs with --remove-leftovers and the product's code, after the removal has begun
# and before any file is removed; never when an upgrade removes the older product.
upgrader_file=$(table File | awk -F '\t' '$3 == "xylpssq_sj.exe" { print $1 }')
expect "the removal runs the installed upgrade program" "82 $upgrader_file --remove-leftovers [ProductCode]" \
  "$(table CustomAction | awk -F '\t' '$1 == "RemoveUpgradeLeftovers" { print $2, $3, $4 }')"
expect "only on a real removal, after it began, before the files go" 'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE|between' \
  "$(table InstallExecuteSequence | awk -F '\t' '{ at[$1] = $3; condition[$1] = $2 } END {
     a = at["RemoveUpgradeLeftovers"]
     print condition["RemoveUpgradeLeftovers"] "|" ((a > at["InstallInitialize"] && a > at["RemoveExistingProducts"] && a < at["RemoveFiles"]) ? "between" : "at " a) }')"
# The icon made from the artwork (packaging/make_icon.sh) on the Start menu entry and the
# uninstall entry.
bash "$root/packaging/make_icon.sh" "$folder/picture/xylp.gif" "$work/icon.ico"
icon=$(msiinfo export "$work/a.msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ARPPRODUCTICON" { print $2 }')
expect "the Start menu entry's icon is the uninstall entry's" "$icon" \
  "$(msiinfo export "$work/a.msi" Shortcut | tr -d '\r' | awk -F '\t' '$1 == "StartMenuShortcut" { print $9 }')"
if [ -z "$icon" ] || ! msiinfo extract "$work/a.msi" "Icon.$icon" 2>/dev/null | cmp -s - "$work/icon.ico"; then
  echo "FAILED: the package's icon is not the one made from picture/xylp.gif"; failures=$((failures + 1))
fi
# The uninstall entry names the install folder: ARPINSTALLLOCATION is set to it at once (type 51,
# not in the installation script, where the property would be lost) once the folder is known.
expect "the uninstall entry's install folder" "51 ARPINSTALLLOCATION [INSTALLDIR]" \
  "$(msiinfo export "$work/a.msi" CustomAction | tr -d '\r' | awk -F '\t' 'NR > 3 && $3 == "ARPINSTALLLOCATION" { print $2, $3, $4 }')"
location_action=$(msiinfo export "$work/a.msi" CustomAction | tr -d '\r' | awk -F '\t' 'NR > 3 && $3 == "ARPINSTALLLOCATION" { print $1 }')
sequenced=$(msiinfo export "$work/a.msi" InstallExecuteSequence | tr -d '\r' | awk -F '\t' -v a="$location_action" \
  'NR > 3 && $1 == "CostFinalize" { cost = $3 } NR > 3 && $1 == a { at = $3 } NR > 3 && $1 == "RegisterProduct" { register = $3 }
   END { print (at > cost && at < register) ? "between" : "at " at }')
expect "the install folder is set after the folders are known, before the product is registered" "between" "$sequenced"
# A folder without one of the user's files (a list naming a path the release does not ship) makes no
# package.
mv "$folder/MATRIX/fl/fll.txt" "$work/fll.txt"
if out=$(python3 "$root/packaging/make_msi.py" "$folder" 2.3.1 "$work/c.msi" 2>&1); then
  echo "FAILED: a folder without MATRIX/fl/fll.txt was packaged"; failures=$((failures + 1))
else
  expect "a folder without a user's file: refused, naming it" "1" "$(grep -c 'MATRIX/fl/fll.txt is not a file of' <<<"$out")"
fi
[ ! -e "$work/c.msi" ] || { echo "FAILED: a folder without MATRIX/fl/fll.txt left a package"; failures=$((failures + 1)); }
mv "$work/fll.txt" "$folder/MATRIX/fl/fll.txt"
if ((failures)); then exit 1; fi
echo "packaging: the package matches its folder"
