#!/usr/bin/env python3
"""Writes the passenger figure assets: the ten models, their materials and
controllers, the skin configuration, the knocked-down wrapper, the special
seat's sign board and the two pooled effects (the skin icons are vector art).

Run from anywhere: python3 assets/tools/make_figures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_json import COLOURS, ROOT, write_raw as write  # noqa: E402


def material(path, name, color, floats=None, colors=None, shader="Figure"):
    c = {"_Color": color}
    c.update(colors or {})
    m = {"name": name, "shader": shader, "colors": c}
    if floats:
        m["floats"] = floats
    write(path, m)
    return path


# ---- colours: COLOURS, in SkinType order ----


def shade(c, k):
    return [round(c[0] * k, 3), round(c[1] * k, 3), round(c[2] * k, 3), 1]


def brighten(c, k):
    """The colour k times as bright, hue kept (a channel stops at 1)."""
    return [round(min(1.0, c[i] * k), 3) for i in range(3)] + [1]


WHITE = [1, 1, 1, 1]
first, second, first_outline = [], [], []
for name, c in COLOURS:
    first.append(material(f"Skins/People/Colors/{name}", name, c, {"_OutlineWidth": 0, "_Emission": 0, "_Gray": 0}))
    second.append(material(f"Skins/People/Colors/{name}_2", name + " 2", shade(c, 0.62),
                           {"_OutlineWidth": 0, "_Emission": 0, "_Gray": 0}))
    # A passenger with a way out: its own colour, a little brighter (not
    # lifted towards white, which reads pastel), inside the white shell.
    first_outline.append(material(f"Skins/People/Colors/{name}_outline", name + " outline", brighten(c, 1.15),
                                  {"_OutlineWidth": 0, "_Emission": 0, "_Gray": 0}))
gray = material("Skins/People/Colors/gray", "gray", [0.52, 0.53, 0.56, 1],
                {"_OutlineWidth": 0, "_Emission": 0, "_Gray": 1})
outline_off = material("Skins/People/Outline/outline_off", "outline off", WHITE,
                       {"_OutlineWidth": 0, "_Emission": 0, "_Gray": 0}, {"_OutlineColor": [1, 1, 1, 0]})
outline_on = material("Skins/People/Outline/outline_on", "outline on", WHITE,
                      {"_OutlineWidth": 0.08, "_Emission": 0, "_Gray": 0}, {"_OutlineColor": WHITE})

# The names the models are authored with: they mark the colour slots.
base_blue = material("Skins/People/Base/man-blue", "man-blue", COLOURS[0][1])
base_blue2 = material("Skins/People/Base/man-blue_2", "man-blue 2", shade(COLOURS[0][1], 0.62))
base_white = material("Skins/People/Base/man-white", "man-white", WHITE, {"_OutlineWidth": 0},
                      {"_OutlineColor": [1, 1, 1, 0]})
face = material("Skins/People/Base/face", "face", [1.0, 0.83, 0.68, 1])
hair = material("Skins/People/Base/hair", "hair", [0.18, 0.12, 0.08, 1])
shadow = material("Skins/People/Base/shadow", "shadow", [0, 0, 0, 0.35], shader="Shadow")
bandage = material("Skins/People/Base/bandage", "bandage", [0.97, 0.97, 0.94, 1])
accent = material("Skins/People/Base/accent", "accent", [0.15, 0.15, 0.17, 1])
chair = material("Skins/People/Base/wheelchair", "wheelchair", [0.62, 0.64, 0.68, 1])
# The outfits' fixed colours (never recoloured): white cloth and a gold trim.
cloth = material("Skins/People/Base/cloth", "cloth", [0.97, 0.96, 0.93, 1])
trim = material("Skins/People/Base/trim", "trim", [1.0, 0.78, 0.24, 1])

# ---- controllers ----
PARAMS = [{"name": "Run", "type": "bool", "default": False},
          {"name": "Idle", "type": "bool", "default": True},
          {"name": "Sit", "type": "trigger"}]


def walk_controller(path, run_length):
    write(path, {
        "parameters": PARAMS,
        "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1.2, "loop": True},
                   {"name": "Run", "length": run_length, "loop": True},
                   {"name": "Sit", "length": 1.0, "loop": True}],
        "transitions": [
            {"from": "Any", "to": "Sit", "conditions": [{"parameter": "Sit"}]},
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "equals": True}]},
            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Idle", "equals": True}]},
            {"from": "Sit", "to": "Run", "conditions": [{"parameter": "Run", "equals": True}]},
            {"from": "Sit", "to": "Idle", "conditions": [{"parameter": "Idle", "equals": True}]},
        ],
    })
    return path


move_rac = walk_controller("Animators/PeopleMove", 0.6)
special_rac = walk_controller("Animators/SpecialPeopleMove", 0.9)
seat_rac = "Animators/PeopleSeat"
write(seat_rac, {
    "parameters": PARAMS,
    "defaultState": "Sitting",
    "states": [{"name": n, "length": 1.0, "loop": True}
               for n in ["Sitting", "specialSeat", "SeatMagicCarpet", "FlySword", "DrivingMoto", "SeatMoto"]],
    "transitions": [{"from": "Any", "to": "Sitting", "conditions": [{"parameter": "Sit"}]}],
})

# ---- the parade's dance controller ----
# An idle cycle that ends with FinishIdle, then the dance the integer Dance_Id
# names, which starts with StartDance and goes back to idle when it ends. The
# tracks move the parts every model shares (under "Figure") relative to their
# own pose; every clip starts and ends in that pose, so no state change jumps.

ARM = 0.8   # about a model's arm length: arms turn at the shoulder, not their middle
LEG = 0.9   # about a model's leg length: legs turn at the hip


def arm_keys(side, angles):
    """Rotation and offset keys that turn an arm outwards by the angle (degrees) at its shoulder."""
    rot, pos = [], []
    for t, a in angles:
        r = math.radians(a) * side
        rot.append([t, 0, 0, round(a * side, 2)])
        pos.append([t, round(ARM / 2 * math.sin(r), 4), round(ARM / 2 * (1 - math.cos(r)), 4), 0])
    return rot, pos


def leg_keys(angles):
    """Keys that swing a leg forwards by the angle (degrees) at its hip."""
    rot, pos = [], []
    for t, a in angles:
        r = math.radians(-a)
        rot.append([t, round(-a, 2), 0, 0])
        pos.append([t, 0, round(LEG / 2 * (1 - math.cos(r)), 4), round(-LEG / 2 * math.sin(r), 4)])
    return rot, pos


def clip(length, arms=None, legs=None, turn=None, move=None):
    """Tracks of one clip; each argument is a list of (time, value) keys."""
    tracks = []
    for side, name in ((-1, "ArmL"), (1, "ArmR")):
        if arms and arms.get(name):
            rot, pos = arm_keys(side, arms[name])
            tracks += [{"path": f"Figure/{name}", "property": "rotation", "keys": rot},
                       {"path": f"Figure/{name}", "property": "position", "keys": pos}]
    for name in ("LegL", "LegR"):
        if legs and legs.get(name):
            rot, pos = leg_keys(legs[name])
            tracks += [{"path": f"Figure/{name}", "property": "rotation", "keys": rot},
                       {"path": f"Figure/{name}", "property": "position", "keys": pos}]
    if turn:
        tracks.append({"path": "Figure", "property": "rotation", "keys": [[t, *v] for t, v in turn]})
    if move:
        tracks.append({"path": "Figure", "property": "position", "keys": [[t, *v] for t, v in move]})
    return tracks


def beats(length, values, rest=0):
    """Evenly spaced keys over the clip, the rest pose added at both ends."""
    n = len(values) + 1
    return [(0, rest)] + [(round(length * (i + 1) / n, 3), v) for i, v in enumerate(values)] + [(length, rest)]


IDLE = 1.0
DANCES = [
    # 1: both hands up, swaying
    (2.0, clip(2.0, arms={"ArmL": beats(2.0, [150, 165, 150, 165, 150]), "ArmR": beats(2.0, [150, 165, 150, 165, 150])},
               turn=beats(2.0, [[0, 0, 12], [0, 0, -12], [0, 0, 12], [0, 0, -12], [0, 0, 0]], [0, 0, 0]))),
    # 2: the twist, arms out
    (2.0, clip(2.0, arms={"ArmL": beats(2.0, [80, 60, 80, 60, 80]), "ArmR": beats(2.0, [60, 80, 60, 80, 60])},
               turn=beats(2.0, [[0, 35, 0], [0, -35, 0], [0, 35, 0], [0, -35, 0], [0, 0, 0]], [0, 0, 0]))),
    # 3: two jumps with the hands thrown up
    (1.6, clip(1.6, arms={"ArmL": beats(1.6, [40, 160, 40, 160, 40]), "ArmR": beats(1.6, [40, 160, 40, 160, 40])},
               move=beats(1.6, [[0, 0, 0], [0, 0.45, 0], [0, 0, 0], [0, 0.45, 0], [0, 0, 0]], [0, 0, 0]))),
    # 4: pointing up and down, the other hand on the hip
    (2.0, clip(2.0, arms={"ArmL": beats(2.0, [40, 40, 40, 40, 40]), "ArmR": beats(2.0, [140, 20, 140, 20, 140])},
               turn=beats(2.0, [[0, 0, -10], [0, 0, 8], [0, 0, -10], [0, 0, 8], [0, 0, -10]], [0, 0, 0]))),
    # 5: a spin with the arms out
    (1.6, clip(1.6, arms={"ArmL": beats(1.6, [85, 90, 90, 85]), "ArmR": beats(1.6, [85, 90, 90, 85])},
               turn=[(0, [0, 0, 0]), (0.4, [0, 90, 0]), (0.8, [0, 180, 0]), (1.2, [0, 270, 0]), (1.6, [0, 360, 0])])),
    # 6: kicks, the arms swinging against the legs
    (2.0, clip(2.0, arms={"ArmL": beats(2.0, [50, 10, 50, 10, 50]), "ArmR": beats(2.0, [10, 50, 10, 50, 10])},
               legs={"LegL": beats(2.0, [40, 0, 40, 0, 40]), "LegR": beats(2.0, [0, 40, 0, 40, 0])})),
    # 7: side steps with a wave over the head
    (2.0, clip(2.0, arms={"ArmL": beats(2.0, [30, 30, 30, 30, 30]), "ArmR": beats(2.0, [170, 130, 170, 130, 170])},
               move=beats(2.0, [[-0.25, 0.05, 0], [0.25, 0, 0], [-0.25, 0.05, 0], [0.25, 0, 0], [0, 0.05, 0]], [0, 0, 0]))),
]

dance_rac = "Animators/DanceAnim"
write(dance_rac, {
    "parameters": [{"name": "Dance_Id", "type": "int", "default": 0}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "length": IDLE, "loop": True,
                "events": [{"name": "FinishIdle", "time": round(IDLE * 0.95, 3)}],
                "tracks": clip(IDLE, arms={"ArmL": beats(IDLE, [12]), "ArmR": beats(IDLE, [12])},
                               move=beats(IDLE, [[0, 0.08, 0]], [0, 0, 0]))}] +
              [{"name": f"Dance{i}", "length": length, "loop": False,
                "events": [{"name": "StartDance", "time": 0}], "tracks": tracks}
               for i, (length, tracks) in enumerate(DANCES, start=1)],
    "transitions": [{"from": "Idle", "to": f"Dance{i}", "conditions": [{"parameter": "Dance_Id", "equals": i}]}
                    for i in range(1, len(DANCES) + 1)] +
                   [{"from": f"Dance{i}", "to": "Idle", "hasExitTime": True, "exitTime": 1.0}
                    for i in range(1, len(DANCES) + 1)],
})


# ---- models ----


def part(name, shape, size, pos, mats, children=None, active=True, rot=None):
    node = {"name": name, "active": active,
            "transform": {"position": pos, "rotation": rot or [0, 0, 0], "scale": [1, 1, 1]},
            "components": [{"type": "MeshRenderer", "shape": shape, "meshSize": size, "materials": mats}]}
    if children:
        node["children"] = children
    return node


# Each skin wears a model of its own (skin s is model s + 1), told apart by
# its hat or hair and a piece of outfit: h is the top of the head, f the
# model's figures (body width, body height, leg height, head size, belly).
def looks(h, f):
    bw, bh, lh, hs, belly = f
    neck = lh + bh - 0.04
    mid = lh + bh / 2
    front = belly / 2 + 0.02
    short_hair = [part("Hair", "Sphere", [hs + 0.02, 0.3, hs + 0.02], [0, h - hs * 0.26, -0.03], [hair])]
    return {
        # skin 0: the plain passenger, short hair
        "hair": short_hair,
        # skin 1: a cap and a school bag on the back
        "cap": [part("Hat", "Cylinder", [0.6, 0.14, 0.6], [0, h - 0.06, 0], [base_blue2]),
                part("HatBrim", "Box", [0.34, 0.04, 0.3], [0, h - 0.12, 0.3], [base_blue2]),
                part("Bag", "Box", [bw * 0.72, bh * 0.62, 0.26], [0, mid + 0.05, -belly / 2 - 0.12], [base_blue2, base_white]),
                part("BagFlap", "Box", [bw * 0.74, 0.12, 0.28], [0, mid + bh * 0.3, -belly / 2 - 0.12], [trim])],
        # skin 2: a top hat, a white shirt front and a bow tie
        "tophat": [part("Hat", "Cylinder", [0.42, 0.5, 0.42], [0, h + 0.17, 0], [accent, base_white]),
                   part("HatBand", "Cylinder", [0.44, 0.08, 0.44], [0, h - 0.02, 0], [trim]),
                   part("HatBrim", "Cylinder", [0.7, 0.04, 0.7], [0, h - 0.06, 0], [accent]),
                   part("Shirt", "Box", [bw * 0.34, bh * 0.6, 0.06], [0, neck - bh * 0.3, front], [cloth]),
                   part("BowTie", "Box", [0.3, 0.1, 0.08], [0, neck - 0.04, front + 0.03], [accent])],
        # skin 3: a beanie with a bobble and a scarf
        "beanie": [part("Hat", "Sphere", [0.6, 0.36, 0.6], [0, h - 0.12, 0], [base_blue2, base_white]),
                   part("Bobble", "Sphere", [0.2, 0.2, 0.2], [0, h + 0.08, 0], [cloth]),
                   part("Scarf", "Cylinder", [bw * 0.82, 0.14, belly + 0.08], [0, neck, 0], [trim]),
                   part("ScarfEnd", "Box", [0.14, bh * 0.42, 0.06], [bw * 0.2, neck - bh * 0.22, front + 0.02], [trim])],
        # skin 4: hair in a bun and a skirt
        "bun": short_hair + [part("Bun", "Sphere", [0.26, 0.26, 0.26], [0, h + 0.02, -0.16], [hair]),
                       part("Skirt", "Cylinder", [bw + 0.3, bh * 0.38, belly + 0.3], [0, lh + bh * 0.12, 0], [base_blue2, base_white])],
        # skin 5: a party hat with a bobble over the hair, a ruffled collar
        "cone": short_hair + [part("Hat", "Capsule", [0.3, 0.6, 0.3], [0, h + 0.12, 0], [base_blue]),
                 part("Bobble", "Sphere", [0.18, 0.18, 0.18], [0, h + 0.44, 0], [trim]),
                 part("Collar", "Cylinder", [bw + 0.16, 0.1, belly + 0.22], [0, neck, 0], [cloth])],
        # skin 6: a sweatband and a ponytail
        "band": short_hair + [part("HeadBand", "Cylinder", [0.6, 0.08, 0.6], [0, h - 0.22, 0], [trim]),
                        part("Ponytail", "Capsule", [0.16, 0.42, 0.16], [0, h - 0.3, -hs * 0.55], [hair], rot=[-25, 0, 0])],
        # skin 7: a racing helmet with a visor and a stripe down the suit
        "helmet": [part("Hat", "Sphere", [0.64, 0.42, 0.64], [0, h - 0.16, 0], [base_blue, accent, base_white]),
                   part("Visor", "Box", [hs * 0.78, hs * 0.24, 0.08], [0, h - hs * 0.5, hs * 0.55], [accent]),
                   part("Stripe", "Box", [0.12, bh * 0.9, 0.04], [0, mid, front], [trim])],
        # skin 8: a chef's hat and an apron
        "chef": [part("Hat", "Cylinder", [0.5, 0.3, 0.5], [0, h + 0.06, 0], [cloth]),
                 part("HatPuff", "Sphere", [0.62, 0.32, 0.62], [0, h + 0.26, 0], [cloth]),
                 part("Apron", "Box", [bw * 0.66, bh * 0.8, 0.05], [0, mid - bh * 0.05, front], [cloth])],
    }


# (look, body width, body height, leg height, head size, belly)
MODELS = {
    1: ("hair", 0.72, 1.0, 0.9, 0.56, 0.46),
    2: ("cap", 0.70, 1.0, 0.95, 0.55, 0.45),
    3: ("tophat", 0.66, 1.05, 1.0, 0.52, 0.42),
    4: ("beanie", 0.82, 0.95, 0.85, 0.58, 0.55),
    5: ("bun", 0.64, 0.95, 0.95, 0.54, 0.40),
    6: ("cone", 0.74, 0.9, 0.9, 0.6, 0.48),
    7: ("band", 0.68, 1.1, 1.0, 0.52, 0.44),
    8: ("helmet", 0.78, 1.0, 0.9, 0.56, 0.5),
    9: ("chef", 0.90, 1.05, 0.8, 0.6, 0.62),
    0: ("cap", 0.72, 1.0, 0.9, 0.56, 0.46),
}


# The shadow's side in world units on a figure of scale 1 (a board cell is 1).
SHADOW_SIZE = 0.8


def model(key, name):
    hat, bw, bh, lh, hs, belly = MODELS[key]
    first_model = key == 1
    special = key == 0
    body_y = lh + bh / 2
    head_y = lh + bh + hs / 2 - 0.02
    arm_x = bw / 2 + 0.1
    children = [
        part("LegL", "Box", [0.22, lh, 0.26], [-0.15, lh / 2, 0], [base_blue2, base_white]),
        part("LegR", "Box", [0.22, lh, 0.26], [0.15, lh / 2, 0], [base_blue2, base_white]),
        part("Body", "Capsule", [bw, bh, belly], [0, body_y, 0], [base_blue, base_white]),
        part("ArmL", "Capsule", [0.18, bh * 0.8, 0.18], [-arm_x, body_y, 0], [base_blue, base_white]),
        part("ArmR", "Capsule", [0.18, bh * 0.8, 0.18], [arm_x, body_y, 0], [base_blue, base_white], [
            part("HandBengdai", "Box", [0.22, 0.3, 0.22], [0, -bh * 0.25, 0], [bandage], active=False)]),
        # The face keeps its own material; the outline slot after it is keyed.
        part("Head", "Sphere", [hs, hs, hs], [0, head_y, 0], [face, base_white], [
            part("HeadBengdai", "Cylinder", [hs + 0.04, 0.14, hs + 0.04], [0, 0.06, 0], [bandage], active=False)]),
    ]
    wear = looks(lh + bh + hs - 0.02, (bw, bh, lh, hs, belly))[hat]
    if special:  # the wheelchair's back rest leaves no room for a bag
        wear = [w for w in wear if not w["name"].startswith("Bag")]
    children += wear
    if special:
        # The special passenger rides a wheelchair: two wheels and a back rest.
        children += [
            part("WheelL", "Cylinder", [0.7, 0.08, 0.7], [-0.42, 0.35, 0], [chair, accent], rot=[0, 0, 90]),
            part("WheelR", "Cylinder", [0.7, 0.08, 0.7], [0.42, 0.35, 0], [chair, accent], rot=[0, 0, 90]),
            part("BackRest", "Box", [0.8, 0.7, 0.06], [0, 1.0, -0.3], [chair]),
        ]
    scale = 0.53 if first_model else 1.0
    # The shadow stays outside "Figure", so it takes the model's scale itself;
    # it fits inside one board cell, or neighbours' shadows pile up darker.
    shadow_size = SHADOW_SIZE * scale
    children.append(part("YingZi", "Quad", [shadow_size, shadow_size, 0], [0, 0.02, 0], [shadow], rot=[90, 0, 0]))
    write(f"Prefabs/{name}", {
        "name": name,
        "active": False,
        "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
        "components": [
            {"type": "PlayerSkin", "isFirst": first_model, "isSpecial": special, "isReceiveShadows": False},
            {"type": "Animator", "controller": special_rac if special else move_rac},
            {"type": "TrombleEquipComponent", "headBengdai": "Figure/Head/HeadBengdai",
             "rightHandBengdai": "Figure/ArmR/HandBengdai"},
        ],
        # The parts sit under one child so the first model can be small as a whole.
        "children": [{"name": "Figure", "transform": {"scale": [scale, scale, scale]},
                      "children": [c for c in children if c["name"] != "YingZi"]},
                     next(c for c in children if c["name"] == "YingZi")],
    })


for k in range(1, 10):
    model(k, f"main{k}_blue")
model(0, "main_canjiren")

# ---- knocked-down wrapper ----
write("Prefabs/HitPeopleRoot", {
    "name": "HitPeopleRoot",
    "active": False,
    "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0.2},
        {"type": "BoxCollider", "isTrigger": False, "center": [0, 0.5, 0], "size": [0.9, 1.0, 0.9]},
        {"type": "HitComponent", "HitVelocity": [0, 7, -9]},
    ],
})

# ---- sign board of a special seat ----
sign_board = material("Skins/Signs/sign_board", "sign board", [0.1, 0.36, 0.85, 1])
sign_icon = material("Skins/Signs/sign_icon", "sign icon", WHITE)
sign_post = material("Skins/Signs/sign_post", "sign post", [0.7, 0.7, 0.72, 1])
write("canjiren_paizi", {
    "name": "canjiren_paizi",
    "active": False,
    "children": [
        part("Post", "Cylinder", [0.08, 1.2, 0.08], [0, 0.6, 0], [sign_post]),
        part("Board", "Box", [0.7, 0.7, 0.05], [0, 1.45, 0], [sign_board], [
            part("Icon", "Quad", [0.5, 0.5, 0], [0, 0, 0.03], [sign_icon])]),
    ],
})

# ---- pooled effects ----


def effect(path, name, kind, mat, burst, lifetime, size):
    write(path, {
        "name": name,
        "active": False,
        "components": [{"type": "StackObjectBehaviour", "objectType": kind}, {"type": "EffectAutoHide"}],
        "children": [{"name": "Particles", "components": [{
            "type": "ParticleSystem", "materials": [mat], "duration": lifetime, "loop": False,
            "playOnAwake": True, "startLifetime": lifetime, "startSize": size, "startSpeed": 1.0,
            "rateOverTime": 0, "burstCount": burst, "maxParticles": 64}]}],
    })


emoji = material("Effects/emoji_angry", "emoji angry", [1.0, 0.3, 0.2, 1], shader="Particle")
sparkle = material("Effects/sparkle", "sparkle", [1.0, 0.95, 0.5, 1], shader="Particle")
effect("Prefabs/Effects/Emjoy", "Emjoy", 3, emoji, 1, 0.8, 1.2)
effect("Prefabs/Effects/Effect_Belin", "Effect_Belin", 4, sparkle, 12, 0.6, 0.25)

# ---- skin icons ----
# Drawn as vector art (assets/Art/Skins/People/Icons, rasterised by make_art.py);
# the configuration only names them.
icons = [f"Skins/People/Icons/icon_{i}" for i in range(9)]

# ---- configuration and passenger set 1 ----
write("Skins/People/SkinMaterialsDataConfig", {
    "graymaterial": gray,
    "materials1": first,
    "materials2": second,
    "m1OutlineMaterials": first_outline,
    "outLineMaterials": [outline_off, outline_on],
    "peopleIcons": icons,
    "moveRAC": move_rac,
    "seatRAC": seat_rac,
    "specialMoveRAC": special_rac,
    "HitPeopleRoot": "Prefabs/HitPeopleRoot",
})
write("Skins/People/MaterialsData_1", {
    "isNormal": True,
    "graymaterial": gray,
    "materials": first,
    "oulineMaterials": first_outline,
})
