#!/usr/bin/env python3
"""Writes data/ORBLogo.bmp, the sponsor logo the bundled contest definitions
name (SPONSOR_LOGO_FILE): a 24-bit Windows bitmap of 160 x 64 pixels, a blue
orb beside the letters "ORB" on a light band. Uses nothing but the standard
library; run it again after changing the drawing."""
import math
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 160, 64

# 5 x 7 letters, one string per row, "#" set.
LETTERS = {
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
}


def pixel(x, y):
    """The colour (r, g, b) at x, y, y counted from the top."""
    # The light band, a little darker towards the bottom.
    shade = 235 - y // 4
    colour = (shade, shade, min(255, shade + 12))
    # The orb: a sphere lit from the upper left.
    cx, cy, radius = 32, 32, 24
    dx, dy = x - cx, y - cy
    if dx * dx + dy * dy <= radius * radius:
        lx, ly = dx + 9, dy + 9
        light = max(0.0, 1.0 - math.sqrt(lx * lx + ly * ly) / (radius * 1.6))
        return (int(20 + 120 * light), int(60 + 140 * light), int(150 + 105 * light))
    # The letters, each cell 4 x 4 pixels, from x = 68.
    scale, left, top = 4, 68, 18
    for index, letter in enumerate("ORB"):
        origin = left + index * 6 * scale
        col, row = (x - origin) // scale, (y - top) // scale
        if 0 <= col < 5 and 0 <= row < 7 and LETTERS[letter][row][col] == "#":
            return (25, 45, 110)
    return colour


def bitmap():
    row_size = (WIDTH * 3 + 3) // 4 * 4
    rows = []
    for y in range(HEIGHT - 1, -1, -1):  # bottom row first
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        rows.append(bytes(row))
    image = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return header + info + image


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent.parent / "data" / "ORBLogo.bmp"
    out.write_bytes(bitmap())


if __name__ == "__main__":
    main()
