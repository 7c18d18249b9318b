"""What the asset generators share: writing records as this folder's JSON
(short number lists on one line), and the pieces of templates, materials
and tone sounds they are made of. Imported by the scripts beside it."""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The passengers' colours in SkinType order (Blue, Yellow, Red, Green,
# Purple, Pink); the vehicles' bodies take the same, so a bus reads as the
# colour it takes.
COLOURS = [
    ("blue", [0.13, 0.43, 0.96, 1]),
    ("yellow", [1.00, 0.82, 0.08, 1]),
    ("red", [0.90, 0.13, 0.13, 1]),
    ("green", [0.16, 0.76, 0.27, 1]),
    ("purple", [0.56, 0.24, 0.86, 1]),
    ("pink", [1.00, 0.46, 0.74, 1]),
]


def tidy(value):
    """Rounds the layout arithmetic's floats (1.15 rather than 1.1499999999999999)."""
    if isinstance(value, float):
        r = round(value, 4)
        return int(r) if r == int(r) else r
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def write_raw(path, data):
    """Writes data as assets/<path>.json, numbers as they are."""
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        text = json.dumps(data, ensure_ascii=False, indent=1)
        # Short lists of numbers stay on one line.
        text = re.sub(r"\[\s*([-0-9.e,\s]+?)\s*\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]", text)
        f.write(text + "\n")


def write(path, data):
    """Writes data as assets/<path>.json, its floats tidied."""
    write_raw(path, tidy(data))


def material(path, name, color, shader="Standard"):
    write(path, {"name": name, "shader": shader, "colors": {"_Color": color}})
    return path


def tone(path, frequencies, duration, volume, shape):
    write(path, {"tone": {"frequencies": frequencies, "duration": duration, "volume": volume, "shape": shape}})
    return path


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=True, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    t = {}
    if position:
        t["position"] = position
    if rotation:
        t["rotation"] = rotation
    if scale:
        t["scale"] = scale
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


# The screens' pieces: sprites come from UI/Sprites, and a white label
# reads on a bright button by its dark ring.
WHITE = [1, 1, 1, 1]
INK = [0.23, 0.18, 0.16, 1]
OUTLINE = 4


def ui_node(name, components, children=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=WHITE, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "UI/Sprites/" + sprite
    return c


def text(value, size, color=INK):
    out = {"type": "Text", "text": value, "fontSize": size, "alignment": 4}
    if color == WHITE:
        out.update(outlineColor=INK, outlineWidth=OUTLINE)
    return {**out, "color": color, "raycastTarget": False}


def mesh(shape, size, mats, enabled=True):
    m = {"type": "MeshRenderer", "shape": shape, "meshSize": size, "materials": mats}
    if not enabled:
        m["enabled"] = False
    return m
