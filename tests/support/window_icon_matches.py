#!/usr/bin/env python3
"""Whether an X11 window's icon (_NET_WM_ICON, as `xprop -notype -f _NET_WM_ICON 32c` prints it)
is the program's installed icon: every picture it carries is one of res/icons/SIZE.png, pixel for
pixel (colours within 2 where a pixel is partly transparent, as Qt's premultiplied drawing rounds
them). Usage: window_icon_matches.py XPROP_OUTPUT ICON_FOLDER"""
import pathlib
import struct
import sys
import zlib


def png_rgba(path):
    """The pixels of an 8-bit RGBA PNG without interlace, as the picture generator writes them."""
    data = pathlib.Path(path).read_bytes()
    position, chunks = 8, {}
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[position + 8 : position + 8 + length]
        position += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: not 8-bit RGBA without interlace")
    raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, [tuple(row[i : i + 4]) for row in rows for i in range(0, stride, 4)]


def icon_pictures(xprop_output):
    numbers = [int(n) for n in xprop_output.split("=", 1)[1].replace(",", " ").split()]
    while numbers:
        width, height = numbers[0], numbers[1]
        argb = numbers[2 : 2 + width * height]
        yield width, height, [((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24) for p in argb]
        numbers = numbers[2 + width * height :]


def same(shown, drawn):
    if shown[3] != drawn[3]:
        return False
    if drawn[3] == 0:
        return True
    tolerance = 0 if drawn[3] == 255 else 2
    return all(abs(a - b) <= tolerance for a, b in zip(shown[:3], drawn[:3]))


def main():
    pictures = list(icon_pictures(pathlib.Path(sys.argv[1]).read_text()))
    if not pictures:
        sys.exit("the window has no icon")
    for width, height, pixels in pictures:
        installed = pathlib.Path(sys.argv[2]) / f"{width}.png"
        if width != height or not installed.exists():
            sys.exit(f"the window's {width}x{height} icon is no size the program installs")
        _, _, drawn = png_rgba(installed)
        wrong = sum(not same(s, d) for s, d in zip(pixels, drawn))
        if wrong:
            sys.exit(f"the window's {width}x{height} icon differs from {installed} in {wrong} pixels")
    print("window icon: " + ", ".join(f"{w}x{h}" for w, h, _ in pictures) + ", the installed icon")


main()
