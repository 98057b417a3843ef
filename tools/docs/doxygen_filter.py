#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Doxygen's input filter for the library's headers (Doxyfile: INPUT_FILTER).

The headers document each declaration with plain // comments right above it, as the
rest of the code does. This filter hands Doxygen the same file with those comments
marked as documentation, line for line (so warnings name the right lines):

* the file's opening comment block becomes the file's documentation (\\file);
* a comment block directly above a declaration or a #define (no blank line between)
  documents it;
* a comment after a member on its own line (an enum value, a field) documents it;
* every other comment (section notes, blocks before #include) stays a plain comment;
* the licence identifier line at the top stays a plain comment, so the block below it
  is still the file's documentation.

Characters that Doxygen reads as commands or markup inside documentation (\\ @ < > & #
and, at the start of a word, %) are escaped, so paths such as HKCU\\Software and texts
such as <name> read as written; double quotes are written as &quot;.

Usage: doxygen_filter.py <header>   (writes the filtered text to standard output)
"""
import os
import re
import sys

COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
LICENCE = re.compile(r"^//\s*SPDX-License-Identifier:")
TRAILING = re.compile(r"^(?P<code>[^\"'/]*?[;,{}]\s*)//(?!/)\s?(?P<text>.*)$")
SPECIAL = re.compile(r"([\\@<>&#])")


CODE_SPAN = re.compile(r"`[^`]*`")


def escape(text):
    # Code spans stay as they are; the rest is escaped.
    out = []
    last = 0
    for span in CODE_SPAN.finditer(text):
        out.append(escape_plain(text[last:span.start()]))
        out.append(span.group(0))
        last = span.end()
    out.append(escape_plain(text[last:]))
    return "".join(out)


def escape_plain(text):
    text = SPECIAL.sub(r"\\\1", text)
    # Doxygen would show a quoted text as it stands, escapes included, and would read \"
    # as a quote that does not end it: quotes are written as the entity instead.
    text = text.replace('"', "&quot;")
    # % before a word keeps Doxygen from linking the word; a literal one is %%.
    return re.sub(r"%(?=\w)", "%%", text)


def declarations_end(lines, start):
    """The last line of a run of two or more declarations from `start` (up to the first
    blank or comment line), or None when the run holds one declaration or less."""
    ends = []
    k = start
    while k < len(lines) and lines[k].strip() and not COMMENT.match(lines[k]):
        text = lines[k].strip()
        if text.startswith("}"):
            break  # the end of the enclosing class
        if text.startswith("#define") or text.endswith(";"):
            ends.append(k)
        elif text.startswith("#") or text.endswith("{"):
            return None  # a class or a preprocessor block, not a run of declarations
        k += 1
    return ends[-1] if len(ends) >= 2 else None


def filter_lines(lines, name):
    out = list(lines)
    n = len(lines)
    i = 0
    opening = True  # still inside the file's opening comment block
    while i < n:
        if opening and LICENCE.match(lines[i]):
            i += 1
            continue
        match = COMMENT.match(lines[i])
        if not match:
            if lines[i].strip():
                opening = False
            trailing = TRAILING.match(lines[i])
            if trailing and not lines[i].lstrip().startswith("#"):
                out[i] = trailing.group("code") + "///< " + escape(trailing.group("text"))
            i += 1
            continue
        # A block of whole-line comments: lines i .. j-1.
        j = i
        while j < n and COMMENT.match(lines[j]):
            j += 1
        following = lines[j] if j < n else ""
        if opening:
            # One block naming the file, so that the text describes the file rather than
            # its first declaration.
            out[i] = "/** \\file " + name + " " + escape(match.group(2))
            for k in range(i + 1, j):
                m = COMMENT.match(lines[k])
                out[k] = escape(m.group(2))
            out[j - 1] += " */"
            opening = False
        elif following.strip() and (not following.lstrip().startswith("#")
                                    or following.lstrip().startswith("#define")):
            for k in range(i, j):
                m = COMMENT.match(lines[k])
                out[k] = m.group(1) + "/// " + escape(m.group(2))
            group_end = declarations_end(lines, j)
            if group_end is not None:
                # One comment above several declarations documents each of them: a member
                # group whose documentation Doxygen hands to every member
                # (DISTRIBUTE_GROUP_DOC).
                out[j] = "/**@{*/ " + out[j]
                out[group_end] = out[group_end] + " /**@}*/"
        i = j
    return out


def main():
    with open(sys.argv[1], encoding="utf-8", errors="surrogateescape") as source:
        lines = source.read().split("\n")
    sys.stdout.write("\n".join(filter_lines(lines, os.path.basename(sys.argv[1]))))


if __name__ == "__main__":
    main()
