#!/usr/bin/env python3
"""Writes the vector sources of the capsule items' pictures, one per item of
the catalogue (Gashapon.json): assets/Art/GameServerData/Vexmoor/imgs/<group
type name>/<index>.svg, the image server's folder layout. make_art.py then
rasterises them into assets/GameServerData/Vexmoor/imgs/ like every other
picture. The groups share their animals and pieces, so they are drawn here
from one set of helpers rather than copied by hand.

    python3 assets/tools/make_item_art.py && python3 assets/tools/make_art.py imgs/
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
OUT = os.path.join(ROOT, "Art", "GameServerData", "Vexmoor", "imgs")

# The group type names, in type order (the names the save keys and the
# picture path use).
TYPES = ["colorfulChristmas", "cuteMouse", "cocoMilk", "shoolBus", "penguinBaby", "shoolGril",
         "myMoto", "snowman", "cow", "panda", "sheep", "happlyDog"]

HEAD = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 120 120">
  <!-- {what} -->
  <defs>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="150%"><feGaussianBlur stdDeviation="2"/></filter>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="@white@" stop-opacity="0.55"/><stop offset="1" stop-color="@white@" stop-opacity="0"/></linearGradient>
  </defs>
  <g stroke-linejoin="round" stroke-linecap="round">
"""
TAIL = "  </g>\n</svg>\n"


# ---- pieces ----

def shape(tag, fill, edge, width=3, **attrs):
    a = " ".join(f'{k.rstrip("_").replace("_", "-")}="{v}"' for k, v in attrs.items())
    stroke = f' stroke="@{edge}@" stroke-width="{width}"' if edge else ""
    return f'<{tag} {a} fill="{fill if fill in ("none",) or fill.startswith("url") else "@" + fill + "@"}"{stroke}/>'


def path(d, fill, edge=None, width=3):
    return shape("path", fill, edge, width, d=d)


def circle(cx, cy, r, fill, edge=None, width=3):
    return shape("circle", fill, edge, width, cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry, fill, edge=None, width=3, rot=None):
    extra = {"transform": f"rotate({rot} {cx} {cy})"} if rot else {}
    return shape("ellipse", fill, edge, width, cx=cx, cy=cy, rx=rx, ry=ry, **extra)


def rect(x, y, w, h, fill, edge=None, width=3, rx=0, rot=None):
    extra = {"transform": f"rotate({rot} {x + w / 2} {y + h / 2})"} if rot else {}
    return shape("rect", fill, edge, width, x=x, y=y, width_=w, height=h, rx=rx, **extra)


def line(d, colour, width=3):
    return f'<path d="{d}" fill="none" stroke="@{colour}@" stroke-width="{width}"/>'


def ground(cx=60, rx=38, y=110):
    return f'<ellipse cx="{cx}" cy="{y}" rx="{rx}" ry="5" fill="@shadow@" opacity="0.3" filter="url(#soft)"/>'


