#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draw the skin bitmaps of TQBase's skinned message box.

The message box frame is assembled at run time from eight pieces:

    7009 (102x31) | 7008 (7x31, stretched horizontally) | 7007 (7x31)
    7014 (4x10, stretched vertically)   body   7013 (4x11, stretched vertically)
    7012 (7x23)   | 7011 (7x23, stretched horizontally) | 7010 (16x23)

The body between the pieces is filled by the program with BODY.  Magenta
pixels in the corner pieces are transparent; they coincide with the notches
that the window region cuts out of each corner.

Every piece is written as an uncompressed 24-bit bottom-up BMP
(BITMAPINFOHEADER, BI_RGB, rows padded to four bytes) named skin_NNNN.bmp.
The output depends on nothing but this file, so running it twice gives
byte-identical files.

    python3 tools/skin/make_skin_bitmaps.py            # write, then verify
    python3 tools/skin/make_skin_bitmaps.py --check    # verify existing files
    python3 tools/skin/make_skin_bitmaps.py --out DIR  # write somewhere else
"""

import argparse
import os
import struct
import sys

# --------------------------------------------------------------------------
# Palette
# --------------------------------------------------------------------------

OUTLINE = (59, 90, 130)      # one-pixel border around the whole box
EDGE_MID = (177, 200, 231)   # side edge, second column from the outside
EDGE_LIGHT = (199, 218, 243)  # side edge, third column from the outside
WHITE = (255, 255, 255)
SEPARATOR = (86, 125, 176)   # line between the body and the bottom band
BODY = (215, 231, 251)       # filled by the program; never drawn here
MAGENTA = (255, 0, 255)      # transparent key colour
TITLE_TEXT = (33, 61, 99)    # application name in the title band

TOP_BAND_FROM = (227, 239, 255)   # first gradient row under the outline
TOP_BAND_TO = (175, 210, 255)     # last gradient row above the white line
BOTTOM_BAND_FROM = (227, 239, 255)
BOTTOM_BAND_TO = (175, 210, 255)

TOP_HEIGHT = 31
BOTTOM_HEIGHT = 23

# Side edge columns from the outside in.  The right edge is the mirror image.
SIDE_COLUMNS = (OUTLINE, EDGE_MID, EDGE_LIGHT, WHITE)

# Rounded corners, as offsets (dx, dy) counted inward from the corner pixel:
# dx runs along the row away from the vertical edge, dy along the column
# away from the horizontal edge.  CORNER_OUTSIDE is transparent (and matches
# the window region's notch); CORNER_CURVE is where the outline bends.
CORNER_OUTSIDE = frozenset(
    [(0, 0), (1, 0), (2, 0), (3, 0), (4, 0),
     (0, 1), (1, 1),
     (0, 2),
     (0, 3),
     (0, 4)])
CORNER_CURVE = frozenset(
    [(2, 1), (3, 1), (4, 1),
     (1, 2), (1, 3), (1, 4)])

OUTPUT_NAME = "skin_{}.bmp"


# --------------------------------------------------------------------------
# A minimal RGB canvas
# --------------------------------------------------------------------------

class Canvas:
    """A width x height grid of (r, g, b) tuples; row 0 is the top row."""

    def __init__(self, width, height, fill=BODY):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.rows[y][x]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def fill_row(self, y, colour, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        for x in range(x0, x1):
            self.rows[y][x] = colour

    def fill_column(self, x, colour, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for y in range(y0, y1):
            self.rows[y][x] = colour

    def fill_rect(self, x0, y0, w, h, colour):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.set(x, y, colour)


def lerp_colour(a, b, i, n):
    """Colour i of n evenly spaced steps from a to b (both ends included).

    Integer arithmetic with round-half-up keeps the result identical on
    every platform.
    """
    if n <= 1:
        return a
    d = n - 1
    return tuple((ca * (d - i) + cb * i + d // 2) // d for ca, cb in zip(a, b))


def gradient(a, b, n):
    return [lerp_colour(a, b, i, n) for i in range(n)]


# --------------------------------------------------------------------------
# Bands and edges
# --------------------------------------------------------------------------

def top_band_rows():
    """Colours of the 31 rows of the title band, top to bottom."""
    return [OUTLINE] + gradient(TOP_BAND_FROM, TOP_BAND_TO, TOP_HEIGHT - 2) + [WHITE]


def bottom_band_rows():
    """Colours of the 23 rows of the bottom band, top to bottom."""
    return ([SEPARATOR, WHITE]
            + gradient(BOTTOM_BAND_FROM, BOTTOM_BAND_TO, BOTTOM_HEIGHT - 3)
            + [OUTLINE])


def paint_band(canvas, rows):
    for y, colour in enumerate(rows):
        canvas.fill_row(y, colour)


def paint_outer_column(canvas, side):
    """Outline the box's outer side through the whole height of a piece."""
    x = 0 if side == "left" else canvas.width - 1
    canvas.fill_column(x, OUTLINE)


