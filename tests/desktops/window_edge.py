#!/usr/bin/env python3
"""Reads a screenshot (raw RGB, as ImageMagick's `import -window root -depth 8 rgb:FILE` writes
it) for the one window whose background is WINDOW_COLOUR: where it lies (the bounding box of the
rows with 50 pixels of that colour or more) and the ring of pixels just around it, which is the window's edge where the
program draws one. Prints "WIDTHxHEIGHT+X+Y RING_COLOUR CONTRAST" and exits 0 when the window is
there, its inside WIDTH pixels wide, and the ring one colour that stands out from the background
at MIN_CONTRAST; 1 when not (yet), with the reason.
Usage: window_edge.py SCREENSHOT SCREEN_WIDTH SCREEN_HEIGHT WINDOW_COLOUR INSIDE_WIDTH MIN_CONTRAST"""
import pathlib
import sys


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    path, width, height, colour, inside_width, min_contrast = sys.argv[1:7]
    width, height, inside_width, min_contrast = int(width), int(height), int(inside_width), float(min_contrast)
    data = pathlib.Path(path).read_bytes()
    if len(data) != width * height * 3:
        sys.exit(f"screenshot of {len(data)} bytes, not {width}x{height} RGB")
    wanted = bytes.fromhex(colour.lstrip("#"))
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = data[y * width * 3 : (y + 1) * width * 3]
        xs = [x for x in range(width) if row[x * 3 : x * 3 + 3] == wanted]
        if len(xs) < 50:  # the pointer, a few pixels of a picture: not the window
            continue
        left, right, top, bottom = min(left, xs[0]), max(right, xs[-1]), min(top, y), y
    if right < 0:
        sys.exit(f"no window of colour {colour} on the screen")
    if left == 0 or top == 0 or right == width - 1 or bottom == height - 1:
        sys.exit("the window touches the screen's edge")
    pixel = lambda x, y: tuple(data[(y * width + x) * 3 : (y * width + x) * 3 + 3])
    ring = [pixel(x, y) for x in range(left - 1, right + 2) for y in (top - 1, bottom + 1)]
    ring += [pixel(x, y) for y in range(top, bottom + 1) for x in (left - 1, right + 1)]
    edge = max(set(ring), key=ring.count)
    shown = f"{right - left + 1}x{bottom - top + 1}+{left}+{top} #{bytes(edge).hex()}"
    ratio = contrast(edge, tuple(wanted))
    print(f"{shown} {ratio:.2f}:1")
    if right - left + 1 != inside_width:
        sys.exit(f"inside {right - left + 1} pixels wide, not {inside_width}")
    if ring.count(edge) != len(ring):
        sys.exit(f"the ring around the window is not one colour ({len(set(ring))} colours)")
    if ratio < min_contrast:
        sys.exit(f"the edge stands out {ratio:.2f}:1 from the window, under {min_contrast}:1")


main()