def gloss(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#gloss)"/>'


def eyes(cx, cy, gap, r=2.6, closed=False):
    if closed:
        return (line(f"M{cx - gap - 3},{cy} Q{cx - gap},{cy + 3} {cx - gap + 3},{cy}", "ink", 2) +
                line(f"M{cx + gap - 3},{cy} Q{cx + gap},{cy + 3} {cx + gap + 3},{cy}", "ink", 2))
    return (circle(cx - gap, cy, r, "ink") + circle(cx + gap, cy, r, "ink") +
            circle(cx - gap + 0.9, cy - 0.9, r * 0.35, "white") + circle(cx + gap + 0.9, cy - 0.9, r * 0.35, "white"))


def smile(cx, cy, w=4, colour="ink"):
    return line(f"M{cx - w},{cy} Q{cx},{cy + w * 0.9} {cx + w},{cy}", colour, 2)


def cheeks(cx, cy, gap):
    return (f'<ellipse cx="{cx - gap}" cy="{cy}" rx="3.4" ry="2.2" fill="@pink@" opacity="0.8"/>'
            f'<ellipse cx="{cx + gap}" cy="{cy}" rx="3.4" ry="2.2" fill="@pink@" opacity="0.8"/>')


def wheel(cx, cy, r=8):
    return circle(cx, cy, r, "ink") + circle(cx, cy, r * 0.42, "grey", "grey_dark", 1.5)


def star(cx, cy, r, fill="gold", edge="gold_dark", width=3, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        k = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + k * math.cos(a):.1f},{cy + k * math.sin(a):.1f}")
    return shape("polygon", fill, edge, width, points=" ".join(pts))


# ---- animals ----

def mouse(cx=60, cy=58, r=22, closed=False, body=True):
    """A grey mouse: round ears with pink insides, a pink nose, whiskers."""
    out = []
    if body:
        out.append(path(f"M{cx + r * 0.8},{cy + r * 1.6} q{r * 0.9},{-r * 0.1} {r * 1.0},{-r * 0.8}", "none", "pink_dark", 3))
        out.append(ellipse(cx, cy + r * 1.2, r * 0.85, r * 0.7, "grey", "grey_dark"))
        out.append(ellipse(cx, cy + r * 1.3, r * 0.5, r * 0.45, "paper"))
    for s in (-1, 1):
        out.append(circle(cx + s * r * 0.78, cy - r * 0.72, r * 0.55, "grey", "grey_dark"))
        out.append(circle(cx + s * r * 0.78, cy - r * 0.72, r * 0.32, "pink"))
    out.append(circle(cx, cy, r, "grey", "grey_dark"))
    out.append(eyes(cx, cy - r * 0.05, r * 0.38, r * 0.12, closed))
    out.append(ellipse(cx, cy + r * 0.3, r * 0.13, r * 0.1, "pink_dark"))
    for s in (-1, 1):
        out.append(line(f"M{cx + s * r * 0.3},{cy + r * 0.35} l{s * r * 0.55},{-r * 0.08}", "grey_dark", 1.2))
        out.append(line(f"M{cx + s * r * 0.3},{cy + r * 0.45} l{s * r * 0.55},{r * 0.1}", "grey_dark", 1.2))
    out.append(cheeks(cx, cy + r * 0.35, r * 0.6))
    return "".join(out)


def penguin(cx=60, top=22, h=84, closed=False, flippers=True):
    """A round penguin: dark back, white face and belly, orange beak and feet."""
    w = h * 0.62
    bot = top + h
    out = [ellipse(cx - w * 0.22, bot - 1, w * 0.18, 4, "orange", "orange_dark", 2),
           ellipse(cx + w * 0.22, bot - 1, w * 0.18, 4, "orange", "orange_dark", 2)]
    if flippers:
        out.append(ellipse(cx - w * 0.5, top + h * 0.58, w * 0.13, h * 0.2, "ink", None, rot=20))
        out.append(ellipse(cx + w * 0.5, top + h * 0.58, w * 0.13, h * 0.2, "ink", None, rot=-20))
    out.append(ellipse(cx, top + h * 0.52, w * 0.5, h * 0.48, "ink"))
    out.append(ellipse(cx, top + h * 0.64, w * 0.36, h * 0.33, "white"))
    out.append(ellipse(cx - w * 0.15, top + h * 0.3, w * 0.17, h * 0.15, "white"))
    out.append(ellipse(cx + w * 0.15, top + h * 0.3, w * 0.17, h * 0.15, "white"))
    out.append(eyes(cx, top + h * 0.3, w * 0.15, 2.4, closed))
    out.append(path(f"M{cx - 4},{top + h * 0.4} L{cx + 4},{top + h * 0.4} L{cx},{top + h * 0.47} Z", "orange", "orange_dark", 1.5))
    out.append(cheeks(cx, top + h * 0.42, w * 0.27))
    return "".join(out)


def panda_face(cx, cy, r, closed=False):
    """A panda's head: white with black ears and eye patches."""
    out = [circle(cx - r * 0.75, cy - r * 0.75, r * 0.36, "ink"), circle(cx + r * 0.75, cy - r * 0.75, r * 0.36, "ink"),
           circle(cx, cy, r, "white", "grey_dark"),
           ellipse(cx - r * 0.38, cy - r * 0.02, r * 0.22, r * 0.3, "ink", rot=30),
           ellipse(cx + r * 0.38, cy - r * 0.02, r * 0.22, r * 0.3, "ink", rot=-30)]
    if closed:
        out.append(line(f"M{cx - r * 0.48},{cy} q{r * 0.1},{r * 0.1} {r * 0.2},0", "white", 1.5))
        out.append(line(f"M{cx + r * 0.28},{cy} q{r * 0.1},{r * 0.1} {r * 0.2},0", "white", 1.5))
    else:
        out.append(circle(cx - r * 0.36, cy - r * 0.04, r * 0.09, "white"))
        out.append(circle(cx + r * 0.36, cy - r * 0.04, r * 0.09, "white"))
    out.append(ellipse(cx, cy + r * 0.3, r * 0.12, r * 0.08, "ink"))
    out.append(smile(cx, cy + r * 0.42, r * 0.14))
    out.append(cheeks(cx, cy + r * 0.38, r * 0.6))
    return "".join(out)


def sheep(cx=60, cy=62, r=26, lamb=False):
    """A woolly sheep seen from the front: a cloud of wool, a dark face."""
    out = [rect(cx - r * 0.5, cy + r * 0.6, 6, r * 0.75, "ink", rx=3), rect(cx + r * 0.5 - 6, cy + r * 0.6, 6, r * 0.75, "ink", rx=3)]
    puffs = [(-0.7, -0.2), (-0.45, -0.62), (0, -0.8), (0.45, -0.62), (0.7, -0.2), (0.62, 0.3), (0.25, 0.62),
             (-0.25, 0.62), (-0.62, 0.3)]
    for dx, dy in puffs:
        out.append(circle(cx + dx * r, cy + dy * r, r * 0.42, "white", "grey", 2.5))
    out.append(circle(cx, cy, r * 0.8, "white"))
    fr = r * (0.52 if lamb else 0.42)
    fy = cy + r * 0.05
    out.append(ellipse(cx - fr * 1.05, fy - fr * 0.4, fr * 0.45, fr * 0.22, "grey_dark", rot=20))
    out.append(ellipse(cx + fr * 1.05, fy - fr * 0.4, fr * 0.45, fr * 0.22, "grey_dark", rot=-20))
    out.append(ellipse(cx, fy, fr * 0.8, fr, "grey_dark"))
    out.append(eyes(cx, fy - fr * 0.15, fr * 0.35, fr * (0.2 if lamb else 0.15)))
    out.append(smile(cx, fy + fr * 0.45, fr * 0.2, "white"))
    out.append(circle(cx, cy - r * 0.72, r * 0.3, "white", "grey", 2))
    if lamb:  # a pink bow on its tuft
        bx, by = cx + r * 0.35, cy - r * 0.8
        out.append(path(f"M{bx},{by} l-7,-5 v10 Z M{bx},{by} l7,-5 v10 Z", "pink", "pink_dark", 2))
        out.append(circle(bx, by, 2.5, "pink_dark"))
    return "".join(out)


def cow_head(cx=60, cy=60, r=24, calf=False):
    """A black-and-white cow's head: horns, floppy ears, a pink muzzle."""
    spot = "brown" if calf else "ink"
    out = []
    if not calf:
        out.append(path(f"M{cx - r * 0.55},{cy - r * 0.75} q{-r * 0.3},{-r * 0.45} {-r * 0.1},{-r * 0.7}", "none", "paper_edge", 5))
        out.append(path(f"M{cx + r * 0.55},{cy - r * 0.75} q{r * 0.3},{-r * 0.45} {r * 0.1},{-r * 0.7}", "none", "paper_edge", 5))
    out.append(ellipse(cx - r * 1.05, cy - r * 0.35, r * 0.42, r * 0.2, "white", "grey_dark", 2.5, rot=-20))
    out.append(ellipse(cx + r * 1.05, cy - r * 0.35, r * 0.42, r * 0.2, "white", "grey_dark", 2.5, rot=20))
    out.append(ellipse(cx, cy, r * 0.85, r, "white", "grey_dark"))
    out.append(path(f"M{cx - r * 0.2},{cy - r * 0.98} q{-r * 0.5},{r * 0.1} {-r * 0.6},{r * 0.6} q{r * 0.4},{r * 0.1} {r * 0.6},{-r * 0.6} Z", spot))
    out.append(ellipse(cx + r * 0.45, cy - r * 0.1, r * 0.22, r * 0.28, spot))
    out.append(ellipse(cx, cy + r * 0.55, r * 0.62, r * 0.4, "pink", "pink_dark", 2.5))
    out.append(ellipse(cx - r * 0.22, cy + r * 0.55, r * 0.07, r * 0.1, "pink_dark"))
    out.append(ellipse(cx + r * 0.22, cy + r * 0.55, r * 0.07, r * 0.1, "pink_dark"))
    out.append(eyes(cx, cy - r * 0.2, r * 0.3, r * 0.1))
    return "".join(out)


def shiba(cx=60, cy=60, r=26):
    """A shiba's head: ginger with pointed ears, a white muzzle and cheeks."""
    out = [path(f"M{cx - r * 0.85},{cy - r * 0.2} L{cx - r * 0.7},{cy - r * 1.1} L{cx - r * 0.15},{cy - r * 0.75} Z", "orange", "orange_dark"),
           path(f"M{cx + r * 0.85},{cy - r * 0.2} L{cx + r * 0.7},{cy - r * 1.1} L{cx + r * 0.15},{cy - r * 0.75} Z", "orange", "orange_dark"),
           path(f"M{cx - r * 0.68},{cy - r * 0.45} L{cx - r * 0.62},{cy - r * 0.88} L{cx - r * 0.35},{cy - r * 0.7} Z", "pink"),
           path(f"M{cx + r * 0.68},{cy - r * 0.45} L{cx + r * 0.62},{cy - r * 0.88} L{cx + r * 0.35},{cy - r * 0.7} Z", "pink"),
           ellipse(cx, cy, r, r * 0.85, "orange", "orange_dark"),
           path(f"M{cx - r * 0.95},{cy + r * 0.15} Q{cx - r * 0.5},{cy - r * 0.05} {cx},{cy + r * 0.1} Q{cx + r * 0.5},{cy - r * 0.05} {cx + r * 0.95},{cy + r * 0.15} Q{cx + r * 0.6},{cy + r * 0.85} {cx},{cy + r * 0.85} Q{cx - r * 0.6},{cy + r * 0.85} {cx - r * 0.95},{cy + r * 0.15} Z", "white"),
           ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.12, r * 0.07, "white"),
           ellipse(cx + r * 0.38, cy - r * 0.42, r * 0.12, r * 0.07, "white"),
           eyes(cx, cy - r * 0.15, r * 0.38, r * 0.1),
           ellipse(cx, cy + r * 0.2, r * 0.14, r * 0.1, "ink"),
           line(f"M{cx},{cy + r * 0.3} q{-r * 0.12},{r * 0.2} {-r * 0.25},{r * 0.1} M{cx},{cy + r * 0.3} q{r * 0.12},{r * 0.2} {r * 0.25},{r * 0.1}", "ink", 2),
           path(f"M{cx - r * 0.1},{cy + r * 0.45} q{r * 0.1},{r * 0.3} {r * 0.2},0 Z", "red"),
           cheeks(cx, cy + r * 0.25, r * 0.62)]
    return "".join(out)