def paint_side_edge_row(canvas, y, side):
    """Continue the side edge's outer columns into row y of a band piece.

    Where a band meets the body, the side edge's outline and its two blue
    columns run on to the band's gradient, so the vertical edge piece joins
    the corner piece without a step.  The innermost (white) column is left
    to the band row itself: white under the title band, separator above the
    bottom band.
    """
    for i, colour in enumerate(SIDE_COLUMNS[:3]):
        x = i if side == "left" else canvas.width - 1 - i
        canvas.set(x, y, colour)


def round_corner(canvas, corner):
    """Cut the rounded corner into one corner of a piece.

    corner is one of "tl", "tr", "bl", "br".
    """
    left = corner[1] == "l"
    top = corner[0] == "t"

    def at(dx, dy):
        x = dx if left else canvas.width - 1 - dx
        y = dy if top else canvas.height - 1 - dy
        return x, y

    for dx, dy in CORNER_OUTSIDE:
        canvas.set(*at(dx, dy), MAGENTA)
    for dx, dy in CORNER_CURVE:
        canvas.set(*at(dx, dy), OUTLINE)


def side_edge(width, height, side):
    canvas = Canvas(width, height)
    columns = SIDE_COLUMNS if side == "left" else tuple(reversed(SIDE_COLUMNS))
    for x, colour in enumerate(columns):
        canvas.fill_column(x, colour)
    return canvas


# --------------------------------------------------------------------------
# Title: logo and a small pixel font
# --------------------------------------------------------------------------

# Glyphs for the application name.  '#' is ink.  Every glyph has the same
# number of rows: 9 rows of cap height (the baseline is the last of them)
# followed by 2 rows for descenders.  Lower-case letters leave the top
# three rows empty.  Only the letters the title needs are defined.
GLYPHS = {
    "T": [
        "########",
        "########",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "...##...",
        "........",
        "........",
    ],
    "Q": [
        "..####..",
        ".##..##.",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        ".##..##.",
        "..####..",
        "....##..",
        ".....###",
    ],
    "B": [
        "######.",
        "##...##",
        "##...##",
        "##...##",
        "######.",
        "##...##",
        "##...##",
        "##...##",
        "######.",
        ".......",
        ".......",
    ],
    "a": [
        "......",
        "......",
        "......",
        ".####.",
        "....##",
        ".#####",
        "##..##",
        "##..##",
        ".#####",
        "......",
        "......",
    ],
    "s": [
        ".....",
        ".....",
        ".....",
        ".####",
        "##...",
        "###..",
        "..###",
        "...##",
        "####.",
        ".....",
        ".....",
    ],
    "e": [
        "......",
        "......",
        "......",
        ".####.",
        "##..##",
        "######",
        "##....",
        "##...#",
        ".####.",
        "......",
        "......",
    ],
}
GLYPH_SPACING = 1
APP_NAME = "TQBase"


def text_width(text):
    return sum(len(GLYPHS[c][0]) for c in text) + GLYPH_SPACING * (len(text) - 1)


