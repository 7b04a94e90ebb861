#!/usr/bin/env bash
# The build's assembly of the program folder (cmake/program_folder.cmake, the program_folder
# target) on a folder of its own: the first assembly gives the shipped tree and the empty work
# folders; assembled again over a folder in use, the user's files (every path of
# packaging/user_files.txt: the draw history, the plan formula library, the category files) and the
# files the program made stay byte for byte, while any other changed or missing shipped file is as
# shipped again; a folder without a user's file gets the shipped one; a history that is a link (to a
# file, or to nothing) stays that link; data/ver.txt says the version the build gives. The list of
# the user's files is read once, as the build reads it (cmake/user_files.cmake): a list naming a
# path the shipped tree lacks fails that step, naming the path, and a user's file with a Chinese name
# is kept as the others are.
#   program_folder_test.sh <repository root> <cmake>
set -uo pipefail
usage="usage: program_folder_test.sh <repository root> <cmake>"
root=$(cd "${1:?$usage}" && pwd) || exit 1
cmake=${2:?$usage}
shipped=$root/program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/xylp_ssq
failures=0
# The list as the build reads it.
"$cmake" -DXYLP_GENERATED_DIR="$work/generated" -P "$root/cmake/user_files.cmake" || { echo "FAILED: the list of the user's files"; exit 1; }
list=$work/generated/user_files.txt
mapfile -t user_files <"$list"
for f in data/data_ssq.txt MATRIX/lib.gif MATRIX/fl/flh.txt MATRIX/fl/fll.txt; do
  [[ " ${user_files[*]} " == *" $f "* ]] || { echo "FAILED: packaging/user_files.txt does not name $f"; exit 1; }
done
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
assemble() {
  "$cmake" -DSHIPPED="$shipped" -DFOLDER="$folder" -DUSER_FILES="$list" -DVERSION=2.7.1 -P "$root/cmake/program_folder.cmake" ||
    fail "the assembly ended with an error"
}
same() {  # same <what> <expected file> <file>
  cmp -s "$2" "$3" || fail "$1"
}

assemble
[ "$( (cd "$shipped" && find . -type f; echo ./data/ver.txt) | sort)" = "$(cd "$folder" && find . -type f | sort)" ] ||
  fail "the first assembly: the folder's files are not the shipped ones and data/ver.txt"
printf '2.7.1\r\n' >"$work/version"
same "the first assembly: data/ver.txt says the version given" "$work/version" "$folder/data/ver.txt"
for d in temp tzh pf ycsz; do [ -d "$folder/$d" ] || fail "the first assembly: no work folder $d/"; done
same "the first assembly: the sample history" "$shipped/data/data_ssq.txt" "$folder/data/data_ssq.txt"

# A folder in use: the user's own history, formulas appended to the plan library, the categories
# changed, files the program made, a shipped file that is not the user's changed and another removed.
printf '2025001 01 02 03 04 05 06 07\r\n2025002 08 09 10 11 12 13 14\r\n' >"$work/history"
cp "$work/history" "$folder/data/data_ssq.txt"
for f in "${user_files[@]}"; do
  [ "$f" = data/data_ssq.txt ] || printf 'R1+R2 of the user\r\n' >>"$folder/$f"
  cp "$folder/$f" "$work/kept.${f//\//_}"
done
printf 'made by the program' >"$work/made"
cp "$work/made" "$folder/data/fnc.db"
cp "$work/made" "$folder/TEMP.RND"
printf '9.9.9\r\n' >"$folder/data/ver.txt"
rm "$folder/picture/xylp.gif"
assemble
for f in "${user_files[@]}"; do same "built again: the user's $f is kept" "$work/kept.${f//\//_}" "$folder/$f"; done
same "built again: a database the program made is kept" "$work/made" "$folder/data/fnc.db"
same "built again: a ticket file the program made is kept" "$work/made" "$folder/TEMP.RND"
same "built again: a changed data/ver.txt says the version given" "$work/version" "$folder/data/ver.txt"
same "built again: a removed shipped file is back" "$shipped/picture/xylp.gif" "$folder/picture/xylp.gif"

