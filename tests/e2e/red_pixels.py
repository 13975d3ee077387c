#!/usr/bin/env python3
"""Counts the red pixels of an X window dump (xwd, 24 or 32 bits per pixel)
read from standard input: the spell checker's wavy underline is red, lightened
where it is smoothed."""
import re
import struct
import sys

data = sys.stdin.buffer.read()
(header_size, _version, _format, _depth, width, height, _xoffset, byte_order,
 _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
 red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = struct.unpack(">20I", data[:80])
if bits_per_pixel not in (24, 32):
    sys.exit(f"unsupported depth: {bits_per_pixel} bits per pixel")

def shift(mask):
    return (mask & -mask).bit_length() - 1

pixels = data[header_size + 12 * ncolors:]
step = bits_per_pixel // 8
order = "little" if byte_order == 0 else "big"
green_shift = shift(green_mask)
# A red pixel has green at most 255 - 100: only those pixels are decoded, found
# a row at a time by the byte that holds green (a few text pixels, not the
# whole white window), when green fills one byte of its own.
green_byte = None
if green_mask >> green_shift == 0xFF and green_shift % 8 == 0:
    green_byte = green_shift // 8 if order == "little" else step - 1 - green_shift // 8
dark_green = re.compile(rb"[\x00-\x9b]")

def is_red(value):
    r = (value & red_mask) >> shift(red_mask)
    g = (value & green_mask) >> green_shift
    b = (value & blue_mask) >> shift(blue_mask)
    return r >= 200 and r - g >= 100 and r - b >= 100

red = 0
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
    if green_byte is None:
        starts = range(0, len(row), step)
    else:
        starts = (m.start() * step for m in dark_green.finditer(row[green_byte::step]))
    red += sum(1 for x in starts if is_red(int.from_bytes(row[x:x + step], order)))
print(red)
