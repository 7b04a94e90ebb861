#!/usr/bin/env python3
"""Gives programs of the Windows release another version, as the next release's would carry: in
each PE file's version resource the fixed file and product versions and the FileVersion and
ProductVersion texts go from one version to the other, in place (both texts of one length).

    next_version.py <from a.b.c> <to a.b.c> <PE file>...

The upgrade test makes version N+1 of the release from version N so, without a second build."""
import struct
import sys


def numbers(version):
    parts = [int(p) for p in version.split(".")]
    if len(parts) != 3:
        sys.exit("next_version.py: a version is a.b.c: " + version)
    return (parts[0] << 16 | parts[1], parts[2] << 16)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    if len(old) != len(new):
        sys.exit("next_version.py: the two versions must be texts of one length")
    old_text, new_text = (old + "\0").encode("utf-16-le"), (new + "\0").encode("utf-16-le")
    for path in sys.argv[3:]:
        with open(path, "rb") as f:
            data = bytearray(f.read())
        # VS_VERSIONINFO: its length, value length and type (a word each), then its key.
        key = data.find("VS_VERSION_INFO\0".encode("utf-16-le"))
        if key < 6 or data.find("VS_VERSION_INFO\0".encode("utf-16-le"), key + 1) != -1:
            sys.exit(f"next_version.py: {path} holds no one version resource")
        start = key - 6
        end = start + struct.unpack_from("<H", data, start)[0]
        fixed = data.find(b"\xbd\x04\xef\xfe", start, end)  # VS_FIXEDFILEINFO's signature
        if fixed < 0:
            sys.exit(f"next_version.py: {path}: no fixed version")
        # signature, structure version, file version (high, low), product version (high, low)
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, fixed + 8)
        if (file_ms, file_ls) != numbers(old) or (product_ms, product_ls) != numbers(old):
            sys.exit(f"next_version.py: {path} is not version {old}")
        struct.pack_into("<4I", data, fixed + 8, *numbers(new), *numbers(new))
        block = bytes(data[start:end])
        if block.count(old_text) != 2:
            sys.exit(f"next_version.py: {path}: not two version texts {old}")
        data[start:end] = block.replace(old_text, new_text)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
