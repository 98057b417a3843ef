#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks (or adds) the licence identifier line at the top of every source file.

Every file we compile, run or configure from starts with one line naming its licence:

    // SPDX-License-Identifier: MIT        (C, C++, resource scripts, their templates)
    # SPDX-License-Identifier: MIT         (shell, Python, CMake, Doxyfile)

The line comes first, after a "#!" line where there is one and after a UTF-8 byte order
mark where there is one. Data files (language files, bitmaps, pictures, JSON, Markdown,
text fixtures) carry no comment syntax of their own and are left alone.

Usage: spdx.py <source root>          lists every file without the line; exit 1 if any
       spdx.py --fix <source root>    adds the line where it is missing
"""
import os
import sys

LINE = "SPDX-License-Identifier: MIT"
SLASHES = (".cpp", ".h", ".c", ".rc", ".rci", ".h.in", ".rc.in")
HASHES = (".sh", ".py", ".cmake", ".cmake.in", "Doxyfile.in")
SKIPPED_FOLDERS = {".git", "node_modules"}


def comment_of(name):
    if name == "CMakeLists.txt" or name.endswith(HASHES):
        return "# "
    if name.endswith(SLASHES):
        return "// "
    return None


def source_files(root):
    for folder, subfolders, names in os.walk(root):
        # Build trees (build/, build64/, ...) and tool folders hold generated files.
        subfolders[:] = sorted(s for s in subfolders
                               if s not in SKIPPED_FOLDERS and not s.startswith("build"))
        for name in sorted(names):
            comment = comment_of(name)
            if comment:
                yield os.path.join(folder, name), comment


def split_head(data):
    """The bytes that must stay before the identifier line (BOM, "#!" line), and the rest."""
    head = b""
    if data.startswith(b"\xef\xbb\xbf"):
        head, data = data[:3], data[3:]
    if data.startswith(b"#!"):
        end = data.find(b"\n")
        end = len(data) if end < 0 else end + 1
        head, data = head + data[:end], data[end:]
    return head, data


def has_line(data, comment):
    _, rest = split_head(data)
    first = rest.split(b"\n", 1)[0].rstrip(b"\r")
    return first == (comment + LINE).encode()


def main(argv):
    fix = "--fix" in argv
    roots = [a for a in argv if a != "--fix"]
    if len(roots) != 1:
        sys.stderr.write(__doc__)
        return 2
    missing = []
    for path, comment in source_files(roots[0]):
        with open(path, "rb") as f:
            data = f.read()
        if has_line(data, comment):
            continue
        if fix:
            head, rest = split_head(data)
            newline = b"\r\n" if b"\r\n" in data else b"\n"
            with open(path, "wb") as f:
                f.write(head + (comment + LINE).encode() + newline + rest)
        else:
            missing.append(os.path.relpath(path, roots[0]))
    for path in missing:
        print("no licence line:", path)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
