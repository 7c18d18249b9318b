#!/usr/bin/env python3
"""Writes the seated vehicles' assets: the templates of the ordinary bus, the
multi-seat bus, the special-seat bus and the train, their materials, their
sounds (tone assets), the hit-car prop's car model (Prefabs/Vehicles/HitCar)
and their vehicle skin sets
Skins/Vehicle/VehicleSkinData_<n> (1 bus, 4 train, 10 multi-seat bus,
11 special-seat bus).

Run from anywhere: python3 assets/tools/make_vehicles.py

Vehicle layout (template units; the station places the root on the street
at z = 8, driving towards +x): the door side faces -z (the board and the
camera), the "AirWall" trigger lies on that side between the kerb's boarding
point (local z = -1.4) and the body. The bodies are open at the top so the
camera, 60 degrees down, sees the seated figures.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_json import COLOURS, material, mesh, node, tone, write  # noqa: E402

# ---- materials ----
# Body colours: the passengers' first colours.
bodies = [material(f"Skins/Vehicle/Colors/{n}", f"vehicle {n}", c) for n, c in COLOURS]
# The template's own body colour until the queue paints it.
body_base = material("Skins/Vehicle/Parts/body_base", "vehicle body", [0.8, 0.8, 0.82, 1])
seat_free = material("Skins/Vehicle/Seats/seat_free", "seat free", [0.86, 0.88, 0.9, 1])
seat_taken = material("Skins/Vehicle/Seats/seat_taken", "seat taken", [0.98, 0.55, 0.12, 1])
glass = material("Skins/Vehicle/Parts/glass", "glass", [0.55, 0.8, 0.95, 1])
trim = material("Skins/Vehicle/Parts/trim", "trim", [0.96, 0.96, 0.96, 1])
# The menu parade: the dark plate behind a bus's name, and the light board of
# the rank sign beside it (past white, so it still reads light once lit).
material("Skins/Vehicle/Parts/name_plate", "name_plate", [0.1, 0.1, 0.14, 1])
material("Skins/Vehicle/Parts/sign_board", "sign_board", [1.25, 1.25, 1.25, 1])
wheel = material("Skins/Vehicle/Parts/wheel", "wheel", [0.12, 0.12, 0.14, 1])
floor = material("Skins/Vehicle/Parts/floor", "floor", [0.35, 0.35, 0.38, 1])
door = material("Skins/Vehicle/Parts/door", "door", [0.62, 0.82, 0.95, 1])
lamp = material("Skins/Vehicle/Parts/lamp", "lamp", [1.0, 0.95, 0.6, 1])
smoke = material("Skins/Vehicle/Parts/smoke", "smoke", [0.85, 0.85, 0.88, 0.8], shader="Particle")
ribbon = material("Skins/Vehicle/Parts/ribbon", "ribbon", [1, 1, 1, 0.5], shader="Particle")

# ---- sounds ----


BUS_SOUNDS = {
    0: tone("Sounds/Vehicle/Bus_DiDi", [880, 0, 880], 0.36, 0.5, "sine"),  # horn: di, a gap, di
    1: tone("Sounds/Vehicle/Bus_MoveIn", [196, 220, 247, 262], 0.5, 0.4, "sine"),  # engine rising
    2: tone("Sounds/Vehicle/Bus_LeaveOut", [262, 233, 208, 185], 0.5, 0.4, "sine"),  # engine falling
}
TRAIN_SOUNDS = {
    0: tone("Sounds/Vehicle/Train_DiDi", [659, 784], 0.5, 0.45, "square"),         # whistle
    1: tone("Sounds/Vehicle/Train_MoveIn", [147, 165, 147, 165], 0.6, 0.4, "square"),  # clatter in
    2: tone("Sounds/Vehicle/Train_LeaveOut", [165, 147, 131, 117], 0.6, 0.4, "square"),  # clatter away
}

# ---- template pieces ----


def box(name, position, size, mats, **kw):
    return node(name, position, components=[mesh("Box", size, mats)], **kw)


def wheels(xs, half_width, radius=0.3):
    out = []
    for i, x in enumerate(xs):
        for side, z in (("L", -half_width), ("R", half_width)):
            out.append(node(f"Wheel{i}{side}", [x, radius, z], [90, 0, 0],
                            components=[mesh("Cylinder", [radius * 2, 0.22, radius * 2], [wheel])]))
    return out


def shell(length, width, hull_top=0.9, wall_top=1.4, door_x=0.25, door_gap=1.3):
    """The open-top body: hull, walls (the -z wall split round the door),
    front and back. Returns (children, colour renderer paths)."""
    half_l, half_w = length / 2, width / 2
    wall_h = wall_top - hull_top
    wall_y = hull_top + wall_h / 2
    left_end = door_x - door_gap / 2
    right_start = door_x + door_gap / 2
    front_len = half_l - right_start
    back_len = left_end + half_l
    parts = [
        box("Hull", [0, (0.4 + hull_top) / 2, 0], [length, hull_top - 0.4, width], [body_base]),
        box("WallFar", [0, wall_y, half_w - 0.03], [length, wall_h, 0.06], [body_base]),
        box("WallNearBack", [-half_l + back_len / 2, wall_y, -half_w + 0.03], [back_len, wall_h, 0.06], [body_base]),
        box("WallNearFront", [half_l - front_len / 2, wall_y, -half_w + 0.03], [front_len, wall_h, 0.06],
            [body_base]),
        box("Front", [half_l - 0.15, wall_y + 0.15, 0], [0.3, wall_h + 0.3, width], [body_base]),
        box("Back", [-half_l + 0.1, wall_y, 0], [0.2, wall_h, width], [body_base]),
    ]
    painted = [p["name"] for p in parts]
    parts += [
        box("Windshield", [half_l + 0.01, wall_y + 0.3, 0], [0.04, 0.4, width - 0.3], [glass]),
        box("Stripe", [0, hull_top - 0.1, 0], [length + 0.02, 0.1, width + 0.02], [trim]),
        box("Floor", [0, hull_top + 0.01, 0], [length - 0.5, 0.02, width - 0.2], [floor]),
        box("LampL", [half_l + 0.01, 0.7, -half_w + 0.25], [0.04, 0.14, 0.24], [lamp]),
        box("LampR", [half_l + 0.01, 0.7, half_w - 0.25], [0.04, 0.14, 0.24], [lamp]),
    ]
    return parts, painted


def seats(xs, seat_scale, z=0.3, wheelchairs=False):
    """Seat i: the object "Seats/Seat<i>" carries the seat renderer and is
    the parent of the seat point "Seats/Seat<i>/Point" (and, on the
    special-seat bus, of the wheelchair place "Seats/Seat<i>/Wheelchair" and
    the sign board the bus puts there). The seat is turned so that the sign
    board faces the camera; the point is turned back so that the figure
    faces the direction of travel."""
    children = []
    for i, x in enumerate(xs):
        kids = [node("Point", [0, 0.05, 0], [0, 180, 0])]
        if wheelchairs:
            # Off until a ride keeps the place; round, so it reads apart from a
            # seat. It shows the seat materials like a seat (a ride frees it to
            # seat material 0), so it starts as a free seat too.
            kids.append(node("Wheelchair", [0, -0.03, 0],
                             components=[mesh("Cylinder", [0.38, 0.04, 0.38], [seat_free], enabled=False)]))
        children.append(node(f"Seat{i}", [x, 0.95, z], [0, 270, 0], [seat_scale] * 3,
                             components=[mesh("Box", [0.3, 0.1, 0.28], [seat_free])], children=kids))
    paths = {
        "seatRenders": [f"Seats/Seat{i}" for i in range(len(xs))],
        "seatPoints": [f"Seats/Seat{i}/Point" for i in range(len(xs))],
    }
    if wheelchairs:
        paths["wheelchairRenderers"] = [f"Seats/Seat{i}/Wheelchair" for i in range(len(xs))]
    return node("Seats", children=children), paths


def air_wall(length):
    # From just off the body (local z -1.0) back to a unit past the exit row's
    # edge (-3.4): every passenger walking in from the board passes through
    # it early enough for a door to be open when it reaches the boarding point.
    return node("AirWall", [0, 0, -2.2], tag="AirWall",
                components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0],
                             "size": [min(length, 4.0), 2, 2.4]}])


def sound(clips):
    return node("Sound", components=[
        {"type": "AudioSource", "playOnAwake": False, "loop": False},
        {"type": "VehicleAudio", "vehicleSounds": [{"type": t, "clip": c} for t, c in sorted(clips.items())]},
    ])


def trail(position, active, with_ribbon):
    kids = []
    if with_ribbon:
        kids.append(node("Ribbon", components=[{"type": "TrailRenderer", "time": 0.4, "startWidth": 0.5,
                                                "endWidth": 0, "materials": [ribbon]}]))
    return node("Trail", position, active=active, children=kids or None, components=[{
        "type": "ParticleSystem", "materials": [smoke], "duration": 1.0, "loop": True, "playOnAwake": False,
        "startLifetime": 0.5, "startSize": 0.35, "startSpeed": 0.6, "rateOverTime": 24, "burstCount": 0,
        "maxParticles": 48}])


def bus(name, kind, length, seat_xs, seat_scale, wheelchairs=False):
    width = 1.9
    body, painted = shell(length, width)
    seat_node, seat_paths = seats(seat_xs, seat_scale, wheelchairs=wheelchairs)
    # The door's halves slide along the door frame's x; the frame is scaled
    # so the slides of the body (-0.428 and 0.323 open) make a doorway.
    door_frame = node("Door", [0.25, 1.1, -width / 2 - 0.01], scale=[1.5, 1.5, 1.5], children=[
        box("DoorL", [-0.21, 0, 0], [0.42, 0.55, 0.04], [door]),
        box("DoorR", [0.21, 0, 0], [0.42, 0.55, 0.04], [door]),
    ])
    component = {"type": kind, "renders": painted}
    component.update(seat_paths)
    write(f"Prefabs/Vehicles/{name}", node(name, active=False, components=[
        component,
        {"type": "BusBody", "door_l": "Door/DoorL", "door_r": "Door/DoorR", "trailEffect": "Trail"},
    ], children=body + wheels([-length / 2 + 0.8, length / 2 - 0.8], width / 2) + [
        door_frame, seat_node, air_wall(length), trail([-length / 2 - 0.2, 0.45, 0], False, True),
        sound(BUS_SOUNDS)]))
    return f"Prefabs/Vehicles/{name}"


def train():
    length, width = 5.0, 1.9
    body, painted = shell(length, width, door_gap=0.7)
    seat_node, seat_paths = seats([-1.6, -0.6, 1.4], 2.8)
    body += [
        box("Nose", [length / 2 + 0.25, 0.75, 0], [0.5, 0.7, width - 0.2], [body_base]),
        node("Chimney", [length / 2 - 0.5, 1.7, 0], components=[mesh("Cylinder", [0.35, 0.6, 0.35], [wheel])]),
        box("Buffer", [length / 2 + 0.52, 0.45, 0], [0.06, 0.12, width - 0.4], [trim]),
    ]
    painted.append("Nose")
    # The automatic door is closed at local x 0 and opens to -0.3.
    door_frame = node("DoorFrame", [0.25, 1.1, -width / 2 - 0.01], children=[
        box("AutoDoor", [0, 0, 0], [0.62, 0.75, 0.04], [door]),
    ])
    component = {"type": "TrainVehicleComponent", "renderers": painted, "trailEffect": "Trail",
                 "autoDoorTran": "DoorFrame/AutoDoor"}
    component.update(seat_paths)
    write("Prefabs/Vehicles/Train", node("Train", active=False, components=[component], children=body + wheels(
        [-1.8, -0.6, 0.6, 1.8], width / 2, 0.25) + [
        door_frame, seat_node, air_wall(length), trail([length / 2 - 0.5, 2.1, 0], True, False),
        sound(TRAIN_SOUNDS)]))
    return "Prefabs/Vehicles/Train"


def hit_car():
    """The hit-car prop's car: a small hatchback driving along +x down the
    seat row. The root is the kinematic body tagged "ItemBus" that knocks
    the seated figures off; the game scene copies it under its HitCar."""
    length, width, wheel_r = 1.8, 1.0, 0.2
    half_l, half_w = length / 2, width / 2
    body_top = 0.75
    cabin_h = 0.42
    cabin_x = -0.1
    cabin_l = 1.0
    body_mat = material("Skins/Vehicle/Parts/hit_car_body", "hit car body", [0.96, 0.42, 0.08, 1])
    parts = [
        box("Body", [0, (wheel_r + body_top) / 2, 0], [length, body_top - wheel_r, width], [body_mat]),
        box("Cabin", [cabin_x, body_top + cabin_h / 2, 0], [cabin_l, cabin_h, width - 0.12], [body_mat]),
        box("Roof", [cabin_x, body_top + cabin_h + 0.02, 0], [cabin_l + 0.04, 0.04, width - 0.08], [trim]),
        box("Windshield", [cabin_x + cabin_l / 2 + 0.01, body_top + cabin_h / 2, 0], [0.04, cabin_h - 0.1,
                                                                                         width - 0.24], [glass]),
        box("WindowNear", [cabin_x, body_top + cabin_h / 2, -(width - 0.12) / 2 - 0.01],
            [cabin_l - 0.2, cabin_h - 0.12, 0.04], [glass]),
        box("WindowFar", [cabin_x, body_top + cabin_h / 2, (width - 0.12) / 2 + 0.01],
            [cabin_l - 0.2, cabin_h - 0.12, 0.04], [glass]),
        box("Bumper", [half_l + 0.02, wheel_r + 0.08, 0], [0.08, 0.12, width + 0.04], [trim]),
        box("LampL", [half_l + 0.01, 0.5, -half_w + 0.16], [0.04, 0.1, 0.18], [lamp]),
        box("LampR", [half_l + 0.01, 0.5, half_w - 0.16], [0.04, 0.1, 0.18], [lamp]),
    ]
    write("Prefabs/Vehicles/HitCar", node("HitCar", tag="ItemBus", components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": False, "center": [0, 0.6, 0], "size": [length, 1.2, width]},
    ], children=parts + wheels([-half_l + 0.4, half_l - 0.4], half_w, wheel_r)))
    return "Prefabs/Vehicles/HitCar"


hit_car()

SETS = {
    1: ("Bus", bus("Bus", "BusComponent", 4.4, [-1.3, -0.1, 1.1], 2.8)),
    4: ("Train", train()),
    10: ("BusMutil", bus("BusMutil", "MultiBusComponent", 5.2, [-1.9, -0.95, 0.0, 0.95, 1.9], 2.4)),
    # Four seats: the BusFour challenge plans four passengers a vehicle.
    12: ("BusMutil", bus("BusMutil4", "MultiBusComponent", 4.8, [-1.5, -0.5, 0.5, 1.5], 2.4)),
    11: ("BusSpecial", bus("BusSpecial", "SpecialBusComponent", 4.4, [-1.3, -0.1, 1.1], 2.8, wheelchairs=True)),
}

for number, (label, template) in SETS.items():
    write(f"Skins/Vehicle/VehicleSkinData_{number}", {
        "VehicleName": label,
        "SeatMaterials": [seat_free, seat_taken],
        "VehicleMaterials": bodies,
        "templates": template,
    })