def draw_text(canvas, x, y, text, colour):
    """Draw text with the top of its capitals at row y; returns the end x."""
    for ch in text:
        glyph = GLYPHS[ch]
        for gy, line in enumerate(glyph):
            for gx, cell in enumerate(line):
                if cell == "#":
                    canvas.set(x + gx, y + gy, colour)
        x += len(glyph[0]) + GLYPH_SPACING
    return x - GLYPH_SPACING


# The logo: a rounded square in the outline colour carrying a white mark.
# '#' is the square, 'o' the mark, '.' leaves the band showing through.
LOGO = [
    "..###########..",
    ".#############.",
    "###############",
    "#######o#######",
    "######ooo######",
    "#####ooooo#####",
    "####ooo#ooo####",
    "###ooo###ooo###",
    "####ooo#ooo####",
    "#####ooooo#####",
    "######ooo######",
    "#######o#######",
    "###############",
    ".#############.",
    "..###########..",
]


def draw_logo(canvas, x, y):
    for ly, line in enumerate(LOGO):
        for lx, cell in enumerate(line):
            if cell == "#":
                canvas.set(x + lx, y + ly, OUTLINE)
            elif cell == "o":
                canvas.set(x + lx, y + ly, WHITE)


# --------------------------------------------------------------------------
# The pieces
# --------------------------------------------------------------------------

def piece_top_left():
    c = Canvas(102, TOP_HEIGHT)
    paint_band(c, top_band_rows())
    paint_outer_column(c, "left")
    paint_side_edge_row(c, TOP_HEIGHT - 1, "left")

    # The gradient rows are 1 .. TOP_HEIGHT-2; centre the logo on them.
    band_top, band_rows = 1, TOP_HEIGHT - 2
    logo_size = len(LOGO)
    logo_x = 7
    logo_y = band_top + (band_rows - logo_size) // 2
    draw_logo(c, logo_x, logo_y)

    # Capitals are 9 rows tall; centre them on the logo.
    cap_height = 9
    text_x = logo_x + logo_size + 6
    text_y = logo_y + (logo_size - cap_height) // 2
    draw_text(c, text_x, text_y, APP_NAME, TITLE_TEXT)

    round_corner(c, "tl")
    return c


def piece_top_edge():
    c = Canvas(7, TOP_HEIGHT)
    paint_band(c, top_band_rows())
    return c


def piece_top_right():
    c = Canvas(7, TOP_HEIGHT)
    paint_band(c, top_band_rows())
    paint_outer_column(c, "right")
    paint_side_edge_row(c, TOP_HEIGHT - 1, "right")
    round_corner(c, "tr")
    return c


def piece_left_edge():
    return side_edge(4, 10, "left")


def piece_right_edge():
    return side_edge(4, 11, "right")


def piece_bottom_left():
    c = Canvas(7, BOTTOM_HEIGHT)
    paint_band(c, bottom_band_rows())
    paint_outer_column(c, "left")
    paint_side_edge_row(c, 0, "left")
    round_corner(c, "bl")
    return c


def piece_bottom_edge():
    c = Canvas(7, BOTTOM_HEIGHT)
    paint_band(c, bottom_band_rows())
    return c


# Grip dots as (column, row) of each dot's top-left pixel.  Three rows of
# 1, 2 and 3 dots make a triangle whose right angle points at the corner.
GRIP_PITCH = 3
GRIP_RIGHT = 10    # column of the rightmost dots
GRIP_BOTTOM = 17   # row of the lowest dots


def grip_dots():
    dots = []
    for row in range(3):            # 0 = lowest row of dots
        for col in range(3 - row):  # 0 = rightmost dot of the row
            dots.append((GRIP_RIGHT - GRIP_PITCH * col,
                         GRIP_BOTTOM - GRIP_PITCH * row))
    return dots


