#!/usr/bin/python3
"""Decodes an 8-bit RGB or RGBA PNG file with Python's zlib alone, checking every chunk's CRC and the stream's
Adler-32, and writes its pixels as raw bytes, top row first, in the order of the file.

decode_png.py FILE.png OUT.raw; prints the width, the height and the number of image data chunks."""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    if data[:8] != SIGNATURE:
        sys.exit("not a PNG file")
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        body = data[at + 8 : at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length : at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            sys.exit("bad CRC in " + kind.decode("latin-1"))
        yield kind, body
        at += 12 + length


def paeth(left, above, corner):
    guess = left + above - corner
    to_left, to_above, to_corner = abs(guess - left), abs(guess - above), abs(guess - corner)
    if to_left <= to_above and to_left <= to_corner:
        return left
    return above if to_above <= to_corner else corner


def unfilter(raw, width, height, step):
    row_bytes = width * step
    rows = []
    above = bytearray(row_bytes)
    for y in range(height):
        line = raw[y * (row_bytes + 1) : (y + 1) * (row_bytes + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(row_bytes):
            left = row[i - step] if i >= step else 0
            corner = above[i - step] if i >= step else 0
            predicted = [0, left, above[i], (left + above[i]) // 2, paeth(left, above[i], corner)][kind]
            row[i] = (row[i] + predicted) & 0xFF
        rows.append(bytes(row))
        above = row
    return b"".join(rows)


def main():
    data = open(sys.argv[1], "rb").read()
    stream = b""
    image_chunks = 0
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace != 0:
                sys.exit("not 8-bit RGB or RGBA")
        elif kind == b"IDAT":
            stream += body
            image_chunks += 1
    # The stream's end checks its Adler-32.
    inflater = zlib.decompressobj()
    raw = inflater.decompress(stream)
    if not inflater.eof or inflater.unused_data:
        sys.exit("the image data does not end where the stream does")
    step = 4 if color == 6 else 3
    if len(raw) != height * (width * step + 1):
        sys.exit("wrong amount of image data")
    open(sys.argv[2], "wb").write(unfilter(raw, width, height, step))
    print(width, height, image_chunks)


main()