def bamboo(x, top, bottom, w=8, leaves=True):
    out = [rect(x - w / 2, top, w, bottom - top, "green", "green_dark", 2.5, rx=w / 2)]
    y = top + 14
    while y < bottom - 4:
        out.append(line(f"M{x - w / 2},{y} h{w}", "green_dark", 2))
        y += 14
    if leaves:
        out.append(ellipse(x + w * 1.3, top + 10, w * 1.3, w * 0.4, "green", "green_dark", 2, rot=-30))
        out.append(ellipse(x - w * 1.2, top + 24, w * 1.2, w * 0.38, "green", "green_dark", 2, rot=25))
    return "".join(out)


def bus(x, y, w, h, decks=1, colour="gold", edge="gold_dark"):
    """A school bus seen from the side, its front to the right."""
    out = [rect(x, y, w, h, colour, edge, rx=7),
           rect(x + w - 10, y + h * 0.2, 8, h * 0.5, "sky", edge, 2, rx=2)]
    row_h = (h - 16) / decks
    for d in range(decks):
        wy = y + 5 + d * row_h
        n = max(2, int((w - 22) // 16))
        ww = (w - 22 - (n - 1) * 4) / n
        for i in range(n):
            out.append(rect(x + 6 + i * (ww + 4), wy, ww, row_h * 0.55, "sky", edge, 2, rx=2))
    out.append(rect(x, y + h - 14, w, 4, "ink"))
    out.append(rect(x + w - 4, y + h - 8, 6, 4, "gold", edge, 1.5, rx=1))
    out.append(wheel(x + w * 0.22, y + h, 8))
    out.append(wheel(x + w * 0.78, y + h, 8))
    out.append(gloss(x + w * 0.4, y + 4, w * 0.35, 3))
    return "".join(out)


# ---- the items, by group type and index ----

def christmas():
    return [
        ("a Christmas tree",
         ground() + rect(54, 92, 12, 16, "brown", "brown_dark") +
         path("M60,40 L94,96 L26,96 Z", "green", "green_dark") + path("M60,28 L88,74 L32,74 Z", "green", "green_dark") +
         path("M60,16 L80,50 L40,50 Z", "green", "green_dark") +
         line("M38,70 Q60,80 84,66", "gold", 2.5) + circle(46, 86, 4, "red", "red_dark", 1.5) + circle(74, 84, 4, "blue", "blue_dark", 1.5) +
         circle(62, 62, 3.5, "gold", "gold_dark", 1.5) + circle(52, 44, 3, "red", "red_dark", 1.5) + star(60, 14, 10, width=2)),
        ("a sack of gifts",
         ground() + rect(32, 26, 22, 20, "blue", "blue_dark", rx=2, rot=-14) + rect(40, 34, 4, 18, "gold", None, rot=-14) +
         rect(60, 22, 24, 22, "green", "green_dark", rx=2, rot=12) + rect(70, 22, 4, 22, "gold", None, rot=12) +
         path("M30,50 Q60,40 90,50 Q104,80 92,102 Q60,114 28,102 Q16,80 30,50 Z", "red", "red_dark") +
         path("M34,52 Q60,60 86,52", "none", "gold_dark", 5) + path("M34,52 Q60,60 86,52", "none", "gold", 3) +
         gloss(48, 64, 12, 8) + star(60, 84, 9, "gold", "gold_dark", 2)),
        ("a bell with a bow",
         ground(rx=30) + circle(60, 100, 7, "gold_dark") +
         path("M60,26 C38,26 36,48 34,70 C32,86 24,90 24,96 L96,96 C96,90 88,86 86,70 C84,48 82,26 60,26 Z", "gold", "gold_dark") +
         rect(22, 92, 76, 8, "gold", "gold_dark", rx=4) + gloss(50, 44, 9, 14) +
         path("M60,24 C48,10 36,16 40,26 C44,32 54,28 60,24 C66,28 76,32 80,26 C84,16 72,10 60,24 Z", "red", "red_dark") +
         circle(60, 24, 5, "red", "red_dark")),
        ("a sleigh",
         ground(rx=44) + path("M14,96 L96,96 Q110,96 110,86", "none", "gold_dark", 7) + path("M14,96 L96,96 Q110,96 110,86", "none", "gold", 3) +
         line("M30,96 v-12 M80,96 v-12", "gold_dark", 4) +
         path("M20,50 Q18,84 34,86 L88,86 Q100,86 102,70 L104,58 L84,62 Q78,50 64,50 Z", "red", "red_dark") +
         path("M20,50 Q14,40 22,36 Q30,34 30,44", "none", "red_dark", 4) + line("M30,74 H92", "gold", 3) +
         gloss(46, 56, 16, 4) + rect(30, 32, 22, 18, "green", "green_dark", rx=2) + rect(39, 32, 4, 18, "gold")),
        ("a gingerbread man",
         ground(rx=32) +
         path("M60,12 a15,15 0 0 1 8,28 L92,44 a7,7 0 0 1 -2,14 L74,58 L84,96 a7,7 0 0 1 -12,6 L60,78 L48,102 a7,7 0 0 1 -12,-6 L46,58 L30,58 a7,7 0 0 1 -2,-14 L52,40 a15,15 0 0 1 8,-28 Z", "brown", "brown_dark") +
         line("M34,48 q3,3 6,0 M80,48 q3,3 6,0 M40,96 q3,3 6,0 M74,96 q3,3 6,0", "white", 2) +
         eyes(60, 24, 5, 2.4) + smile(60, 30, 5, "white") + circle(60, 50, 3, "red") + circle(60, 62, 3, "green") +
         cheeks(60, 30, 9)),
        ("a star",
         ground(rx=30) + star(60, 60, 46, width=4, inner=0.5) + gloss(52, 44, 12, 8) + eyes(60, 62, 8, 3) + smile(60, 70, 5) + cheeks(60, 70, 14)),
    ]


def mice():
    return [
        ("a mouse with a wedge of cheese",
         ground() + mouse(50, 44, 20) +
         path("M62,104 L62,78 L104,66 L104,104 Z", "gold", "gold_dark") + path("M62,78 L104,66 L96,60 Z", "gold", "gold_dark") +
         circle(76, 90, 4, "gold_dark") + circle(92, 80, 3, "gold_dark") + circle(92, 96, 3.5, "gold_dark")),
        ("a sleeping mouse",
         ground(rx=44) + path("M96,92 q16,-6 10,-20", "none", "pink_dark", 3) +
         ellipse(70, 88, 30, 18, "grey", "grey_dark") + mouse(40, 74, 20, closed=True, body=False) +
         circle(84, 36, 8, "sky", "sky_dark", 2) + circle(98, 24, 5, "sky", "sky_dark", 2) + circle(106, 14, 3, "sky", "sky_dark", 1.5)),
        ("a jumping mouse",
         f'<ellipse cx="60" cy="112" rx="22" ry="4" fill="@shadow@" opacity="0.25" filter="url(#soft)"/>' +
         line("M40,104 l-6,6 M60,106 v8 M80,104 l6,6", "sky_dark", 3) +
         line("M46,72 l-14,-14 M74,72 l14,-14", "grey_dark", 6) + line("M46,72 l-14,-14 M74,72 l14,-14", "grey", 3) +
         mouse(60, 46, 20) + line("M50,92 l-6,10 M70,92 l6,10", "grey_dark", 5)),
        ("a mouse with a school bag",
         ground() + rect(62, 64, 34, 38, "blue", "blue_dark", rx=8) + rect(68, 80, 22, 14, "blue", "blue_dark", 2.5, rx=4) +
         mouse(48, 44, 20) + line("M44,68 L60,96", "blue_dark", 4)),
        ("a mouse holding a balloon",
         ground(rx=30) + line("M84,48 Q80,70 70,86", "grey_dark", 1.5) +
         ellipse(86, 28, 16, 19, "red", "red_dark") + path("M83,46 L89,46 L86,50 Z", "red_dark") + gloss(80, 20, 5, 7) +
         mouse(50, 52, 20)),
        ("a chef mouse",
         ground() + mouse(60, 56, 21) +
         rect(44, 24, 32, 12, "white", "grey", 2.5, rx=2) +
         path("M44,26 C34,26 32,12 42,10 C44,0 56,-2 60,6 C64,-2 76,0 78,10 C88,12 86,26 76,26 Z", "white", "grey", 2.5)),
    ]


def coco():
    return [
        ("a mug of hot cocoa",
         ground() + path("M86,54 q20,0 18,18 q-2,16 -20,14", "none", "red_dark", 9) + path("M86,54 q20,0 18,18 q-2,16 -20,14", "none", "red", 4) +
         path("M24,44 L90,44 L84,100 Q82,106 76,106 L38,106 Q32,106 30,100 Z", "red", "red_dark") +
         ellipse(57, 44, 33, 7, "brown", "red_dark") + rect(44, 38, 10, 8, "white", "paper_edge", 2, rx=2) + rect(58, 36, 10, 8, "pink", "pink_dark", 2, rx=2) +
         line("M44,30 q-6,-8 0,-14 q6,-6 0,-12 M64,28 q-6,-8 0,-14", "grey", 3) + gloss(40, 60, 6, 16)),
        ("a bottle of milk",
         ground(rx=26) + path("M44,40 L44,30 L76,30 L76,40 Q88,50 88,62 L88,100 Q88,106 82,106 L38,106 Q32,106 32,100 L32,62 Q32,50 44,40 Z", "white", "sky_dark") +
         rect(42, 16, 36, 14, "blue", "blue_dark", rx=4) + rect(34, 64, 52, 22, "sky", "blue_dark", 2.5, rx=4) +
         path("M48,80 q6,-10 12,0 q6,-10 12,0", "none", "blue", 3) + gloss(42, 70, 5, 22)),
        ("a milkshake",
         ground(rx=26) + line("M66,6 L72,34", "red_dark", 6) + line("M66,6 L72,34", "red", 3) +
         path("M34,40 L86,40 L76,104 L44,104 Z", "pink", "pink_dark") + rect(44, 100, 32, 6, "pink_dark", rx=2) +
         path("M30,42 Q28,26 44,28 Q48,16 60,22 Q72,16 76,28 Q92,26 90,42 Z", "white", "paper_edge") +
         circle(60, 16, 6, "red", "red_dark", 2) + line("M60,10 q2,-6 8,-6", "green_dark", 2) + gloss(48, 60, 5, 16)),
        ("a caramel pudding",
         ground(rx=42) + ellipse(60, 100, 44, 9, "white", "sky_dark") +
         path("M30,96 L38,48 Q60,40 82,48 L90,96 Q60,104 30,96 Z", "gold", "gold_dark") +
         path("M38,48 Q60,40 82,48 L84,60 Q76,64 72,58 Q66,68 60,60 Q52,68 48,58 Q42,66 36,60 Z", "brown", "brown_dark", 2.5) +
         circle(60, 38, 7, "red", "red_dark", 2) + gloss(46, 74, 5, 14)),
        ("a chocolate-chip cookie",
         ground(rx=40) + circle(60, 62, 42, "tan", "tan_dark", 4) +
         "".join(ellipse(x, y, 5, 4, "brown_dark", rot=r) for x, y, r in [(44, 46, 20), (70, 40, -10), (82, 62, 30), (60, 62, 0), (42, 72, -20), (66, 84, 10), (50, 92, 30)]) +
         line("M28,44 q4,-10 14,-16", "white", 2)),
        ("a doughnut with sprinkles",
         ground(rx=42) + circle(60, 62, 42, "tan", "tan_dark", 4) +
         path("M60,24 C86,22 98,40 98,58 C98,66 92,64 90,72 C86,84 78,80 72,90 C64,100 56,96 50,92 C40,86 34,90 28,80 C22,70 22,62 24,54 C28,36 42,24 60,24 Z", "pink", "pink_dark", 3) +
         circle(60, 60, 12, "white", "tan_dark", 3) +
         "".join(rect(x, y, 7, 2.6, c, rx=1.3, rot=r) for x, y, c, r in [(40, 40, "blue", 30), (62, 34, "gold", -20), (80, 46, "green", 60), (82, 66, "white", 10),
                                                                      (42, 70, "gold", -40), (34, 54, "green", 80), (60, 82, "blue", 0), (72, 78, "white", 40)]) +
         gloss(44, 38, 10, 5)),
    ]


def school_bus():
    return [
        ("a yellow school bus", ground(rx=50) + bus(8, 40, 104, 50) + rect(4, 60, 6, 10, "red", "red_dark", 2, rx=2)),
        ("a small school bus", ground(rx=36) + bus(26, 42, 68, 48)),
        ("a double-decker school bus", ground(rx=44) + bus(14, 16, 92, 74, decks=2)),
        ("the school bus driver",
         ground(rx=40) + path("M22,108 Q22,80 60,80 Q98,80 98,108 Z", "blue", "blue_dark") + path("M52,80 L60,94 L68,80 Z", "white") +
         circle(60, 56, 24, "tan", "tan_dark") + eyes(60, 56, 9, 2.8) + smile(60, 66, 6) + cheeks(60, 64, 15) +
         path("M34,44 Q34,24 60,24 Q86,24 86,44 Z", "blue", "blue_dark") + rect(30, 40, 60, 7, "blue_dark", rx=3) +
         star(60, 34, 5, width=1.5) +
         circle(60, 104, 20, "none", "ink", 6) + line("M40,104 H80 M60,104 V112", "ink", 4)),
        ("a bus stop sign",
         ground(rx=22) + rect(56, 50, 8, 58, "grey", "grey_dark", 2.5, rx=3) + rect(46, 104, 28, 6, "grey_dark", rx=3) +
         circle(60, 38, 28, "blue", "blue_dark", 4) + circle(60, 38, 22, "white") +
         rect(44, 28, 32, 16, "gold", "gold_dark", 2, rx=4) + rect(48, 31, 8, 6, "sky", None, rx=1) + rect(60, 31, 8, 6, "sky", None, rx=1) +
         wheel(50, 45, 3.5) + wheel(70, 45, 3.5)),
        ("a traffic light",
         ground(rx=22) + rect(56, 90, 8, 18, "grey", "grey_dark", 2.5) + rect(36, 8, 48, 86, "ink", "shadow", 3, rx=12) +
         circle(60, 26, 10, "red", "red_dark", 2) + circle(60, 51, 10, "gold", "gold_dark", 2) + circle(60, 76, 10, "green", "green_dark", 2) +
         gloss(57, 22, 5, 3) + gloss(57, 47, 5, 3) + gloss(57, 72, 5, 3)),
    ]


def penguins():
    return [
        ("a penguin on ice skates",
         ground(rx=40) + path("M14,108 L106,108", "none", "sky_dark", 3) +
         f'<g transform="rotate(-10 60 60)">' + penguin(60, 14, 82, flippers=True) +
         line("M40,102 H58 M62,102 H80", "grey_dark", 3) + line("M36,106 q4,3 24,0 M60,106 q4,3 24,0", "grey", 2.5) + "</g>" +
         line("M12,96 h14 M16,88 h10", "sky_dark", 2.5)),
        ("a penguin in a scarf",
         ground(rx=32) + penguin(60, 16, 88) + path("M36,62 Q60,72 84,62 L84,70 Q60,80 36,70 Z", "red", "red_dark", 2.5) +
         path("M70,70 L80,96 L70,94 L64,74 Z", "red", "red_dark", 2.5)),
        ("a penguin with a fishing rod",
         ground(rx=40) + line("M58,70 L100,14", "brown_dark", 4) + line("M100,14 L104,62", "grey_dark", 1.2) +
         path("M96,66 q8,-8 16,0 q-8,8 -16,0 Z", "sky", "blue_dark", 2) + path("M96,66 l-6,-5 v10 Z", "sky", "blue_dark", 2) +
         penguin(46, 22, 84)),
        ("a penguin chick in its egg",
         ground(rx=34) + penguin(60, 8, 70, flippers=False) +
         path("M26,62 L36,70 L46,60 L56,70 L66,60 L76,70 L86,60 L94,66 Q98,108 60,108 Q22,108 26,62 Z", "paper", "paper_edge", 3) +
         path("M30,80 q6,2 10,-2", "none", "paper_edge", 2) + gloss(42, 80, 6, 10)),
        ("a penguin in a nightcap",
         ground(rx=32) + penguin(60, 24, 84, closed=True) +
         path("M38,42 Q44,10 78,8 Q92,10 96,28 Q80,20 80,42 Z", "blue", "blue_dark", 3) + rect(36, 38, 48, 9, "white", "paper_edge", 2, rx=4) +
         circle(96, 30, 6, "white", "paper_edge", 2)),
        ("a block of ice",
         ground(rx=40) + path("M26,44 L60,30 L96,42 L96,92 L60,106 L26,94 Z", "ice", "sky_dark", 3) +
         path("M26,44 L60,56 L96,42", "none", "sky_dark", 3) + path("M60,56 L60,106", "none", "sky_dark", 3) +
         path("M60,30 L96,42 L60,56 L26,44 Z", "white") + path("M26,44 L60,56 L96,42 L60,30 Z", "none", "sky_dark", 3) +
         line("M34,60 v20 M40,66 v10", "white", 3) + line("M88,56 l-10,14", "sky", 2.5) + star(84, 28, 6, "white", "sky_dark", 1.5)),
    ]


def school_girl():
    return [
        ("a school bag",
         ground(rx=34) + path("M44,30 Q44,12 60,12 Q76,12 76,30", "none", "pink_dark", 6) +
         rect(28, 28, 64, 78, "pink", "pink_dark", rx=16) + path("M28,50 Q60,60 92,50", "none", "pink_dark", 3) +
         rect(40, 66, 40, 30, "white", "pink_dark", 2.5, rx=8) + line("M48,66 v-6 M72,66 v-6", "pink_dark", 3) + circle(60, 52, 3, "gold", "gold_dark", 1.5) +
         gloss(44, 36, 10, 6)),
        ("a pencil case with pencils",
         ground(rx=44) +
         rect(30, 22, 10, 40, "gold", "gold_dark", 2.5, rot=-12) + path("M31,20 l5,-12 l5,12 Z", "tan", "tan_dark", 2) +
         rect(50, 16, 10, 44, "green", "green_dark", 2.5, rot=4) + rect(70, 22, 10, 40, "red", "red_dark", 2.5, rot=14) +
         rect(14, 50, 92, 50, "blue", "blue_dark", rx=10) + line("M14,66 H106", "blue_dark", 3) + line("M20,62 H100", "gold", 2) +
         rect(54, 60, 12, 10, "gold", "gold_dark", 2, rx=2) + gloss(42, 76, 20, 5)),
        ("a hair clip with a bow",
         ground(rx=36) + rect(24, 66, 72, 8, "grey", "grey_dark", 2.5, rx=4) +
         path("M60,60 C42,36 18,40 20,60 C22,80 44,78 60,64 C76,78 98,80 100,60 C102,40 78,36 60,60 Z", "pink", "pink_dark") +
         path("M60,64 L50,94 L58,90 L62,96 L66,66 Z", "pink", "pink_dark", 2.5) + circle(60, 62, 8, "pink", "pink_dark") +
         circle(34, 58, 3, "white") + circle(86, 58, 3, "white") + gloss(36, 50, 8, 4)),
        ("a water bottle",
         ground(rx=28) + path("M38,22 Q60,6 82,22", "none", "purple_dark", 4) +
         rect(46, 14, 28, 14, "purple", "purple_dark", rx=4) + rect(34, 26, 52, 80, "sky", "sky_dark", rx=16) +
         rect(34, 54, 52, 30, "purple", "purple_dark", 3, rx=2) + star(60, 69, 9, "white", None, 0) + gloss(46, 42, 6, 10)),
        ("a pile of textbooks",
         ground(rx=44) + rect(18, 80, 84, 24, "green", "green_dark", rx=4) + rect(22, 84, 72, 4, "white") +
         rect(24, 56, 76, 24, "red", "red_dark", rx=4, rot=-4) + rect(28, 60, 64, 4, "white", rot=-4) +
         path("M20,46 Q40,36 60,44 Q80,36 100,46 L100,56 Q80,48 60,56 Q40,48 20,56 Z", "white", "blue_dark") +
         path("M20,46 Q40,36 60,44 Q80,36 100,46 L98,22 Q80,14 60,22 Q40,14 22,22 Z", "white", "blue_dark") + line("M60,22 V44", "blue_dark", 2) +
         line("M30,26 q12,-4 22,0 M30,32 q12,-4 22,0 M68,26 q12,-4 22,0 M68,32 q12,-4 22,0", "grey", 2)),
        ("a school uniform",
         ground(rx=36) + path("M60,14 q-4,-8 4,-8", "none", "grey_dark", 3) + path("M36,18 L84,18", "none", "grey_dark", 3) +
         path("M38,18 L20,30 L12,56 L28,62 L34,46 L34,104 L86,104 L86,46 L92,62 L108,56 L100,30 L82,18 Q60,30 38,18 Z", "white", "sky_dark") +
         path("M38,18 L60,46 L82,18 L92,26 L60,58 L28,26 Z", "blue", "blue_dark", 2.5) + line("M30,28 L60,54 L90,28", "white", 2) +
         path("M60,52 L48,62 L50,74 L60,66 L70,74 L72,62 Z", "red", "red_dark", 2) + path("M34,88 H86", "none", "sky_dark", 2)),
    ]


def moto():
    return [
        ("a little motor scooter",
         ground(rx=46) + wheel(30, 92, 13) + wheel(92, 92, 13) +
         path("M24,84 Q24,64 46,64 L74,64 L80,82 L56,88 L30,88 Z", "red", "red_dark") +
         path("M74,64 L86,30 L94,30", "none", "grey_dark", 5) + path("M80,82 L92,92", "none", "grey_dark", 5) +
         path("M84,30 L100,26", "none", "ink", 5) + rect(36, 54, 30, 10, "ink", rx=5) + circle(90, 44, 5, "gold", "gold_dark", 2) +
         gloss(44, 70, 12, 3)),
        ("a motorbike helmet",
         ground(rx=40) + path("M20,78 C16,40 36,20 62,20 C90,20 104,42 102,70 L102,88 Q102,96 94,96 L30,96 Q20,96 20,78 Z", "red", "red_dark", 4) +
         path("M48,50 L100,50 Q104,72 96,80 L56,80 Q44,80 44,66 Q44,50 48,50 Z", "ink", "shadow", 3) + gloss(80, 60, 14, 5) +
         path("M30,40 Q46,24 64,24", "none", "white", 5) + line("M26,88 H60", "red_dark", 3)),
        ("a racing suit",
         ground(rx=36) +
         path("M42,14 L24,24 L12,64 L26,68 L34,46 L34,106 L56,106 L60,70 L64,106 L86,106 L86,46 L94,68 L108,64 L96,24 L78,14 Q60,22 42,14 Z", "blue", "blue_dark") +
         path("M54,18 L54,106 M66,18 L66,106", "none", "white", 5) + path("M42,14 Q60,24 78,14", "none", "blue_dark", 4) +
         circle(82, 40, 8, "white", "blue_dark", 2) + star(82, 40, 5, "red", None, 0) + rect(30, 60, 8, 10, "red", None, rot=-10) + rect(82, 60, 8, 10, "red", None, rot=10)),
        ("a motorbike fuel tank",
         ground(rx=44) + path("M14,76 Q12,44 46,38 L80,36 Q106,38 108,64 Q108,84 86,86 L34,88 Q16,88 14,76 Z", "red", "red_dark", 4) +
         path("M22,70 Q40,54 74,54 Q96,54 102,66", "none", "white", 6) + path("M22,70 Q40,54 74,54 Q96,54 102,66", "none", "gold", 2.5) +
         rect(54, 28, 18, 10, "grey", "grey_dark", 2.5, rx=3) + rect(58, 22, 10, 8, "grey_dark", rx=2) + gloss(60, 46, 26, 5)),
        ("a headlight",
         ground(rx=34) + line("M96,30 l14,-10 M100,58 h16 M96,86 l14,10", "gold", 4) +
         rect(50, 90, 20, 18, "grey_dark", rx=3) + circle(58, 58, 38, "grey", "grey_dark", 4) + circle(58, 58, 28, "gold", "gold_dark", 3) +
         circle(58, 58, 18, "white", "gold", 3) + gloss(48, 42, 12, 6)),
        ("a wheel",
         ground(rx=40) + circle(60, 60, 46, "ink", "shadow", 3) + circle(60, 60, 32, "grey", "grey_dark", 3) +
         "".join(line(f"M60,60 l{dx},{dy}", "grey_dark", 4) for dx, dy in [(30, 0), (-30, 0), (0, 30), (0, -30), (21, 21), (-21, 21), (21, -21), (-21, -21)]) +
         circle(60, 60, 10, "red", "red_dark", 3) +
         "".join(rect(60 + 40 * dx - 2, 60 + 40 * dy - 2, 4, 4, "grey_dark", rx=1) for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)])),
    ]


