#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Compares the version texts that TQBase reads from Wine's own system files with what
an independent reader (pefile) finds in the same files.

    compare_version_texts.py --runner wine-run.sh --dumper tq_version_dump.exe --folder DIR

For each file the expected text is found as the library's rule says: the string table of
the first entry of the translation table (language 0 and code page 0 when there is none),
the text under that name or nothing, then ',' -> '.' and ' ' -> '0'. Files with more than
one version resource (one per language) are left out: which of them the platform picks
follows the user's language, which is not what this compares.
"""
import argparse
import os
import subprocess
import sys

import pefile

CANDIDATES = [
    "user32.dll", "shell32.dll", "comctl32.dll", "version.dll", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "wininet.dll", "msi.dll", "gdi32.dll", "advapi32.dll", "crypt32.dll",
    "riched20.dll", "msxml3.dll", "regedit.exe", "explorer.exe",
    # No version resource at all.
    "winmm.dll", "cmd.exe", "wineboot.exe",
]
NAMES = ["FileDescription", "FileVersion", "CompanyName", "ProductName", "ProductVersion",
         "InternalName", "OriginalFilename", "LegalCopyright"]


def version_resources(pe):
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return 0
    count = 0
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == pefile.RESOURCE_TYPE["RT_VERSION"]:
            for name in entry.directory.entries:
                count += len(name.directory.entries)
    return count


def expected_texts(path):
    """{name: value or None}, or None when the file has more than one version resource."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    resources = version_resources(pe)
    if resources > 1:
        return None
    texts = {name: None for name in NAMES}
    if resources == 0:
        return texts
    translations = []
    tables = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"VarFileInfo":
            for var in info.Var:
                if b"Translation" in var.entry:
                    words = var.entry[b"Translation"].split()
                    translations.append((int(words[0], 16), int(words[1], 16)))
        elif info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode("ascii").lower()] = table.entries
    language, code_page = translations[0] if translations else (0, 0)
    block = "%04x%04x" % (language, code_page)
    entries = tables.get(block, {})
    for name in NAMES:
        value = entries.get(name.encode("ascii"))
        if value is not None:
            texts[name] = value.decode("utf-8").replace(",", ".").replace(" ", "0")
    return texts


def escaped(value):
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def library_texts(runner, dumper, windows_paths):
    out = subprocess.run([runner, dumper] + windows_paths, check=True, stdout=subprocess.PIPE).stdout
    result = {}
    current = None
    for line in out.decode("utf-8").splitlines():
        if line.startswith("== "):
            current = result.setdefault(line[3:], {})
        elif current is not None and line:
            name, found, value = line.split("\t", 2)
            current[name] = value if found == "1" else None
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", required=True)
    parser.add_argument("--dumper", required=True)
    parser.add_argument("--folder", required=True)
    args = parser.parse_args()

    expected = {}
    for name in CANDIDATES:
        path = os.path.join(args.folder, name)
        if not os.path.isfile(path):
            continue
        texts = expected_texts(path)
        if texts is not None:
            expected["Z:" + os.path.abspath(path).replace("/", "\\")] = texts

    actual = library_texts(args.runner, args.dumper, list(expected))
    failures = 0
    with_texts = 0
    for path, texts in expected.items():
        got = actual.get(path, {})
        if any(value is not None for value in texts.values()):
            with_texts += 1
        for name in NAMES:
            want = None if texts[name] is None else escaped(texts[name])
            if got.get(name, "<missing line>") != want:
                failures += 1
                print("MISMATCH %s %s: library %r, pefile %r" % (path, name, got.get(name, "<missing line>"), want))
        print("%s: %s" % (os.path.basename(path.replace("\\", "/")),
                          ", ".join("%s=%s" % (n, texts[n]) for n in NAMES[:3])))
    print("compared %d files (%d with version texts), %d texts each: %d mismatches"
          % (len(expected), with_texts, len(NAMES), failures))
    if with_texts < 8:
        print("too few files with version texts to compare")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
