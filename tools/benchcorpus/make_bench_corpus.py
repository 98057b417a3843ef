#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the benchmark's language files: the real-translation corpus (tools/corpus),
scaled up to CODES text codes in each of its four languages (about 20 MB for 50,000).

    make_bench_corpus.py OUT_FOLDER [--codes 50000] [--locale-dir DIR]

The texts are real translations: the messages that Debian's packages ship translated
into Chinese, Japanese, Russian and German, read by tools/corpus/make_language_corpus.py
with the same filters (every text fits its language's ANSI code page and the file
format). Only the messages translated into all four languages are used, so every file
holds the same codes with the same message in its own language, as a host's translations
do. They repeat in order until CODES codes are written; the codes are the short
identifiers hosts use (IDS_<area>_<number>), not the message ids.

Each file is written in its language's own code page (936, 932, 1251, 1252), CR LF line
ends, a [DICTIONARY_MAINID] section with the language's MAINID, then [code] and 1=text
per code. A process reads all of them in its one ANSI code page, as a host does with a
folder of languages. The same catalogues always give the same bytes.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus"))
import make_language_corpus as real  # noqa: E402

AREAS = ["MAIN", "OPTIONS", "CLEANER", "REGISTRY", "SERVICES", "DISK", "BACKUP", "ABOUT",
         "STARTUP", "UPDATE", "SETTINGS", "TOOLS", "REPORT", "PLUGIN", "WIZARD", "TRAY"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("--codes", type=int, default=50000)
    parser.add_argument("--locale-dir", default="/usr/share/locale")
    args = parser.parse_args()

    # Per language: message id -> encoded text, in catalogue order.
    languages = []
    for folder, name, main_id, _code_page, codec in real.LANGUAGES:
        entries, _counts = real.build_language(args.locale_dir, folder, codec)
        languages.append((name, main_id, {code: text_bytes for _cb, text_bytes, code, _x in entries}))
    first = languages[0][2]
    common = [code for code in first if all(code in texts for _n, _m, texts in languages)]
    if not common:
        raise SystemExit("no message is translated into every language")

    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, main_id, texts in languages:
        body = bytearray(b"[%s]\r\nMAINID=%d\r\n" % (real.MAIN_ID_SECTION.encode("ascii"), main_id))
        for i in range(args.codes):
            code = "IDS_%s_%05d" % (AREAS[i % len(AREAS)], i)
            body += b"[" + code.encode("ascii") + b"]\r\n1=" + texts[common[i % len(common)]] + b"\r\n"
        with open(os.path.join(args.out, name + ".ini"), "wb") as f:
            f.write(body)
        total += len(body)
    print("%d languages x %d codes (%d real messages), %.1f MB, in %s"
          % (len(languages), args.codes, len(common), total / 1048576, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