def snowman():
    return [
        ("a carrot nose",
         ground(rx=44) + ellipse(28, 36, 14, 6, "green", "green_dark", 2.5, rot=-40) + ellipse(22, 52, 14, 6, "green", "green_dark", 2.5, rot=10) +
         path("M24,44 Q28,32 44,34 L108,86 Q104,92 96,90 Z", "orange", "orange_dark", 4) +
         line("M46,44 l6,-6 M62,56 l6,-6 M78,68 l6,-6", "orange_dark", 2.5) + gloss(52, 44, 14, 3)),
        ("a snowman's top hat",
         ground(rx=46) + ellipse(60, 92, 50, 12, "ink", "shadow", 3) + path("M30,90 L34,22 Q60,14 86,22 L90,90 Q60,98 30,90 Z", "ink", "shadow", 3) +
         path("M32,70 Q60,78 88,70 L89,84 Q60,92 31,84 Z", "red", "red_dark", 2) + ellipse(60, 22, 26, 5, "grey_dark") +
         ellipse(74, 70, 6, 8, "green", "green_dark", 2, rot=30) + circle(80, 74, 3, "red", "red_dark", 1.5) +
         gloss(44, 40, 5, 16)),
        ("a pile of snowballs",
         ground(rx=46) + circle(34, 84, 22, "white", "sky_dark") + circle(84, 84, 22, "white", "sky_dark") + circle(60, 50, 24, "white", "sky_dark") +
         path("M22,76 q6,-8 14,-8 M72,76 q6,-8 14,-8 M48,42 q6,-8 14,-8", "none", "sky", 3) + circle(100, 24, 2.5, "sky_dark") + circle(16, 34, 2, "sky_dark")),
        ("a pair of mittens",
         ground(rx=46) +
         path("M14,60 Q6,40 16,34 Q22,32 26,40 L30,30 Q34,18 46,20 Q58,24 56,40 L52,76 L26,80 Z", "red", "red_dark", 3) + rect(22, 76, 34, 14, "white", "paper_edge", 2.5, rx=4, rot=-6) +
         path("M106,60 Q114,40 104,34 Q98,32 94,40 L90,30 Q86,18 74,20 Q62,24 64,40 L68,76 L94,80 Z", "red", "red_dark", 3) + rect(64, 76, 34, 14, "white", "paper_edge", 2.5, rx=4, rot=6) +
         path("M56,84 Q60,102 64,84", "none", "gold_dark", 2.5) + star(40, 52, 6, "white", None, 0) + star(80, 52, 6, "white", None, 0)),
        ("a broom",
         ground(rx=40) + line("M88,10 L56,72", "brown_dark", 9) + line("M88,10 L56,72", "brown", 5) +
         path("M44,66 L66,78 L62,92 Q50,112 22,106 Q24,82 44,66 Z", "gold", "gold_dark", 3) +
         rect(46, 64, 22, 10, "red", "red_dark", 2, rx=3, rot=28) + line("M40,84 L30,102 M48,88 L40,106 M56,90 L52,106", "gold_dark", 2)),
        ("a snowflake",
         ground(rx=30) + "".join(
             f'<g transform="rotate({a} 60 58)">' + line("M60,58 V12", "blue_dark", 8) + line("M60,58 V12", "sky", 4) +
             line("M60,28 l-10,-10 M60,28 l10,-10 M60,42 l-8,-8 M60,42 l8,-8", "blue_dark", 6) +
             line("M60,28 l-10,-10 M60,28 l10,-10 M60,42 l-8,-8 M60,42 l8,-8", "sky", 2.5) + "</g>" for a in range(0, 360, 60)) +
         circle(60, 58, 9, "white", "blue_dark", 3)),
    ]


