#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds language files from real translations shipped by Debian packages.

Reads the compiled message catalogues (.mo) of a few packages that every Debian system
has (apt, bash, coreutils, dpkg, findutils, grep, diffutils) for four languages and
writes one language file per language in its ANSI code page, lines ended by CR LF:

    [DICTIONARY_MAINID]
    MAINID=<main id>
    [<message id, control characters escaped as \\n, \\t, \\xHH>]
    1=<translation, its line breaks as CR LF>

Beside them, for each language, the texts that the file must give back when it is read
under a system of that code page, and a summary of what could not be written and why.
The output depends only on the catalogues: the same input gives the same bytes.

    python3 tools/corpus/make_language_corpus.py --out build/corpus [--locale-dir DIR]

Output folder:
    lang/<name>.ini          the language files (a folder the dictionary can scan)
    expected/<name>.txt      UTF-8: code NUL text NUL ... for every text written
    summary.txt              counts per language
"""

import argparse
import os
import struct
import sys

CATALOGUES = ["apt", "bash", "coreutils", "diffutils", "dpkg", "findutils", "grep"]

# (catalogue folder, file name, main id, Windows code page, Python codec)
LANGUAGES = [
    ("zh_CN", "chinese", 2052, 936, "cp936"),
    ("ja", "japanese", 1041, 932, "cp932"),
    ("ru", "russian", 1049, 1251, "cp1251"),
    ("de", "german", 1031, 1252, "cp1252"),
]

MAIN_ID_SECTION = "DICTIONARY_MAINID"


def read_mo(path):
    """Yields (message id, translation) as bytes, in catalogue order."""
    with open(path, "rb") as f:
        data = f.read()
    magic = struct.unpack("<I", data[:4])[0]
    if magic == 0x950412DE:
        order = "<"
    elif magic == 0xDE120495:
        order = ">"
    else:
        raise ValueError(f"{path}: not a message catalogue")
    count, originals, translations = struct.unpack(order + "3I", data[8:20])
    for i in range(count):
        olen, ooff = struct.unpack(order + "2I", data[originals + 8 * i:originals + 8 * i + 8])
        tlen, toff = struct.unpack(order + "2I", data[translations + 8 * i:translations + 8 * i + 8])
        yield data[ooff:ooff + olen], data[toff:toff + tlen]


def catalogue_charset(entries):
    for msgid, msgstr in entries:
        if msgid == b"":
            for line in msgstr.decode("ascii", "replace").splitlines():
                if line.lower().startswith("content-type:") and "charset=" in line:
                    return line.split("charset=", 1)[1].strip()
    return "utf-8"


def is_control(ch):
    return ord(ch) < 0x20 or ord(ch) == 0x7F


def one_line_code(msgid):
    """A message id as a code of one line: control characters (line breaks, tabs, the
    context separator) written as escapes."""
    out = []
    for ch in msgid:
        if ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif is_control(ch):
            out.append("\\x%02x" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


# What the reader removes around a text (iswspace).
def trim(text):
    return text.strip(" \t\r\n\v\f\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006"
                      "\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000")


def encode_exactly(text, codec):
    """The text in the code page; UnicodeEncodeError when the code page cannot hold it,
    including characters that the codec only maps one way (U+301C to 0x8160 in cp932,
    which reads back as U+FF5E)."""
    encoded = text.encode(codec)
    if encoded.decode(codec) != text:
        raise UnicodeEncodeError(codec, text, 0, len(text), "does not read back")
    return encoded


def format_problem(lines_bytes):
    """Why the encoded lines of a text cannot be held by a language file, or None."""
    for i, line in enumerate(lines_bytes):
        if i < len(lines_bytes) - 1 and line.endswith(b"]"):
            return "a line ends with ] (the reader cuts the text there)"
        if i > 0 and line.startswith(b"["):
            return "a line begins with [ (the reader takes it for a header)"
    return None


def build_language(locale_dir, folder, codec):
    """Returns (entries [(code, text, expected)], counts)."""
    counts = {
        "messages": 0, "written": 0, "reserved_code": 0, "code_page_cannot_hold_code": 0,
        "code_page_cannot_hold_text": 0, "format_cannot_hold_text": 0, "duplicate_code": 0,
        "trimmed": 0, "multi_line": 0, "non_ascii": 0,
    }
    seen = set()
    entries = []
    for name in CATALOGUES:
        path = os.path.join(locale_dir, folder, "LC_MESSAGES", name + ".mo")
        if not os.path.isfile(path):
            raise FileNotFoundError(path)
        raw = list(read_mo(path))
        charset = catalogue_charset(raw)
        for msgid, msgstr in raw:
            if msgid == b"":
                continue
            counts["messages"] += 1
            # Plural forms: the singular id, the first form.
            code = one_line_code(msgid.split(b"\0")[0].decode(charset))
            text = msgstr.split(b"\0")[0].decode(charset)
            if code.upper() == MAIN_ID_SECTION:
                counts["reserved_code"] += 1
                continue
            try:
                code_bytes = encode_exactly(code, codec)
            except UnicodeEncodeError:
                counts["code_page_cannot_hold_code"] += 1
                continue
            if code in seen:
                counts["duplicate_code"] += 1
                continue
            if any(is_control(c) and c not in "\n\t" for c in text):
                counts["format_cannot_hold_text"] += 1
                continue
            try:
                lines = [encode_exactly(line, codec) for line in text.split("\n")]
            except UnicodeEncodeError:
                counts["code_page_cannot_hold_text"] += 1
                continue
            if format_problem(lines):
                counts["format_cannot_hold_text"] += 1
                continue
            seen.add(code)
            expected = trim(text.replace("\n", "\r\n"))
            if expected != text.replace("\n", "\r\n"):
                counts["trimmed"] += 1
            if len(lines) > 1:
                counts["multi_line"] += 1
            if any(ord(c) > 0x7F for c in expected):
                counts["non_ascii"] += 1
            entries.append((code_bytes, b"\r\n".join(lines), code, expected))
            counts["written"] += 1
    return entries, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--locale-dir", default="/usr/share/locale")
    args = parser.parse_args()

    lang_dir = os.path.join(args.out, "lang")
    expected_dir = os.path.join(args.out, "expected")
    os.makedirs(lang_dir, exist_ok=True)
    os.makedirs(expected_dir, exist_ok=True)

    summary = []
    for folder, name, main_id, code_page, codec in LANGUAGES:
        entries, counts = build_language(args.locale_dir, folder, codec)
        body = bytearray()
        body += f"[{MAIN_ID_SECTION}]\r\nMAINID={main_id}\r\n".encode("ascii")
        expected = bytearray()
        for code_bytes, text_bytes, code, text in entries:
            body += b"[" + code_bytes + b"]\r\n1=" + text_bytes + b"\r\n"
            expected += code.encode("utf-8") + b"\0" + text.encode("utf-8") + b"\0"
        with open(os.path.join(lang_dir, name + ".ini"), "wb") as f:
            f.write(body)
        with open(os.path.join(expected_dir, name + ".txt"), "wb") as f:
            f.write(expected)
        fields = " ".join(f"{k}={v}" for k, v in counts.items())
        summary.append(f"{name} mainid={main_id} codepage={code_page} bytes={len(body)} {fields}")

    with open(os.path.join(args.out, "summary.txt"), "w", encoding="ascii") as f:
        f.write("\n".join(summary) + "\n")
    print("\n".join(summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
