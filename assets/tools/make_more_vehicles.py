#!/usr/bin/env python3
"""Writes the assets of the special vehicles: the templates of the ship, the
plane, the rocket, the motorbike, the dog sleigh, the magic carpet and the
flying sword, their part materials, their sounds (tone assets), the sled
dogs' controller and their vehicle skin sets Skins/Vehicle/VehicleSkinData_<n>
(2 ship, 3 plane, 5 rocket, 6 motorbike, 7 sleigh, 8 magic carpet,
9 flying sword).

The body colours (Skins/Vehicle/Colors/*), the seat materials
(Skins/Vehicle/Seats/*) and the common parts (glass, trim, wheel, smoke,
ribbon) are the seated vehicles' own, written by make_vehicles.py.

Run from anywhere: python3 assets/tools/make_more_vehicles.py

Layout (template units): the station puts the root on the street at z = 8,
driving towards +x; the camera side is -z, the kerb's boarding point lies at
local z = -1.4. Riders face +x. A seated figure's scale is set by the
vehicle (0.35 or 0.4, divided by 1.89 for the larger models), so each seat
point sits under a scaled "Seat" object that makes the riders read at the
size of a bus passenger. The rocket stands upright and leaves straight up; it is
under 4 units tall, so it waits out of sight below the launch site.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_json import material, mesh, node, tone, write  # noqa: E402

# ---- materials ----
# Shared with the seated vehicles (make_vehicles.py).
BODIES = [f"Skins/Vehicle/Colors/{n}" for n in ("blue", "yellow", "red", "green", "purple", "pink")]
SEAT_FREE = "Skins/Vehicle/Seats/seat_free"
SEAT_TAKEN = "Skins/Vehicle/Seats/seat_taken"
body_base = "Skins/Vehicle/Parts/body_base"
glass = "Skins/Vehicle/Parts/glass"
trim = "Skins/Vehicle/Parts/trim"
wheel = "Skins/Vehicle/Parts/wheel"
smoke = "Skins/Vehicle/Parts/smoke"
ribbon = "Skins/Vehicle/Parts/ribbon"

# Parts of these vehicles only.
P = "Skins/Vehicle/Parts/"
wood = material(P + "wood", "wood", [0.55, 0.36, 0.2, 1])
sail = material(P + "sail", "sail", [0.97, 0.95, 0.88, 1])
steel = material(P + "steel", "steel", [0.78, 0.8, 0.84, 1])
gold = material(P + "gold", "gold", [0.95, 0.74, 0.2, 1])
tassel = material(P + "tassel", "tassel", [0.98, 0.8, 0.25, 1])
pattern = material(P + "carpet_pattern", "carpet pattern", [0.98, 0.9, 0.55, 1])
fur = material(P + "dog_fur", "dog fur", [0.62, 0.6, 0.58, 1])
fur_dark = material(P + "dog_fur_dark", "dog fur dark", [0.25, 0.24, 0.26, 1])
snow = material(P + "snow_spray", "snow spray", [0.95, 0.97, 1, 0.8], shader="Particle")
flame = material(P + "flame", "flame", [1, 0.55, 0.1, 0.9], shader="Particle")
sparkle = material(P + "sword_glow", "sword glow", [0.6, 0.9, 1, 0.8], shader="Particle")
rocket_white = material(P + "rocket_white", "rocket white", [0.95, 0.95, 0.97, 1])
head_base = material(P + "rider_head", "rider head", [0.9, 0.9, 0.9, 1])

# ---- sounds ----


def sounds(name, didi, move_in, leave_out):
    """(frequencies, duration, volume, shape) per vehicle sound."""
    return {t: tone(f"Sounds/Vehicle/{name}_{label}", *spec)
            for t, label, spec in ((0, "DiDi", didi), (1, "MoveIn", move_in), (2, "LeaveOut", leave_out))}


SOUNDS = {
    "Ship": sounds("Ship", ([196, 0, 196], 0.7, 0.5, "sine"),                 # fog horn
                   ([110, 123, 110, 123], 0.6, 0.35, "sine"),                  # engine chugging in
                   ([123, 110, 98, 87], 0.6, 0.35, "sine")),
    "Plane": sounds("Plane", ([988, 1319], 0.3, 0.4, "sine"),                 # cabin chime
                    ([220, 262, 311, 370], 0.6, 0.3, "square"),                # propeller winding up
                    ([370, 415, 466, 523], 0.6, 0.3, "square")),
    "Rocket": sounds("Rocket", ([784, 0, 784, 0, 1046], 0.5, 0.4, "sine"),     # count-down beeps
                     ([98, 110], 0.6, 0.4, "square"),                          # rumble into place
                     ([65, 73, 82, 98, 131], 0.7, 0.5, "square")),             # lift-off
    "Moto": sounds("Moto", ([659, 0, 659], 0.3, 0.45, "square"),              # horn
                   ([147, 196, 147, 220], 0.5, 0.4, "square"),                 # throttle blips
                   ([220, 262, 330, 392], 0.5, 0.4, "square")),                # revving away
    "Sleigh": sounds("Sleigh", ([1568, 1760, 1568, 1760], 0.4, 0.35, "sine"),  # bells
                     ([523, 0, 523, 0], 0.5, 0.3, "square"),                   # barks
                     ([1760, 1568, 1397, 1319], 0.5, 0.35, "sine")),
    "MagicCarpet": sounds("MagicCarpet", ([523, 659, 784, 1046], 0.4, 0.35, "sine"),  # harp run
                          ([392, 440, 494, 523], 0.5, 0.3, "sine"),
                          ([1046, 784, 659, 523], 0.5, 0.3, "sine")),
    "FlySword": sounds("FlySword", ([1760, 2093], 0.3, 0.35, "sine"),         # ring of the blade
                       ([330, 440, 587], 0.4, 0.3, "sine"),                    # swish in
                       ([587, 784, 1046], 0.4, 0.3, "sine")),                  # swish away
}

# ---- template pieces ----


def part(name, shape, position, size, mats, rotation=None, children=None, active=True):
    return node(name, position, rotation, components=[mesh(shape, size, mats)], children=children, active=active)


def sound_node(kind):
    return node("Sound", components=[
        {"type": "AudioSource", "playOnAwake": False, "loop": False},
        {"type": "VehicleAudio", "vehicleSounds": [{"type": t, "clip": c} for t, c in sorted(SOUNDS[kind].items())]},
    ])


def particles(name, position, mat, rate=24, size=0.35, lifetime=0.5, speed=0.6, rotation=None):
    """A looping effect that waits to be played."""
    return node(name, position, rotation, components=[{
        "type": "ParticleSystem", "materials": [mat], "duration": 1.0, "loop": True, "playOnAwake": False,
        "startLifetime": lifetime, "startSize": size, "startSpeed": speed, "rateOverTime": rate, "burstCount": 0,
        "maxParticles": 64}])


def seat_points(xs, y, z, scale, seat_mesh=None):
    """Seat i: "Seats/Seat<i>" (scaled, with the seat renderer when given)
    and its point "Seats/Seat<i>/Point", turned so the rider faces +x."""
    children = []
    for i, x in enumerate(xs):
        comps = [mesh("Box", [0.3, 0.08, 0.3], [seat_mesh])] if seat_mesh else None
        children.append(node(f"Seat{i}", [x, y, z], scale=[scale] * 3, components=comps,
                             children=[node("Point", [0, 0.04, 0], [0, 90, 0])]))
    return (node("Seats", children=children),
            [f"Seats/Seat{i}" for i in range(len(xs))],
            [f"Seats/Seat{i}/Point" for i in range(len(xs))])


def vehicle(name, component, children, extra_components=None):
    path = f"Prefabs/Vehicles/{name}"
    write(path, node(name, active=False, components=[component] + (extra_components or []),
                     children=children + [sound_node(name)]))
    return path


# ---- ship: a side-wheeler; the paddle wheel turns about its axle across the boat ----


def ship():
    seats, seat_renders, points = seat_points([0.9, -0.1, -1.1], 0.85, 0.25, 2.5, SEAT_FREE)
    # Paddles as wide as the wheel, thin, eight round the hub.
    blades = [part(f"Blade{i}", "Box", [0, 0, 0], [0.36, 0.95, 0.07], [body_base], rotation=[i * 45, 0, 0])
              for i in range(4)]
    # The wheel hangs on the hull's near side, midships, half in the water:
    # within the boat's length, so it never stands between two boats. Its
    # local x runs across the boat (world z), the axis it turns about; the hub
    # takes the boat's colour.
    wheel_node = node("PaddleWheel", [0.3, 0.5, -1.05], [0, 90, 0], children=[
        part("Oars", "Cylinder", [0, 0, 0], [0.24, 0.42, 0.24], [body_base], rotation=[0, 0, 90]),
    ] + blades)
    children = [
        part("Hull", "Box", [0, 0.45, 0], [4.0, 0.7, 1.8], [body_base]),
        part("Bow", "Box", [2.0, 0.5, 0], [1.1, 0.6, 1.1], [body_base], rotation=[0, 45, 0]),
        part("Deck", "Box", [0.1, 0.83, 0], [3.8, 0.04, 1.6], [wood]),
        part("Rail", "Box", [0.1, 0.95, -0.85], [3.6, 0.06, 0.06], [trim]),
        part("Cabin", "Box", [-1.55, 1.25, 0], [0.7, 0.8, 1.3], [sail]),
        part("Window", "Box", [-1.55, 1.35, -0.66], [0.4, 0.25, 0.02], [glass]),
        part("Funnel", "Cylinder", [-1.55, 2.05, 0], [0.35, 0.8, 0.35], [wheel]),
        part("Mast", "Cylinder", [1.3, 1.7, 0.3], [0.08, 1.8, 0.08], [wood]),
        part("Flag", "Box", [1.55, 2.45, 0.3], [0.5, 0.3, 0.02], [trim]),
        seats,
        wheel_node,
        particles("Wake", [-2.9, 0.1, 0], smoke, rate=30, size=0.5),
    ]
    component = {"type": "ShipVehicleComponent", "seatRenders": seat_renders, "seatPoints": points,
                 "shipBodyRenderer": "Hull", "oarRenderer": "PaddleWheel/Oars", "trailEffect": "Wake",
                 "rotateTran": "PaddleWheel"}
    return vehicle("Ship", component, children)


# ---- plane: a propeller plane with open cockpits in a row ----


def plane():
    # The seats sit on top of the fuselage, in a row of open cockpits.
    seats, seat_renders, points = seat_points([0.8, -0.05, -0.9], 1.4, 0, 2.8, SEAT_FREE)
    # The propeller's local z runs along the fuselage (world x), the axis it turns about.
    prop = node("Propeller", [2.35, 1.0, 0], [0, 90, 0], children=[
        part("Blades", "Box", [0, 0, 0], [0.14, 1.3, 0.05], [body_base]),
        part("Blades2", "Box", [0, 0, 0], [1.3, 0.14, 0.05], [body_base]),
        part("Spinner", "Sphere", [0, 0, -0.08], [0.28, 0.28, 0.28], [trim]),
    ])
    children = [
        part("Fuselage", "Capsule", [0, 1.0, 0], [0.9, 4.4, 0.9], [body_base], rotation=[0, 0, 90]),
        part("Wing", "Box", [0.4, 0.75, 0], [1.0, 0.08, 4.6], [trim]),
        part("TailWing", "Box", [-1.95, 1.1, 0], [0.5, 0.06, 1.6], [trim]),
        part("Fin", "Box", [-2.0, 1.5, 0], [0.55, 0.75, 0.06], [trim]),
        part("Windscreen", "Box", [1.3, 1.6, 0], [0.05, 0.25, 0.5], [glass]),
        part("GearL", "Cylinder", [0.6, 0.2, -0.6], [0.4, 0.12, 0.4], [wheel], rotation=[90, 0, 0]),
        part("GearR", "Cylinder", [0.6, 0.2, 0.6], [0.4, 0.12, 0.4], [wheel], rotation=[90, 0, 0]),
        seats,
        prop,
        particles("TrailL", [0.0, 0.75, -2.3], ribbon, rate=20, size=0.2),
        particles("TrailR", [0.0, 0.75, 2.3], ribbon, rate=20, size=0.2),
    ]
    component = {"type": "PlaneVehicleComponent", "seatRenders": seat_renders, "seatPoints": points,
                 "shipBodyRenderer": "Fuselage", "oarRenderer": "Propeller/Blades",
                 "trailEffects": ["TrailL", "TrailR"], "rotateTran": "Propeller"}
    return vehicle("Plane", component, children)


# ---- sleigh: a sled pulled by a pair of dogs with coloured saddle cloths ----


def dog(name, x, z):
    return node(name, [x, 0, z], children=[
        part("Body", "Capsule", [0, 0.45, 0], [0.3, 0.75, 0.3], [fur], rotation=[0, 0, 90]),
        part("Head", "Sphere", [0.45, 0.65, 0], [0.28, 0.26, 0.24], [fur]),
        part("Snout", "Box", [0.6, 0.6, 0], [0.14, 0.1, 0.12], [fur_dark]),
        part("EarL", "Box", [0.42, 0.8, -0.07], [0.06, 0.12, 0.05], [fur_dark]),
        part("EarR", "Box", [0.42, 0.8, 0.07], [0.06, 0.12, 0.05], [fur_dark]),
        part("Tail", "Box", [-0.4, 0.62, 0], [0.2, 0.05, 0.05], [fur], rotation=[0, 0, 35]),
        part("Back", "Box", [0, 0.61, 0], [0.36, 0.04, 0.32], [body_base]),
    ] + [part(f"Leg{i}", "Box", [lx, 0.15, lz], [0.07, 0.3, 0.07], [fur_dark])
         for i, (lx, lz) in enumerate(((0.22, -0.08), (0.22, 0.08), (-0.22, -0.08), (-0.22, 0.08)))])


def sleigh():
    seats, seat_renders, points = seat_points([0.2, -0.55, -1.3], 0.6, 0, 2.8, body_base)
    dogs = node("Dogs", children=[dog("DogL", 2.2, -0.35), dog("DogR", 2.2, 0.35)],
                components=[{"type": "Animator", "controller": "Animators/SleighDogs"}])
    children = [
        part("Sled", "Box", [-0.5, 0.45, 0], [2.3, 0.18, 1.1], [wood]),
        part("Backrest", "Box", [-1.65, 0.8, 0], [0.12, 0.6, 1.1], [wood]),
        part("Front", "Box", [0.6, 0.6, 0], [0.12, 0.35, 1.1], [wood], rotation=[0, 0, -25]),
        part("RunnerL", "Box", [-0.4, 0.12, -0.5], [2.8, 0.06, 0.08], [steel]),
        part("RunnerR", "Box", [-0.4, 0.12, 0.5], [2.8, 0.06, 0.08], [steel]),
        part("TipL", "Box", [1.05, 0.3, -0.5], [0.08, 0.4, 0.08], [steel]),
        part("TipR", "Box", [1.05, 0.3, 0.5], [0.08, 0.4, 0.08], [steel]),
        part("Harness", "Box", [1.35, 0.5, 0], [1.2, 0.03, 0.05], [trim]),
        seats,
        dogs,
        particles("SprayL", [-1.8, 0.1, -0.5], snow, rate=26, size=0.3),
        particles("SprayR", [-1.8, 0.1, 0.5], snow, rate=26, size=0.3),
    ]
    component = {"type": "SleighVehicleComponent", "seatRenders": seat_renders, "seatPoints": points,
                 "tailEffects": ["SprayL", "SprayR"], "dogAnimator": "Dogs",
                 "dogBackRenderers": ["Dogs/DogL/Back", "Dogs/DogR/Back"]}
    return vehicle("Sleigh", component, children)


# ---- magic carpet: a floating rug with tassels ----


def magic_carpet():
    seats, _, points = seat_points([0.9, 0, -0.9], 1.26, 0, 2.5)
    tassels = [part(f"Tassel{i}", "Box", [x, 1.2, z], [0.12, 0.04, 0.12], [tassel])
               for i, (x, z) in enumerate(((1.7, -0.65), (1.7, 0.65), (-1.7, -0.65), (-1.7, 0.65)))]
    children = [
        part("Carpet", "Box", [0, 1.2, 0], [3.3, 0.08, 1.5], [body_base]),
        part("Border", "Box", [0, 1.19, 0], [3.45, 0.05, 1.65], [pattern]),
        part("Medallion", "Box", [0, 1.245, 0], [0.5, 0.01, 0.5], [pattern], rotation=[0, 45, 0]),
        part("Shadow", "Box", [0, 0.02, 0], [3.0, 0.01, 1.3], [wheel]),
        seats,
    ] + tassels
    component = {"type": "MagicCarpetVehicleComponent", "seatPoints": points, "bodyRender": "Carpet"}
    return vehicle("MagicCarpet", component, children)


# ---- flying sword: a broad blade ridden flat, point first ----


def fly_sword():
    seats, _, points = seat_points([0.85, -0.05, -0.95], 1.33, 0, 2.5)
    children = [
        part("Blade", "Box", [0.3, 1.3, 0], [3.6, 0.06, 0.5], [body_base]),
        part("Point", "Box", [2.1, 1.3, 0], [0.36, 0.06, 0.36], [body_base], rotation=[0, 45, 0]),
        part("Edge", "Box", [0.3, 1.34, 0], [3.5, 0.02, 0.08], [steel]),
        part("Guard", "Box", [-1.55, 1.3, 0], [0.14, 0.14, 1.0], [gold]),
        part("Grip", "Cylinder", [-1.95, 1.3, 0], [0.12, 0.7, 0.12], [wood], rotation=[0, 0, 90]),
        part("Pommel", "Sphere", [-2.35, 1.3, 0], [0.2, 0.2, 0.2], [gold]),
        part("Shadow", "Box", [0, 0.02, 0], [3.8, 0.01, 0.4], [wheel]),
        seats,
        particles("Tail", [-2.5, 1.3, 0], sparkle, rate=30, size=0.25),
    ]
    component = {"type": "FlySwordVehicleComponent", "seatPoints": points, "bodyRender": "Blade",
                 "tailEffect": "Tail"}
    return vehicle("FlySword", component, children)


# ---- motorbike: a long touring bike, driver in front, two riders behind ----


def moto():
    seats, _, points = seat_points([0.35, -0.2, -0.75], 0.98, 0, 2.5)
    children = [
        part("WheelF", "Cylinder", [1.15, 0.4, 0], [0.8, 0.18, 0.8], [wheel], rotation=[90, 0, 0]),
        part("WheelB", "Cylinder", [-1.1, 0.4, 0], [0.8, 0.2, 0.8], [wheel], rotation=[90, 0, 0]),
        part("Frame", "Box", [0, 0.7, 0], [2.0, 0.3, 0.4], [body_base]),
        part("Tank", "Capsule", [0.75, 1.0, 0], [0.4, 0.7, 0.45], [body_base], rotation=[0, 0, 80]),
        part("Saddle", "Box", [-0.25, 0.93, 0], [1.4, 0.1, 0.42], [wheel]),
        part("Fork", "Box", [1.1, 0.85, 0], [0.08, 0.9, 0.08], [steel], rotation=[0, 0, -20]),
        part("Handlebar", "Box", [1.0, 1.3, 0], [0.06, 0.06, 0.8], [steel]),
        part("Headlight", "Sphere", [1.3, 1.1, 0], [0.22, 0.22, 0.22], [glass]),
        part("Exhaust", "Cylinder", [-0.8, 0.45, 0.3], [0.12, 0.8, 0.12], [steel], rotation=[0, 0, 80]),
        seats,
        particles("Tail", [-1.3, 0.5, 0.3], smoke, rate=24, size=0.3),
    ]
    component = {"type": "MotoVehicleComponent", "bodyRender": "Frame", "seatPoints": points, "tailEffect": "Tail"}
    return vehicle("Moto", component, children)


# ---- rocket: upright, three windows on the camera side with a rider's head in each ----


def rocket():
    windows = []
    for i, y in enumerate((2.2, 1.65, 1.1)):
        windows.append(node(f"Window{i}", [0, y, -0.62], children=[
            part("Seat", "Cylinder", [0, 0, 0], [0.5, 0.04, 0.5], [SEAT_FREE], rotation=[90, 0, 0]),
            part("Head", "Sphere", [0, 0, -0.05], [0.32, 0.32, 0.32], [head_base], active=False),
            node("Point", [0, 0, -0.05]),
        ]))
    fins = [part(f"Fin{i}", "Box", [0.75 * dx, 0.5, 0.75 * dz], [0.06 if dx == 0 else 0.7, 0.9, 0.7 if dx == 0 else 0.06],
                 [body_base]) for i, (dx, dz) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))]
    children = [
        part("Body", "Cylinder", [0, 1.6, 0], [1.2, 2.4, 1.2], [rocket_white]),
        part("Nose", "Capsule", [0, 3.0, 0], [0.9, 1.6, 0.9], [body_base]),
        part("Tip", "Sphere", [0, 3.78, 0], [0.16, 0.22, 0.16], [trim]),
        part("Band", "Cylinder", [0, 0.55, 0], [1.25, 0.3, 1.25], [body_base]),
        part("Nozzle", "Cylinder", [0, 0.2, 0], [0.7, 0.4, 0.7], [steel]),
        particles("Flame", [0, 0, 0], flame, rate=40, size=0.5, speed=2.0, rotation=[180, 0, 0]),
        node("Windows", children=windows),
    ] + fins
    component = {"type": "RocketVehicleComponent", "bodyRender": "Nose",
                 "headRenders": [f"Windows/Window{i}/Head" for i in range(3)],
                 "seatTrans": [f"Windows/Window{i}/Point" for i in range(3)],
                 "seatRenders": [f"Windows/Window{i}/Seat" for i in range(3)]}
    return vehicle("Rocket", component, children)


# ---- the sled dogs' states ----
write("Animators/SleighDogs", {
    "parameters": [],
    "defaultState": "Arm_Dog_idle_2",
    "states": [
        {"name": "Arm_Dog_idle_2", "length": 1.5, "loop": True},
        {"name": "Arm_Dog_Run_F", "length": 0.5, "loop": True},
    ],
    "transitions": [],
})

SETS = {
    2: ("Ship", ship()),
    3: ("Plane", plane()),
    5: ("Rocket", rocket()),
    6: ("Moto", moto()),
    7: ("Sleigh", sleigh()),
    8: ("MagicCarpet", magic_carpet()),
    9: ("FlySword", fly_sword()),
}

for number, (label, template) in SETS.items():
    write(f"Skins/Vehicle/VehicleSkinData_{number}", {
        "VehicleName": label,
        "SeatMaterials": [SEAT_FREE, SEAT_TAKEN],
        "VehicleMaterials": BODIES,
        "templates": template,
    })
