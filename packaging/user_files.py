#!/usr/bin/env python3
"""The user's files among the shipped ones: the one reader of user_files.txt (beside this script).

    user_files.py <list> <shipped tree>

prints the paths the list names, one a line in UTF-8, after checking each against the shipped tree;
a path that is not a file there ends it with an error naming the path. The build runs it when it is
configured (cmake/user_files.cmake), so a mistyped path fails the build, and hands what it printed
to the program folder's assembly and to the tests; make_msi.py reads the list through listed()."""
import os
import sys

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "user_files.txt")


class ListError(Exception):
    pass


def listed(tree, list_path=LIST):
    """The paths the list names (relative to the program folder, "/" between folders), each a file
    in tree. The list is UTF-8: one path a line, "#" starts a comment line, blank lines are left
    out. Raises ListError naming the first path that is not a plain relative path or not a file in
    tree."""
    with open(list_path, encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    paths = [line for line in lines if line and not line.startswith("#")]
    for path in paths:
        parts = path.split("/")
        if path.startswith("/") or "\\" in path or '"' in path or ":" in path or ";" in path or any(p in ("", ".", "..") for p in parts):
            raise ListError(f"{list_path}: {path} is not a path relative to the program folder")
        if not os.path.isfile(os.path.join(tree, *parts)):
            raise ListError(f"{list_path}: {path} is not a file of {tree}")
    return paths


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: user_files.py <list> <shipped tree>")
    try:
        paths = listed(sys.argv[2], sys.argv[1])
    except (ListError, OSError, UnicodeDecodeError) as e:
        sys.exit(f"user_files.py: {e}")
    sys.stdout.buffer.write("".join(p + "\n" for p in paths).encode("utf-8"))
