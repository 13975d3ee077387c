#!/usr/bin/env python3
"""Converts an X window dump (xwd, 24 or 32 bits per pixel, true colour) read
from standard input into a PNG written to the file named by the argument.
Only the standard library is needed: zlib and struct."""
import struct
import sys
import zlib


def shift(mask):
    return (mask & -mask).bit_length() - 1


def read_xwd(data):
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = struct.unpack(">20I", data[:80])
    if bits_per_pixel not in (24, 32):
        sys.exit(f"unsupported depth: {bits_per_pixel} bits per pixel")
    pixels = data[header_size + 12 * ncolors:]
    if len(pixels) < bytes_per_line * height:
        sys.exit("truncated window dump")
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    masks = [(mask, shift(mask)) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        row = bytearray([0])  # filter type: none
        for x in range(0, len(line), step):
            value = int.from_bytes(line[x:x + step], order)
            row.extend((value & mask) >> bits for mask, bits in masks)
        rows.append(bytes(row))
    return width, height, b"".join(rows)


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def write_png(path, width, height, raw):
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: xwd-to-png.py OUTPUT.png < INPUT.xwd")
    write_png(sys.argv[1], *read_xwd(sys.stdin.buffer.read()))