def cows():
    return [
        ("a spotted cow", ground(rx=36) + cow_head(60, 60, 30)),
        ("a cow bell",
         ground(rx=30) + path("M34,26 Q60,0 86,26", "none", "brown_dark", 8) + path("M34,26 Q60,0 86,26", "none", "brown", 4) +
         rect(22, 20, 76, 12, "brown", "brown_dark", rx=5) + circle(60, 26, 4, "gold", "gold_dark", 2) +
         path("M40,32 L80,32 L92,94 L28,94 Z", "gold", "gold_dark", 4) + rect(24, 90, 72, 10, "gold", "gold_dark", rx=4) +
         circle(60, 104, 6, "gold_dark") + gloss(48, 54, 6, 16) + line("M36,70 H84", "gold_dark", 2.5)),
        ("a haystack",
         ground(rx=50) + path("M12,104 Q10,60 34,40 Q60,18 86,40 Q110,60 108,104 Z", "gold", "gold_dark", 4) +
         line("M26,96 q6,-26 18,-44 M46,100 q2,-34 14,-58 M70,100 q0,-34 -4,-56 M92,96 q-4,-26 -16,-44", "gold_dark", 2.5) +
         path("M18,78 Q60,66 102,78 L102,86 Q60,74 18,86 Z", "brown", "brown_dark", 2) + line("M54,22 l-4,-10 M64,22 l6,-8", "gold_dark", 2.5)),
        ("a milk pail",
         ground(rx=36) + path("M28,44 Q28,6 60,6 Q92,6 92,44", "none", "grey_dark", 4) +
         path("M26,44 L94,44 L86,104 Q60,110 34,104 Z", "grey", "grey_dark") + ellipse(60, 44, 34, 8, "white", "grey_dark") +
         line("M28,62 Q60,70 92,62 M31,86 Q60,94 89,86", "grey_dark", 2.5) + path("M72,50 q4,10 0,14 q-4,-4 0,-14 Z", "white") + gloss(42, 70, 5, 14)),
        ("a calf",
         ground(rx=44) + rect(34, 84, 8, 22, "white", "grey_dark", 2.5, rx=3) + rect(78, 84, 8, 22, "white", "grey_dark", 2.5, rx=3) +
         ellipse(64, 78, 32, 18, "white", "grey_dark") + ellipse(74, 74, 10, 8, "brown") + ellipse(50, 84, 7, 5, "brown") +
         path("M94,72 q12,4 8,18", "none", "grey_dark", 3) + cow_head(38, 50, 20, calf=True)),
        ("a pasture",
         '<circle cx="60" cy="56" r="50" fill="@sky@" stroke="@sky_dark@" stroke-width="3"/>' +
         path("M10,80 Q40,56 70,70 Q92,60 110,70 L110,82 Q60,120 10,82 Z", "green", "green_dark") +
         path("M62,40 L78,28 L94,40 L94,64 L62,64 Z", "red", "red_dark", 3) + path("M60,42 L78,26 L96,42", "none", "white", 4) +
         rect(72, 50, 12, 14, "white", "red_dark", 2) +
         "".join(rect(x, 70, 5, 22, "white", "grey_dark", 1.5, rx=1) for x in (18, 32, 46)) + line("M16,76 H54 M16,86 H54", "white", 3) +
         circle(30, 28, 8, "gold", "gold_dark", 2)),
    ]