def piece_bottom_right():
    c = Canvas(16, BOTTOM_HEIGHT)
    paint_band(c, bottom_band_rows())
    paint_outer_column(c, "right")
    paint_side_edge_row(c, 0, "right")
    # Each dot: one pixel in the outline colour with a white highlight
    # diagonally below and to its right, which reads as a small stud.
    for x, y in grip_dots():
        c.set(x, y, OUTLINE)
        c.set(x + 1, y + 1, WHITE)
    round_corner(c, "br")
    return c


# Resource number -> (builder, expected size, corner or None, stretch axis).
PIECES = {
    7007: (piece_top_right, (7, 31), "tr", None),
    7008: (piece_top_edge, (7, 31), None, "x"),
    7009: (piece_top_left, (102, 31), "tl", None),
    7010: (piece_bottom_right, (16, 23), "br", None),
    7011: (piece_bottom_edge, (7, 23), None, "x"),
    7012: (piece_bottom_left, (7, 23), "bl", None),
    7013: (piece_right_edge, (4, 11), None, "y"),
    7014: (piece_left_edge, (4, 10), None, "y"),
}


# --------------------------------------------------------------------------
# BMP reading and writing
# --------------------------------------------------------------------------

FILE_HEADER = struct.Struct("<2sIHHI")          # BITMAPFILEHEADER, 14 bytes
INFO_HEADER = struct.Struct("<IiiHHIIiiII")     # BITMAPINFOHEADER, 40 bytes
BI_RGB = 0
PIXELS_PER_METRE = 2835                         # 72 dpi


def row_stride(width):
    return (width * 3 + 3) & ~3


