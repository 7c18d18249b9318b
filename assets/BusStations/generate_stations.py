#!/usr/bin/env python3
"""Writes the station templates LV<id>.json and their materials.

Run from anywhere: python3 assets/BusStations/generate_stations.py
Layout (world units; the station root sits at the origin):
  board   8 x 8 cells of 1 unit centred on the origin at y = 0: columns at
          x = -3.5 .. 3.5, rows at z = -3.5 (row 0, nearest the camera) ..
          3.5 (row 7, the exit row)
  street  along x at z = 8; the boarding point (0, 0, 6.6) is on the kerb
          between the exit row and the vehicle at the boarding place
  camera  (0, 20, -8) looking 60 degrees down, vertical field of view 60:
          on a 1080 x 1920 portrait screen the board fills the middle, the
          street the band above it
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# id: (name, vehicleId, ground colour, street colour, launcher)
STATIONS = {
    1: ("City", 1, [0.55, 0.75, 0.45], [0.35, 0.35, 0.38], False),
    2: ("Suburb", 1, [0.6, 0.8, 0.5], [0.4, 0.4, 0.42], False),
    3: ("Downtown", 8, [0.7, 0.7, 0.72], [0.3, 0.3, 0.33], False),
    4: ("Hospital", 11, [0.85, 0.9, 0.9], [0.38, 0.38, 0.4], False),
    5: ("Harbour", 2, [0.85, 0.8, 0.6], [0.2, 0.5, 0.85], False),
    6: ("Airport", 3, [0.5, 0.7, 0.45], [0.25, 0.25, 0.28], False),
    7: ("Railway", 4, [0.6, 0.65, 0.5], [0.45, 0.35, 0.3], False),
    8: ("Snowfield", 7, [0.95, 0.97, 1.0], [0.8, 0.85, 0.92], False),
    9: ("MountainRoad", 6, [0.45, 0.6, 0.4], [0.42, 0.4, 0.38], False),
    10: ("LaunchSite", 5, [0.6, 0.6, 0.62], [0.3, 0.32, 0.36], True),
    11: ("Desert", 10, [0.93, 0.8, 0.55], [0.85, 0.7, 0.45], False),
    12: ("CloudPeak", 12, [0.8, 0.88, 0.95], [0.65, 0.75, 0.9], False),
    13: ("NightCity", 11, [0.2, 0.25, 0.35], [0.15, 0.15, 0.2], False),
    14: ("SkyTemple", 9, [0.75, 0.8, 0.95], [0.55, 0.6, 0.8], False),
}

STREET_Z = 8.0


def material(name, rgb):
    path = os.path.join(HERE, "Materials", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"name": name, "shader": "Standard", "colors": {"_Color": rgb + [1.0]}}, f, indent=2)
        f.write("\n")
    return "BusStations/Materials/" + name


def box(name, position, size, materials, children=None, rotation=None):
    node = {
        "name": name,
        "transform": {"position": position},
        "components": [{"type": "MeshRenderer", "shape": "Box", "meshSize": size, "materials": materials}],
    }
    if rotation:
        node["transform"]["rotation"] = rotation
    if children:
        node["children"] = children
    return node


def point(name, position):
    return {"name": name, "transform": {"position": position}}


def text(name, position, words):
    # Sized to read from the camera: two characters fill half the board, two
    # lines of a longer name its height.
    return {
        "name": name,
        "transform": {"position": position},
        "components": [{"type": "TextMesh", "text": words, "fontSize": 26, "characterSize": 0.2,
                        "anchor": 4, "color": [1, 1, 1, 1]}],
    }


def station(sid, name, vehicle_id, ground, street, launcher):
    ground_mat = material("Ground" + name, ground)
    street_mat = material("Street" + name, street)
    frame = material("BoardFrame", [0.15, 0.2, 0.3])
    blank = material("BoardBlank", [0.9, 0.9, 0.9])
    curb = material("Curb", [0.75, 0.75, 0.72])
    city = material("CityBoard", [0.1, 0.35, 0.6])
    steel = material("LauncherSteel", [0.5, 0.52, 0.56])

    if launcher:
        # The next vehicle waits below ground and rises through the launcher;
        # a full one flies straight up.
        points = [point("Last", [-14, -4, STREET_Z]), point("Next", [-5.5, -4, STREET_Z]),
                  point("Current", [0, 0, STREET_Z]), point("Exit", [0, 30, STREET_Z])]
    else:
        points = [point("Last", [-14, 0, STREET_Z]), point("Next", [-5.5, 0, STREET_Z]),
                  point("Current", [0, 0, STREET_Z]), point("Exit", [14, 0, STREET_Z])]

    children = [
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 20, -8], "rotation": [60, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 200}]},
        {"name": "Points", "children": points},
        point("BoardingPoint", [0, 0, 6.6]),
        box("Ground", [0, -0.06, 2], [40, 0.1, 34], [ground_mat]),
        box("Street", [0, -0.03, STREET_Z], [40, 0.05, 3], [street_mat]),
        # The kerb takes the colour of the vehicle boarding now in its slot 1.
        box("Kerb", [0, 0, 6.2], [12, 0.12, 0.4], [curb, blank]),
        box("Board", [5.2, 1.6, 10], [2.2, 1.4, 0.12], [frame, blank],
            children=[box("Pole", [0, -1.1, 0.1], [0.12, 0.9, 0.12], [frame])]),
        {"name": "CityBoard",
         "transform": {"position": [-5.2, 1.6, 10]},
         "components": [
             {"type": "MeshRenderer", "shape": "Box", "meshSize": [2.8, 1.4, 0.12], "materials": [city]},
             {"type": "CityBoard", "toTextMesh": "CityBoard/To", "fromTextMesh": "CityBoard/From",
              "boardRander": "CityBoard"}],
         "children": [text("From", [-0.7, 0, -0.08], "杭州"), text("To", [0.7, 0, -0.08], "杭州")]},
    ]
    component = {
        "type": "LauncherStation" if launcher else "LevelBusStation",
        "BoradRenders": ["Board"],
        "boardRepleceRenders": [{"meshRenderer": "Kerb", "replaceIndex": 1}],
        "points": ["Points/Last", "Points/Next", "Points/Current", "Points/Exit"],
        "mainCamera": "Main Camera",
        "boardingPoint": "BoardingPoint",
        "vehicleId": vehicle_id,
    }
    if launcher:
        # Turned half round: the left door's local +x is the world's -x.
        children.append({
            "name": "Launcher",
            "transform": {"position": [0, 0, STREET_Z], "rotation": [0, 180, 0]},
            "children": [
                box("DoorL", [1.11, 0.02, 0], [2.6, 0.15, 3.2], [steel]),
                box("DoorR", [-1.3, 0.02, 0], [2.6, 0.15, 3.2], [steel]),
                box("Center", [0, 0, 0], [2.2, 0.3, 2.2], [steel]),
            ]})
        component.update({"doorLTran": "Launcher/DoorL", "doorRTran": "Launcher/DoorR",
                          "centerTran": "Launcher/Center"})
    return {"name": "LV%d" % sid, "active": False, "components": [component], "children": children}


def main():
    for sid, (name, vehicle_id, ground, street, launcher) in STATIONS.items():
        with open(os.path.join(HERE, "LV%d.json" % sid), "w", encoding="utf-8") as f:
            json.dump(station(sid, name, vehicle_id, ground, street, launcher), f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
