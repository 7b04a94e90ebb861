#!/usr/bin/env bash
# The build's assembly of the program folder (cmake/program_folder.cmake, the program_folder
# target) on a folder of its own: the first assembly gives the shipped tree and the empty work
# folders; assembled again over a folder in use, the user's draw history and the files the program
# made stay byte for byte, while a changed or missing shipped file is as shipped again; a folder
# whose history was removed gets the sample again; a history that is a link (to a file, or to
# nothing) stays that link.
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
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
assemble() { "$cmake" -DSHIPPED="$shipped" -DFOLDER="$folder" -P "$root/cmake/program_folder.cmake" || fail "the assembly ended with an error"; }
same() {  # same <what> <expected file> <file>
  cmp -s "$2" "$3" || fail "$1"
}

assemble
[ "$(cd "$shipped" && find . -type f | sort)" = "$(cd "$folder" && find . -type f | sort)" ] ||
  fail "the first assembly: the folder's files are not the shipped ones"
for d in temp tzh pf ycsz; do [ -d "$folder/$d" ] || fail "the first assembly: no work folder $d/"; done
same "the first assembly: the sample history" "$shipped/data/data_ssq.txt" "$folder/data/data_ssq.txt"

# A folder in use: the user's own history, files the program made, a shipped file changed and
# another removed.
printf '2025001 01 02 03 04 05 06 07\r\n2025002 08 09 10 11 12 13 14\r\n' >"$work/history"
cp "$work/history" "$folder/data/data_ssq.txt"
printf 'made by the program' >"$work/made"
cp "$work/made" "$folder/data/fnc.db"
cp "$work/made" "$folder/TEMP.RND"
printf '9.9.9\r\n' >"$folder/data/ver.txt"
rm "$folder/MATRIX/lib.gif"
assemble
same "built again: the user's history is kept" "$work/history" "$folder/data/data_ssq.txt"
same "built again: a database the program made is kept" "$work/made" "$folder/data/fnc.db"
same "built again: a ticket file the program made is kept" "$work/made" "$folder/TEMP.RND"
same "built again: a changed shipped file is as shipped" "$shipped/data/ver.txt" "$folder/data/ver.txt"
same "built again: a removed shipped file is back" "$shipped/MATRIX/lib.gif" "$folder/MATRIX/lib.gif"

rm "$folder/data/data_ssq.txt"
assemble
same "built again without a history: the sample" "$shipped/data/data_ssq.txt" "$folder/data/data_ssq.txt"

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

if ((failures)); then exit 1; fi
echo "program folder: a rebuild keeps the user's history"