def pandas():
    return [
        ("bamboo", ground(rx=40) + bamboo(44, 16, 108) + bamboo(68, 30, 108) + bamboo(90, 48, 108, 7)),
        ("a panda hugging a heart",
         ground(rx=42) + ellipse(60, 84, 34, 26, "white", "grey_dark") + ellipse(36, 102, 12, 9, "ink") + ellipse(84, 102, 12, 9, "ink") +
         path("M60,96 C44,84 40,70 50,66 C56,64 60,70 60,72 C60,70 64,64 70,66 C80,70 76,84 60,96 Z", "red", "red_dark", 2.5) +
         ellipse(40, 78, 10, 14, "ink", rot=-40) + ellipse(80, 78, 10, 14, "ink", rot=40) + panda_face(60, 40, 26)),
        ("a rolling panda",
         f'<ellipse cx="66" cy="110" rx="30" ry="4" fill="@shadow@" opacity="0.3" filter="url(#soft)"/>' +
         line("M8,60 h14 M4,74 h18 M10,88 h12", "grey", 3) +
         f'<g transform="rotate(-30 66 64)">' + circle(66, 64, 42, "white", "grey_dark") +
         ellipse(40, 92, 12, 9, "ink", rot=30) + ellipse(96, 88, 12, 9, "ink", rot=-30) +
         panda_face(66, 56, 26) + "</g>"),
        ("a panda lantern",
         ground(rx=30) + line("M60,2 V14", "gold_dark", 3) + rect(46, 12, 28, 8, "gold", "gold_dark", 2, rx=2) +
         ellipse(60, 58, 42, 38, "red", "red_dark") + line("M36,28 Q28,58 36,88 M84,28 Q92,58 84,88 M60,20 V96", "red_dark", 2) +
         rect(46, 94, 28, 8, "gold", "gold_dark", 2, rx=2) + line("M54,102 v12 M60,102 v14 M66,102 v12", "gold", 2.5) +
         panda_face(60, 58, 20) + gloss(44, 34, 8, 6)),
        ("panda rice dumplings",
         ground(rx=30) + line("M60,8 V112", "tan_dark", 5) + line("M60,8 V112", "tan", 2.5) +
         circle(60, 88, 16, "green", "green_dark") + circle(60, 60, 16, "pink", "pink_dark") + circle(60, 60, 4, "white") +
         circle(60, 28, 17, "white", "grey_dark") + panda_face(60, 30, 15)),
        ("a bamboo grove",
         '<circle cx="60" cy="58" r="50" fill="@sky@" stroke="@sky_dark@" stroke-width="3"/>' +
         path("M12,84 Q60,64 108,84 L104,92 Q60,118 16,92 Z", "green", "green_dark") +
         bamboo(30, 26, 90, 7) + bamboo(52, 12, 96, 8) + bamboo(76, 20, 94, 7) + bamboo(94, 40, 88, 6, False) +
         circle(40, 100, 6, "white", "grey_dark", 2) + circle(35, 95, 2.5, "ink") + circle(45, 95, 2.5, "ink")),
    ]


