#!/usr/bin/env python3
"""Rasterises the game's 2D art: every assets/Art/<path>.svg becomes assets/<path>.png.

The sources name their colours by palette entry ("@green@" stands for the
"green" colour of assets/Art/palette.json), so the whole game keeps one
palette. Each picture is drawn at the pixel size its SVG declares, by
rsvg-convert (Debian package librsvg2-bin).

    make_art.py            regenerate every picture
    make_art.py NAME...    regenerate the pictures whose source path contains NAME
    make_art.py --check    rasterise into a temporary folder and compare with the
                           committed pictures; exit 1 naming every stale or missing one
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ART = os.path.join(ROOT, "Art")
TOKEN = re.compile(r"@([a-z0-9_]+)@")


def palette():
    with open(os.path.join(ART, "palette.json"), encoding="utf-8") as f:
        return json.load(f)


def sources():
    for base, _, files in os.walk(ART):
        for name in sorted(files):
            if name.endswith(".svg"):
                full = os.path.join(base, name)
                yield os.path.relpath(full, ART)[:-4]


def resolve(text, colours, where):
    def colour(m):
        if m.group(1) not in colours:
            raise SystemExit(f"{where}: no palette colour {m.group(1)}")
        return colours[m.group(1)]
    return TOKEN.sub(colour, text)


def rasterise(rel, colours, out_png):
    with open(os.path.join(ART, rel + ".svg"), encoding="utf-8") as f:
        svg = resolve(f.read(), colours, rel)
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "-o", out_png], input=svg.encode("utf-8"), check=True)


def decode_png(path):
    """(width, height, rgba bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        size, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError("unsupported PNG layout")
            channels = 4 if kind == 6 else 3
        elif tag == b"IDAT":
            idat += body
        pos += 12 + size
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = b"".join(rows)
    if channels == 3:
        pixels = b"".join(pixels[i:i + 3] + b"\xff" for i in range(0, len(pixels), 3))
    return width, height, pixels


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def same_picture(a, b):
    """Same size and, but for anti-aliasing differences between rasteriser builds, the same pixels."""
    wa, ha, pa = decode_png(a)
    wb, hb, pb = decode_png(b)
    if (wa, ha) != (wb, hb):
        return False
    off = sum(1 for i in range(0, len(pa), 4) if max(abs(pa[i + k] - pb[i + k]) for k in range(4)) > 24)
    return off <= wa * ha // 200


def main(argv):
    if shutil.which("rsvg-convert") is None:
        print("make_art: rsvg-convert is missing (install librsvg2-bin)", file=sys.stderr)
        return 2
    colours = palette()
    if argv[:1] == ["--check"]:
        stale = []
        with tempfile.TemporaryDirectory() as tmp:
            for rel in sources():
                fresh = os.path.join(tmp, rel + ".png")
                rasterise(rel, colours, fresh)
                committed = os.path.join(ROOT, rel + ".png")
                if not os.path.exists(committed):
                    stale.append(rel + ".png (missing)")
                elif not same_bytes(fresh, committed) and not same_picture(fresh, committed):
                    stale.append(rel + ".png")
        for s in stale:
            print(f"make_art: {s} does not match its source; run assets/tools/make_art.py", file=sys.stderr)
        return 1 if stale else 0
    for rel in sources():
        if argv and not any(name in rel for name in argv):
            continue
        rasterise(rel, colours, os.path.join(ROOT, rel + ".png"))
        print(f"{rel}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