def encode_bmp(canvas):
    stride = row_stride(canvas.width)
    pad = b"\0" * (stride - canvas.width * 3)
    pixels = bytearray()
    for row in reversed(canvas.rows):             # bottom-up
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += pad
    offset = FILE_HEADER.size + INFO_HEADER.size
    file_header = FILE_HEADER.pack(b"BM", offset + len(pixels), 0, 0, offset)
    info_header = INFO_HEADER.pack(
        INFO_HEADER.size, canvas.width, canvas.height, 1, 24, BI_RGB,
        len(pixels), PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    return file_header + info_header + bytes(pixels)


class BmpError(Exception):
    pass


def decode_bmp(data):
    """Parse a 24-bit BI_RGB BMP written by encode_bmp into a Canvas."""
    if len(data) < FILE_HEADER.size + INFO_HEADER.size:
        raise BmpError("file too short for the headers")
    magic, file_size, _, _, offset = FILE_HEADER.unpack_from(data, 0)
    (header_size, width, height, planes, bit_count, compression,
     _, _, _, _, _) = INFO_HEADER.unpack_from(data, FILE_HEADER.size)
    if magic != b"BM":
        raise BmpError("missing 'BM' signature")
    if file_size != len(data):
        raise BmpError("header says %d bytes, file has %d" % (file_size, len(data)))
    if header_size != INFO_HEADER.size:
        raise BmpError("info header is %d bytes, expected 40" % header_size)
    if planes != 1 or bit_count != 24 or compression != BI_RGB:
        raise BmpError("planes=%d bits=%d compression=%d, expected 1/24/BI_RGB"
                       % (planes, bit_count, compression))
    if width <= 0 or height <= 0:
        raise BmpError("expected a bottom-up bitmap, got %dx%d" % (width, height))
    stride = row_stride(width)
    if offset + stride * height != len(data):
        raise BmpError("pixel data size does not match %dx%d" % (width, height))
    canvas = Canvas(width, height)
    for y in range(height):
        base = offset + (height - 1 - y) * stride
        for x in range(width):
            b, g, r = data[base + 3 * x: base + 3 * x + 3]
            canvas.rows[y][x] = (r, g, b)
    return canvas


# --------------------------------------------------------------------------
# Self-check of the written files
# --------------------------------------------------------------------------

def corner_positions(width, height, corner, offsets):
    left = corner[1] == "l"
    top = corner[0] == "t"
    return {(dx if left else width - 1 - dx, dy if top else height - 1 - dy)
            for dx, dy in offsets}


def check_piece(number, canvas):
    """Return a list of problems found in one decoded piece."""
    _, size, corner, stretch = PIECES[number]
    problems = []
    if (canvas.width, canvas.height) != size:
        return ["size %dx%d, expected %dx%d" % (canvas.width, canvas.height, *size)]

    magenta = {(x, y) for y in range(canvas.height) for x in range(canvas.width)
               if canvas.get(x, y) == MAGENTA}
    if corner:
        expected = corner_positions(canvas.width, canvas.height, corner,
                                    CORNER_OUTSIDE)
        if magenta != expected:
            problems.append("magenta pixels %s, expected exactly %s"
                            % (sorted(magenta), sorted(expected)))
        for x, y in corner_positions(canvas.width, canvas.height, corner,
                                     CORNER_CURVE):
            if canvas.get(x, y) != OUTLINE:
                problems.append("corner curve pixel (%d,%d) is not the outline"
                                % (x, y))
    elif magenta:
        problems.append("unexpected magenta pixels %s" % sorted(magenta))

    if stretch == "x":
        for y, row in enumerate(canvas.rows):
            if len(set(row)) != 1:
                problems.append("row %d varies along the stretch direction" % y)
    elif stretch == "y":
        for y, row in enumerate(canvas.rows):
            if row != canvas.rows[0]:
                problems.append("row %d differs from row 0" % y)
    return problems


def column(canvas, x):
    return [canvas.get(x, y) for y in range(canvas.height)]


def check_joins(pieces):
    """Neighbouring pieces of a band must meet without a visible seam."""
    problems = []
    for left, mid, right in ((7009, 7008, 7007), (7012, 7011, 7010)):
        a, m, b = pieces[left], pieces[mid], pieces[right]
        if column(a, a.width - 1) != column(m, 0):
            problems.append("%d's last column does not continue into %d"
                            % (left, mid))
        if column(m, m.width - 1) != column(b, 0):
            problems.append("%d's last column does not continue into %d"
                            % (mid, right))
    # The side edges' outer three columns run into the bands' inner rows.
    for band, row, edge, side in ((7009, -1, 7014, "left"),
                                  (7012, 0, 7014, "left"),
                                  (7007, -1, 7013, "right"),
                                  (7010, 0, 7013, "right")):
        b, e = pieces[band], pieces[edge]
        band_row = b.rows[row]
        edge_row = e.rows[0]
        if side == "left":
            got, want = band_row[:3], edge_row[:3]
        else:
            got, want = band_row[-3:], edge_row[-3:]
        if got != want:
            problems.append("%d does not line up with the side edge %d"
                            % (band, edge))
    return problems


def check_dir(out_dir):
    pieces = {}
    failures = []
    for number in sorted(PIECES):
        path = os.path.join(out_dir, OUTPUT_NAME.format(number))
        try:
            with open(path, "rb") as f:
                canvas = decode_bmp(f.read())
        except (OSError, BmpError) as exc:
            failures.append("%s: %s" % (path, exc))
            continue
        pieces[number] = canvas
        failures += ["%s: %s" % (path, p) for p in check_piece(number, canvas)]
    if len(pieces) == len(PIECES):
        failures += check_joins(pieces)
    return failures


# --------------------------------------------------------------------------

def default_out_dir():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "tqbase", "ui", "res"))


def write_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for number in sorted(PIECES):
        builder, size, _, _ = PIECES[number]
        canvas = builder()
        assert (canvas.width, canvas.height) == size, number
        path = os.path.join(out_dir, OUTPUT_NAME.format(number))
        with open(path, "wb") as f:
            f.write(encode_bmp(canvas))
        print("wrote %s (%dx%d)" % (path, canvas.width, canvas.height))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=default_out_dir(),
                        help="output directory (default: tqbase/ui/res)")
    parser.add_argument("--check", action="store_true",
                        help="only verify the files already in the output directory")
    args = parser.parse_args(argv)

    if not args.check:
        write_all(args.out)
    failures = check_dir(args.out)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print("check passed: %d bitmaps in %s" % (len(PIECES), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
