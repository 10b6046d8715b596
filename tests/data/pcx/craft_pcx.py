#!/usr/bin/env python3
"""Writes the PCX fixtures that ImageMagick cannot write (it only writes 1 bit x 1 plane and
8 bits x 1, 3 or 4 planes, without scan-line padding), each with a binary PPM of the pixels it
must decode to. make_fixtures.sh turns the PPMs into PNGs with ImageMagick."""

import struct
import sys

WIDTH, HEIGHT = 13, 7

# The default 16-colour palette a version 3 file stands for.
EGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def palette(count):
    # Distinct, easily told apart colours.
    return [((i * 67 + 13) % 256, (i * 151 + 40) % 256, (255 - i * 29) % 256) for i in range(count)]


def index_at(x, y, count):
    return (x * 3 + y * 5 + (x * y) % 4) % count


def header(bits, planes, bytes_per_line, pal16, version=5):
    h = struct.pack('<BBBBHHHHHH', 10, version, 1, bits, 0, 0, WIDTH - 1, HEIGHT - 1, 72, 72)
    egapal = b''.join(bytes(c) for c in pal16[:16])
    egapal += bytes(48 - len(egapal))
    h += egapal + bytes([0, planes]) + struct.pack('<HH', bytes_per_line, 1) + bytes(58)
    assert len(h) == 128
    return h


def rle(data):
    out = bytearray()
    i = 0
    while i < len(data):
        value = data[i]
        run = 1
        while i + run < len(data) and data[i + run] == value and run < 63:
            run += 1
        if run == 1 and value < 0xC0:
            out.append(value)
        else:
            out += bytes([0xC0 | run, value])
        i += run
    return bytes(out)


def encode(lines, across_lines=False):
    if across_lines:
        return rle(b''.join(lines))
    return b''.join(rle(line) for line in lines)


def pack_bits(indices, bits, bytes_per_line, pad):
    line = bytearray([pad] * bytes_per_line)
    for byte in range((len(indices) * bits + 7) // 8):
        line[byte] = 0
    for x, v in enumerate(indices):
        bit = x * bits
        line[bit // 8] |= v << (8 - bits - bit % 8)
    return bytes(line)


def write(name, pcx, rgb_rows):
    with open(name + '.pcx', 'wb') as f:
        f.write(pcx)
    with open(name + '.ppm', 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (WIDTH, HEIGHT))
        for row in rgb_rows:
            for c in row:
                f.write(bytes(c))


def indexed(name, bits, planes, bytes_per_line, version=5):
    """Header-palette colours: `bits` per pixel in one plane, or one bit in each of `planes`."""
    count = 1 << (bits * planes)
    pal = palette(count)
    shown = EGA if version == 3 else pal
    lines, rows = [], []
    for y in range(HEIGHT):
        idx = [index_at(x, y, count) for x in range(WIDTH)]
        if planes == 1:
            lines.append(pack_bits(idx, bits, bytes_per_line, 0x00))
        else:
            lines.append(b''.join(pack_bits([(i >> p) & 1 for i in idx], 1, bytes_per_line, 0xFF)
                                  for p in range(planes)))
        rows.append([shown[i] for i in idx])
    header_pal = [(0x12, 0x34, 0x56)] * 16 if version == 3 else pal
    write(name, header(bits, planes, bytes_per_line, header_pal, version) + encode(lines), rows)


def indexed8(name, bytes_per_line, across_lines):
    pal = palette(256)
    lines, rows = [], []
    for y in range(HEIGHT):
        # Long runs at the line ends so that a stream encoder runs them into the next line.
        idx = [200 if x >= 9 else (x * 37 + y * 11) % 256 for x in range(WIDTH)]
        if across_lines and y % 2:
            idx = [200 if x < 4 else v for x, v in enumerate(idx)]
        lines.append(bytes(idx) + bytes([0xAB] * (bytes_per_line - WIDTH)))
        rows.append([pal[i] for i in idx])
    trailer = b'\x0c' + b''.join(bytes(c) for c in pal)
    write(name, header(8, 1, bytes_per_line, pal) + encode(lines, across_lines) + trailer, rows)


def rgb24(name, bytes_per_line):
    lines, rows = [], []
    for y in range(HEIGHT):
        row = [((x * 19 + y * 7) % 256, (x * 5 + y * 31) % 256, (200 - x * 11) % 256)
               for x in range(WIDTH)]
        pad = bytes([0xAB] * (bytes_per_line - WIDTH))
        lines.append(b''.join(bytes(c[p] for c in row) + pad for p in range(3)))
        rows.append(row)
    write(name, header(8, 3, bytes_per_line, []) + encode(lines), rows)


def main():
    indexed('cga2-13x7', 2, 1, 4)
    indexed('ega4-13x7', 4, 1, 8)
    indexed('planar4-13x7', 1, 2, 2)
    indexed('planar8-13x7', 1, 3, 2)
    indexed('planar16-13x7', 1, 4, 2)
    indexed('planar16-v3-13x7', 1, 4, 2, version=3)
    indexed8('pal8-padded-13x7', 14, False)
    indexed8('pal8-runs-across-lines-13x7', 13, True)
    rgb24('rgb24-padded-13x7', 14)


if __name__ == '__main__':
    sys.exit(main())
