#!/usr/bin/env python3
"""Exits 0 when two PNG files have the same header (size, bit depth, colour type) and decode to the
same pixels, transparent ones' colours included; 1 otherwise. Guards lossless recompression.
    same_pixels.py <a.png> <b.png>"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def pixels(path):
    """The header and the pixels as RGBA-expanded rows for palettes, raw samples otherwise."""
    header, palette, alpha, idat = None, b"", b"", b""
    for kind, body in chunks(open(path, "rb").read()):
        if kind == b"IHDR":
            header = body
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if interlace or depth not in (1, 2, 4, 8, 16):
        raise ValueError("%s: unsupported layout" % path)
    bpp = max(1, CHANNELS[colour] * depth // 8)
    stride = (width * CHANNELS[colour] * depth + 7) // 8
    raw = zlib.decompress(idat)
    out, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xff
        out += line
        previous = line
    if colour == 3:  # the palette's order may differ: compare the colours it stands for
        colours = [palette[3 * i:3 * i + 3] + (alpha[i:i + 1] or b"\xff") for i in range(len(palette) // 3)]
        per_byte = 8 // depth
        expanded = bytearray()
        for y in range(height):
            row = out[y * stride:(y + 1) * stride]
            for x in range(width):
                index = (row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                expanded += colours[index]
        return header, bytes(expanded)
    return header + alpha, bytes(out)


def main():
    a, b = sys.argv[1:3]
    sys.exit(0 if pixels(a) == pixels(b) else 1)


if __name__ == "__main__":
    main()