for f in "${user_files[@]}"; do rm "$folder/$f"; done
assemble
for f in "${user_files[@]}"; do same "built again without the user's $f: the shipped one" "$shipped/$f" "$folder/$f"; done

# The user's history kept elsewhere behind a link, and a link whose file is gone (on a drive not
# mounted now): a rebuild leaves the link as it is and never writes through it.
cp "$work/history" "$work/elsewhere"
for target in "$work/elsewhere" "$work/not_mounted/data_ssq.txt"; do
  rm -f "$folder/data/data_ssq.txt"
  ln -s "$target" "$folder/data/data_ssq.txt"
  assemble
  [ -L "$folder/data/data_ssq.txt" ] && [ "$(readlink "$folder/data/data_ssq.txt")" = "$target" ] ||
    fail "built again over a link to $target: the link is not kept"
done
same "built again over a link: the file it names is kept" "$work/history" "$work/elsewhere"
[ ! -e "$work/not_mounted" ] || fail "built again over a dangling link: something was written where it points"

# A list of the user's files of its own, on a shipped tree of its own: a Chinese name is read as it
# is and its file kept; a path that tree lacks (a typing mistake) stops the build's reading of the
# list, naming the path, and makes no list.
tree=$work/shipped
mkdir -p "$tree/data" "$tree/MATRIX/方案"
printf 'shipped\r\n' >"$tree/data/data_ssq.txt"
printf 'shipped\r\n' >"$tree/MATRIX/方案/我的分类.txt"
read_list() {  # read_list <list> <generated folder>: the build's reading of the list
  "$cmake" -DXYLP_USER_FILES_SOURCE="$1" -DXYLP_SHIPPED_TREE="$tree" -DXYLP_GENERATED_DIR="$2" \
    -P "$root/cmake/user_files.cmake" 2>&1 | tr -s '[:space:]' ' '  # (cmake wraps its messages)
  return "${PIPESTATUS[0]}"
}
assemble_chinese() {
  "$cmake" -DSHIPPED="$tree" -DFOLDER="$work/chinese_folder" -DUSER_FILES="$work/chinese/user_files.txt" -DVERSION=2.7.1 \
    -P "$root/cmake/program_folder.cmake" >/dev/null 2>&1 || fail "a Chinese name: the assembly ended with an error"
}
printf '# 用户的文件\n\ndata/data_ssq.txt\n  MATRIX/方案/我的分类.txt  \n' >"$work/chinese.txt"
out=$(read_list "$work/chinese.txt" "$work/chinese") || fail "a Chinese name: the list was not read: $out"
[ "$(cat "$work/chinese/user_files.txt" 2>/dev/null)" = "$(printf 'data/data_ssq.txt\nMATRIX/方案/我的分类.txt')" ] ||
  fail "a Chinese name: the list read is not the two paths"
grep -qF '"MATRIX/方案/我的分类.txt",' "$work/chinese/user_files.h" 2>/dev/null || fail "a Chinese name: not in the C++ list"
assemble_chinese
printf 'the user\r\n' | tee "$work/chinese_folder/MATRIX/方案/我的分类.txt" >"$work/chinese_user"
assemble_chinese
same "a Chinese name: built again, the user's file is kept" "$work/chinese_user" "$work/chinese_folder/MATRIX/方案/我的分类.txt"
printf 'data/data_ssq.txt\nMATRIX/方案/我的分类.text\n' >"$work/mistyped.txt"
if out=$(read_list "$work/mistyped.txt" "$work/mistyped"); then
  fail "a mistyped path: the list was read"
elif ! grep -qF 'MATRIX/方案/我的分类.text is not a file of' <<<"$out"; then
  fail "a mistyped path: not named: $out"
fi
[ ! -e "$work/mistyped/user_files.txt" ] || fail "a mistyped path: a list was made"

if ((failures)); then exit 1; fi
echo "program folder: a rebuild keeps the user's files (${user_files[*]})"