def sheeps():
    return [
        ("a curly sheep", ground(rx=40) + sheep(60, 56, 30)),
        ("a ball of yarn",
         ground(rx=44) + line("M24,20 L78,78 M96,16 L52,80", "brown", 4) + circle(24, 20, 4, "brown", "brown_dark", 2) + circle(96, 16, 4, "brown", "brown_dark", 2) +
         circle(60, 68, 36, "pink", "pink_dark", 4) + line("M30,56 Q60,36 92,60 M26,72 Q60,50 96,76 M34,90 Q60,66 88,94", "pink_dark", 2.5) +
         line("M42,38 Q34,70 48,102", "pink_dark", 2.5) + path("M96,80 Q110,96 96,108", "none", "pink_dark", 3)),
        ("a little lamb", ground(rx=30) + sheep(60, 64, 22, lamb=True)),
        ("a shepherd's crook",
         ground(rx=26) + path("M56,110 L56,34 Q56,10 76,10 Q96,10 96,30 Q96,44 84,44", "none", "brown_dark", 10) +
         path("M56,110 L56,34 Q56,10 76,10 Q96,10 96,30 Q96,44 84,44", "none", "brown", 5) +
         path("M56,52 C40,40 32,50 38,58 C42,62 50,60 56,56 C62,60 70,62 74,58 C80,50 72,40 56,52 Z", "red", "red_dark", 2.5) +
         path("M54,56 L46,78 M58,56 L66,78", "none", "red", 4) + circle(56, 54, 4, "red", "red_dark", 2)),
        ("a cloud sheep",
         '<circle cx="60" cy="58" r="50" fill="@sky@" stroke="@sky_dark@" stroke-width="3"/>' +
         "".join(circle(x, y, r, "white", "sky_dark", 2.5) for x, y, r in [(34, 62, 16), (52, 48, 18), (74, 48, 16), (88, 64, 14), (62, 70, 18)]) +
         path("M28,64 Q60,86 92,68", "none", "white", 12) +
         ellipse(60, 62, 9, 11, "grey_dark") + eyes(60, 60, 3.5, 1.4) + rect(44, 80, 4, 10, "ink", rx=2) + rect(72, 80, 4, 10, "ink", rx=2) +
         circle(20, 30, 4, "white") + circle(98, 24, 3, "white")),
        ("a wool blanket",
         ground(rx=48) + path("M12,42 L108,42 L108,96 L12,96 Z", "purple", "purple_dark", 3) +
         path("M12,42 Q60,30 108,42 L108,56 Q60,44 12,56 Z", "paper", "paper_edge", 2.5) +
         line("M12,70 H108 M12,84 H108", "paper", 4) + line("M36,56 V96 M60,54 V96 M84,56 V96", "purple_dark", 2) +
         "".join(line(f"M{x},96 v8", "purple_dark", 2.5) for x in range(18, 108, 8))),
    ]


