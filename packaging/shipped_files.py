#!/usr/bin/env python3
"""The files a release ships, but the user's (packaging/user_files.txt), one path a line, sorted:

  shipped_files.py folder <release folder> <user files list>   the files in the folder
  shipped_files.py zip <zip> <user files list>                 the files in the zip's one folder
  shipped_files.py built-in <program>                          the list built into a program

scripts/windows writes the first into the list the build makes into the programs' table
(cmake/shipped_files.cmake) and checks that the other two say the same. Paths are relative to the
program folder, "/" between names, sorted by their UTF-8 bytes.
"""
import os
import sys
import zipfile

# The mark before the list in a program (cmake/shipped_files.cmake).
MARK = b"\x01xylp shipped files\n"


def users(path):
    with open(path, encoding="utf-8") as f:
        return {line.rstrip("\n") for line in f if line.strip()}


def shown(paths, user_files):
    return sorted((p for p in paths if p not in user_files), key=lambda p: p.encode("utf-8"))


def in_folder(folder):
    for top, _, files in os.walk(folder):
        for name in files:
            yield os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")


def in_zip(path):
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            if not name.endswith("/"):
                yield name.split("/", 1)[1]  # below the zip's one folder


def built_in(program):
    with open(program, "rb") as f:
        data = f.read()
    start = data.find(MARK)
    if start < 0 or data.find(MARK, start + 1) >= 0:
        sys.exit(f"{program}: no list of shipped files, or more than one")
    start += len(MARK)
    return data[start:data.index(b"\0", start)].decode("utf-8").splitlines()


def main(argv):
    if len(argv) == 4 and argv[1] == "folder":
        paths = shown(in_folder(argv[2]), users(argv[3]))
    elif len(argv) == 4 and argv[1] == "zip":
        paths = shown(in_zip(argv[2]), users(argv[3]))
    elif len(argv) == 3 and argv[1] == "built-in":
        paths = built_in(argv[2])
    else:
        sys.exit(__doc__)
    sys.stdout.buffer.write("".join(p + "\n" for p in paths).encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv)