def dogs():
    return [
        ("a bone",
         ground(rx=46) + '<g transform="rotate(-25 60 60)">' +
         "".join(circle(x, y, 12, "white", "tan_dark", 4) for x, y in [(30, 50), (30, 70), (90, 50), (90, 70)]) +
         rect(30, 50, 60, 20, "white", "tan_dark", 4) +
         "".join(circle(x, y, 10, "white") for x, y in [(30, 50), (30, 70), (90, 50), (90, 70)]) + rect(30, 52, 60, 16, "white") +
         line("M40,56 H80", "paper_edge", 3) + "</g>"),
        ("a frisbee",
         ground(rx=46) + ellipse(60, 64, 48, 26, "blue", "blue_dark", 4) + ellipse(60, 60, 38, 18, "sky", "blue_dark", 2.5) +
         ellipse(60, 60, 18, 8, "blue", "blue_dark", 2) + path("M24,60 Q60,40 96,60", "none", "white", 2.5) + star(60, 60, 6, "gold", None, 0)),
        ("a dog house",
         ground(rx=50) + rect(24, 52, 72, 54, "brown", "brown_dark") + path("M14,58 L60,18 L106,58 Z", "red", "red_dark", 4) +
         path("M46,106 L46,82 Q46,68 60,68 Q74,68 74,82 L74,106 Z", "ink") + line("M30,66 H90", "brown_dark", 2) +
         rect(50, 38, 20, 8, "white", "red_dark", 2, rx=2) + ellipse(96, 104, 10, 5, "grey", "grey_dark", 2) + path("M90,102 h12", "none", "brown", 3)),
        ("a dog collar",
         ground(rx=40) + ellipse(60, 52, 42, 30, "none", "red_dark", 16) + ellipse(60, 52, 42, 30, "none", "red", 11) +
         "".join(circle(60 + 42 * c, 52 + 30 * s, 2.5, "gold") for c, s in [(-0.95, 0.3), (-0.7, 0.7), (0.7, 0.7), (0.95, 0.3), (-0.9, -0.45), (0.9, -0.45), (0, -1)]) +
         rect(52, 76, 16, 10, "grey", "grey_dark", 2, rx=3) + circle(60, 96, 12, "gold", "gold_dark", 3) +
         path("M60,101 C52,96 52,90 56,89 C58,88 60,90 60,91 C60,90 62,88 64,89 C68,90 68,96 60,101 Z", "gold_dark")),
        ("a little shiba", ground(rx=36) + shiba(60, 62, 34)),
        ("a tennis ball for a dog",
         ground(rx=40) + circle(60, 60, 42, "green", "green_dark", 4) + circle(60, 60, 40, "gold", None) +
         f'<circle cx="60" cy="60" r="40" fill="@green@" opacity="0.35"/>' +
         path("M26,36 Q50,60 26,86", "none", "white", 5) + path("M94,34 Q70,60 94,86", "none", "white", 5) + gloss(48, 38, 14, 8)),
    ]


GROUPS = [christmas, mice, coco, school_bus, penguins, school_girl, moto, snowman, cows, pandas, sheeps, dogs]


def main():
    with open(os.path.join(ROOT, "Gashapon.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    written = 0
    for group in catalogue:
        kind = group["collectTpye"]
        pictures = GROUPS[kind]()
        folder = os.path.join(OUT, TYPES[kind])
        os.makedirs(folder, exist_ok=True)
        for item in group["gashaponDatas"]:
            what, body = pictures[item["index"]]
            with open(os.path.join(folder, f"{item['index']}.svg"), "w", encoding="utf-8") as f:
                f.write(HEAD.format(what=f"{item['name']}: {what}") + "    " + body + "\n" + TAIL)
            written += 1
    print(f"make_item_art: {written} item sources under {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
