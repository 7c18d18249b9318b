#!/usr/bin/env python3
"""Writes the two scene assets, LoadScene.json (menu) and MainScene.json (game).

Edit this script and run it again rather than the JSON. Layout (world units):
the station "BusStations/LV<id>" sits at the origin; the board is 8 x 8 cells
of 1 unit centred on the origin, the cell of row r, column c at
(3.5 - c, 0, r - 3.5), row 0 nearest the camera, row 7 the exit row. The
first level's board is 3 x 3 cells on rows 5 to 7 of that grid. The level
root sits at (3.5, 0, -3.5) turned half round, so level templates authored
with x = column and z = -row put every door over its cell. The seat row runs
along x at z = 5, between the exit row and the kerb.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TILE = "BusStations/Materials/BoardBlank"
SEAT = "BusStations/Materials/Curb"
SCREENS = [
    "UI/TrombleGameCanvas",
    "UI/UpgradeLevelCanvas",
    "UI/BossChallengeCanvasPanel",
    "UI/TrombleBossChallengePassCanvasPanel",
    "UI/GameOverPanel",
    "UI/GamePassCanvasPanel",
    "UI/PropPanel",
    "UI/CityMapCanvas",
    "UI/TrombleSelectProvinceCanvasPanel",
    "UI/BoardStageCanvasPanel",
    "UI/GuideCanvas",
    "UI/TrombleSettingPanel",
    "UI/SDKUIPanel",
    "UI/WeiXinGridAd",
    "UI/FreeGiftCanvas",
]
MENU_SCREENS = [
    "UI/TrombleMainScenePanel",
    "UI/MainLeftBtnGroup",
    "UI/TrombleSettingPanel",
    "UI/TrombleGashaponMachineCanvas",
    "UI/GashaponTipsPanel",
    "UI/CityMapCanvas",
    "UI/TrombleAchievementsCanvas",
    "UI/TrombleAchievementCupCanvas",
    "UI/TrombleSkinPanel",
    "UI/RankingCanvasPanel",
    "UI/ChallengeRankingCanvasPanel",
    "UI/TrombleSelectProvinceCanvasPanel",
    "UI/SDKUIPanel",
    "UI/FreeGiftCanvas",
]
MENU_SKY = [0.55, 0.78, 0.95, 1]


def obj(name, components=None, children=None, position=None, rotation=None, active=None):
    node = {"name": name}
    if active is not None:
        node["active"] = active
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if t:
        node["transform"] = t
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def cell_tree(name, rows, columns, z_of_row, x_of_column):
    """MapParent: child i is row i, its child j column j, the cell child 0."""
    row_objs = []
    for r in range(rows):
        cols = []
        for c in range(columns):
            cell = obj("Cell", [
                {"type": "InterComponent"},
                {"type": "MeshRenderer", "shape": "Box", "meshSize": [0.94, 0.04, 0.94], "materials": [TILE]},
            ], position=[0, -0.02, 0])
            cols.append(obj(f"Col{c}", children=[cell], position=[x_of_column(c), 0, 0]))
        row_objs.append(obj(f"Row{r}", children=cols, position=[0, 0, z_of_row(r)]))
    return obj(name, children=row_objs)


def board(name, cells_name, extra_components=()):
    return [
        {"type": "MapComponent", "MapParent": f"Board/{name}/{cells_name}"},
        {"type": "PathFinder"},
        *extra_components,
    ]


def seat_x(i):
    # Base seats 0..4 in the middle, the extra seats in pairs outside them.
    if i < 5:
        return float(i - 2)
    k = (i - 5) // 2 + 3
    return float(-k if (i - 5) % 2 == 0 else k)


# ---- sound: the players and the settings binder ----
# Each scene carries its own players; they bind to the channels as they are
# made. The binder loads "BGM", "EFX" and "VIB", saves every change and
# clicks on every button press. Effect ids index EFX_CLIPS, track ids MUSIC_CLIPS.
EFX_CLIPS = [
    "Sounds/UI/Click",   # 0: a press on a button
    "Sounds/UI/SetOff",  # 1: a tapped passenger sets off
]
MUSIC_CLIPS = ["Sounds/Music/Main"]


def sound_root():
    music = obj("Music", [
        {"type": "AudioSource", "loop": True, "playOnAwake": True, "volume": 0.6},
        {"type": "TrombleBGMSoundManager", "audioClips": MUSIC_CLIPS},
    ])
    effects = obj("Effects", [{"type": "TrombleEFXSoundManager", "audioClips": EFX_CLIPS}])
    binder = obj("TapBtnEFX", [{"type": "TapBtnEFX"}])
    return obj("Sound", children=[music, effects, binder])


def main_scene():
    level01 = obj("Level01Map", board("Level01Map", "Cells"),
                  [cell_tree("Cells", 3, 3, lambda r: r + 1.5, lambda c: 1.0 - c)])
    level02 = obj("Level02Map", board("Level02Map", "Cells", [{"type": "LevelDataMap"}]),
                  [cell_tree("Cells", 8, 8, lambda r: r - 3.5, lambda c: 3.5 - c)])
    level_root = obj("LevelRoot", position=[3.5, 0, -3.5], rotation=[0, 180, 0])

    seats = []
    for i in range(11):
        seats.append(obj(f"Seat{i}", [
            {"type": "TrombleGrisComponent"},
            {"type": "MeshRenderer", "shape": "Box", "meshSize": [0.9, 0.1, 0.9], "materials": [SEAT]},
        ], [obj("Unlocked", [
            {"type": "MeshRenderer", "shape": "Box", "meshSize": [0.9, 0.12, 0.9], "materials": [TILE]},
        ], active=i < 5)], position=[seat_x(i), 0, 5.0]))
    # The car parks off screen at the start of its route and drives down the
    # seat row; the route's ends stand apart from the car, which moves. Its
    # model (and the body that knocks figures off) is a template of its own.
    route = obj("HitCarRoute", children=[obj("StartPos", position=[-9.5, 0, 5.0]), obj("EndPos", position=[9.5, 0, 5.0])])
    hit_car = obj("HitCar", [
        {"type": "HitCar", "StartPos": "Seats/HitCarRoute/StartPos", "EndPos": "Seats/HitCarRoute/EndPos"},
        {"type": "SceneTemplateSpawner", "templates": ["Prefabs/Vehicles/HitCar"]},
    ], position=[-9.5, 0, 5.0])
    seat_row = obj("Seats", [{
        "type": "TrombleGridManager",
        "GrisComps": [f"Seats/Seat{i}" for i in range(11)],
        "hitCar": "Seats/HitCar",
    }], seats + [route, hit_car])

    managers = obj("Managers", children=[
        obj("GameManager", [{"type": "GameManager"}]),
        obj("TrombleLevelManager", [
            {"type": "TrombleLevelManager", "levelConfig": "Managers/TrombleLevelManager",
             "_mapManager": "Managers/TrombleMapManager", "gameRoot": "Board/LevelRoot", "busStationRoot": "Stations"},
            {"type": "LevelConfig"},
        ]),
        obj("TrombleMapManager", [{"type": "TrombleMapManager", "Level01Map": "Board/Level01Map",
                                   "Level02Map": "Board/Level02Map"}]),
        obj("MapMoveFind", [{"type": "MapMoveFind"}]),
        obj("SkinManager", [{"type": "SkinManager"}]),
        obj("TromblePeopleManager", [{"type": "TromblePeopleManager"}]),
        obj("PoolManager", [{"type": "PoolManager", "peopleManager": "Managers/TromblePeopleManager"}]),
        obj("StackObjectsManager", [{"type": "StackObjectsManager"}]),
        obj("TrombleBusManager", [{"type": "TrombleBusManager"}]),
        obj("WaitingAreaManager", [{"type": "WaitingAreaManager"}]),
        obj("TrombleItemManager", [{"type": "TrombleItemManager"}]),
        obj("GuideManager", [{"type": "GuideManager"}]),
    ])

    # The root canvas keeps the whole 1080 x 1920 layout on any screen shape
    # (screenMatchMode 1: Expand), so no dialog is cut off in landscape.
    # The screens are their own templates; the spawner copies them under the
    # inactive UI root and then switches it on, so UIManager finds them all.
    ui = obj("GameUI", [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "screenMatchMode": 1},
        {"type": "UIManager"},
    ], active=False)
    screens = obj("Screens", [{"type": "SceneTemplateSpawner", "templates": SCREENS, "parent": "GameUI",
                               "activateParent": True}])

    game = obj("Game", children=[
        managers,
        obj("Board", children=[level01, level02, level_root]),
        obj("Stations"),
        seat_row,
        ui,
        screens,
    ])
    return {"name": "MainScene", "roots": [game, sound_root()]}


# ---- the menu parade ----
# The provinces' buses drive down a road in rank order behind the boss
# convoy. The chain's parent ("Parade/Road") turns its +x, the front of the
# parade, to world +z, away from the camera; rank r stands 25 units behind
# the boss convoy. Three buses make the chain; the recycler, riding with
# the camera, moves the end ones along as the camera glides. The player
# marker's parent turns local z onto the chain's x, so the marker at
# z = rank x -25 stands at that rank's bus.
PARADE_LAYER = 10  # "LoadBus": the buses' ray targets
PARADE_SPACING = 25.0
PARADE_CAMERA = ([0, 12, -50], 22.0)
# Labels keep a readable size at any distance (TrombleParadeLabel).
PARADE_LABEL = {"type": "TrombleParadeLabel", "referenceDistance": 25, "maxScale": 1.5}
# Road and grass reach past the last of the 34 provinces and the camera
# that looks at it from 75 units behind.
PARADE_ROAD_LENGTH = 1400
DANCE_COLOURS = ["blue", "yellow", "red", "green", "purple", "pink"]
PARADE_SEATS = [(x, z) for z in (-0.9, 0.9) for x in (-3.3, -1.1, 1.1, 3.3)]


def parade_text(name, text, position, size, colour=(1, 1, 1, 1), anchor=4, max_width=None):
    # Under a bus (its x along the road) the text turns to face the camera.
    # With max_width (local units) it stays one line, cut with "…" past it.
    mesh = {"type": "TextMesh", "text": text, "fontSize": 40, "characterSize": size, "anchor": anchor,
            "color": list(colour)}
    if max_width:
        mesh["maxWidth"] = max_width
    return obj(name, [mesh], position=position, rotation=[0, 90, 0])


def parade_bus(i, x, prev, nxt):
    base = f"Road/Bus{i}"
    paint = "Skins/Vehicle/Colors/blue"
    body = [
        obj("Hull", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [10, 1.2, 4], "materials": [paint]}],
            position=[0, 0.8, 0]),
        obj("Front", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [0.6, 2.2, 4], "materials": [paint]}],
            position=[4.7, 1.9, 0]),
        obj("Deck", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [9.4, 0.1, 3.6],
                      "materials": ["Skins/Vehicle/Parts/floor"]}], position=[-0.2, 1.45, 0]),
    ] + [obj(f"Wheel{k}", [{"type": "MeshRenderer", "shape": "Cylinder", "meshSize": [1.0, 0.4, 1.0],
                            "materials": ["Skins/Vehicle/Parts/wheel"]}],
             position=[wx, 0.5, wz], rotation=[90, 0, 0])
         for k, (wx, wz) in enumerate([(-3.2, -2), (-3.2, 2), (3.2, -2), (3.2, 2)])]
    boss = obj("Boss", children=[
        obj("Crown", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [1.2, 1.0, 3.0],
                       "materials": ["Skins/Vehicle/Colors/yellow"]}], position=[4.7, 3.5, 0]),
    ], active=False)
    normal = obj("Normal", children=[
        # At the front's corner, so that it does not stand over the name of the bus ahead.
        obj("Flag", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [0.1, 1.2, 0.8],
                      "materials": ["Skins/Vehicle/Parts/trim"]}], position=[4.7, 3.6, 1.5]),
    ])
    # The sign stands low beside the bus, on the right of the road as the
    # camera looks: the road climbs the screen, so each bus's sign sits
    # between its own bus and the next one's, and none crosses another.
    # The texts start at the sign's origin, just right of the bus, and run
    # outward on a light board that carries their dark colours. The sign
    # grows with distance from its origin, so that stands high enough for a
    # far sign's last line to stay above the road.
    board_w, board_h = 4.9, 3.2
    sign = obj("Sign", [PARADE_LABEL], children=[
        obj("Board", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [0.05, board_h, board_w],
                       "materials": ["Skins/Vehicle/Parts/sign_board"]}], position=[0.3, -0.15, -board_w / 2 + 0.25]),
        parade_text("Rank", "", [0, 0.85, 0], 0.24, (0.45, 0.36, 0.27, 1), anchor=3),
        parade_text("Score", "", [0, -0.45, 0], 0.15, (0.25, 0.2, 0.15, 1), anchor=3),
    ], position=[0, 2.0, -2.6])
    # The name stands in white on a dark plate across the bus's back: whatever
    # the paint, and however light the far buses draw, it reads the same.
    plate = obj("NamePlate", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [0.05, 0.8, 4.6],
                               "materials": ["Skins/Vehicle/Parts/name_plate"]}], position=[-5.05, 0.9, 0])
    name = parade_text("Name", "BOSS车队", [-5.1, 0.9, 0], 0.22, max_width=4.4)  # five ems, the plate's width: a long team name is cut
    seats = obj("Seats", children=[obj(f"Seat{k}") for k in range(len(PARADE_SEATS))])
    # Turned so that the dancers face the camera down the road.
    places = obj("Places", children=[obj(f"Place{k}", position=[px, 1.5, pz], rotation=[0, -90, 0])
                                     for k, (px, pz) in enumerate(PARADE_SEATS)])
    # The boxes follow the player's figure in world space; turned like the texts.
    # The boxes stand over the player's figure (the dancer places them).
    # A dark plate behind the player's line keeps it readable over whatever
    # stands behind (the road, the next bus's sign).
    player_box = obj("PlayerBox", [PARADE_LABEL], children=[obj("Panel", [
        {"type": "MeshRenderer", "shape": "Box", "meshSize": [7.6, 1.1, 0.05],
         "materials": ["Skins/Vehicle/Parts/floor"]}], children=[
        obj("Text", [{"type": "TextMesh", "text": "", "fontSize": 40, "characterSize": 0.2, "anchor": 4,
                      "color": [1, 0.95, 0.5, 1]}], position=[0, 0, -0.1])], position=[0, 0.55, 0.1])],
        rotation=[0, 90, 0], active=False)
    boss_box = obj("BossBox", [PARADE_LABEL], children=[
        obj("Text", [{"type": "TextMesh", "text": "BOSS已击败", "fontSize": 40, "characterSize": 0.16, "anchor": 7,
                      "color": [1, 0.85, 0.2, 1]}])], rotation=[0, 90, 0], active=False)
    hit = obj("Hit", [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0], "size": [1, 60, 30]}])
    hit["layer"] = PARADE_LAYER
    return obj(f"Bus{i}", [
        {"type": "TrombleBusInfo", "ProvinceText": f"{base}/Sign/Rank", "PlayerText": f"{base}/Sign/Score",
         "busTextMesh": f"{base}/Name", "BusMesh": [f"{base}/Hull", f"{base}/Front"],
         "textRenderer": f"{base}/Sign/Rank", "BossModels": [f"{base}/Boss"], "NormalModels": [f"{base}/Normal"]},
        {"type": "TrombleBusDancer", "DancerParent": [f"{base}/Seats/Seat{k}" for k in range(len(PARADE_SEATS))],
         "SwapParent": [f"{base}/Places/Place{k}" for k in range(len(PARADE_SEATS))],
         "PlayerBox": f"{base}/PlayerBox", "BossBox": f"{base}/BossBox", "PlayerBoxTag": f"{base}/Places/Place2"},
        {"type": "TrombleBusNode", "Id": i, **({"PrevNode": f"Road/Bus{prev}"} if prev is not None else {}),
         **({"NextNode": f"Road/Bus{nxt}"} if nxt is not None else {})},
    ], body + [boss, normal, sign, plate, name, seats, places, player_box, boss_box, hit], position=[x, 0, 0])


def menu_parade():
    """The parade root, the menu camera with its recycler inside it (their
    references stay within one tree)."""
    import math
    cam_pos, pitch = PARADE_CAMERA
    # The recycler looks level along the road from a point between the boss
    # convoy and rank 1 (world z 12, height 2), wherever the camera goes.
    off = [0.0, 2.0 - cam_pos[1], 12.0 - cam_pos[2]]
    t = math.radians(pitch)
    local = [0.0, off[1] * math.cos(t) + off[2] * math.sin(t), -off[1] * math.sin(t) + off[2] * math.cos(t)]
    recycler = obj("Recycler", [{"type": "TrombleRayCastController", "PrevNode": "Road/Bus0",
                                 "NextNode": "Road/Bus1"}], position=[round(v, 3) for v in local],
                   rotation=[-pitch, 0, 0])
    camera = obj("Main Camera", [{"type": "Camera", "backgroundColor": MENU_SKY},
                                 {"type": "TrombleCameraController", "Player": "Road/PlayerRoot/Player"}],
                 [recycler], position=cam_pos, rotation=[pitch, 0, 0])
    camera["tag"] = "MainCamera"
    buses = [parade_bus(0, 0.0, None, 1), parade_bus(1, -PARADE_SPACING, 0, 2), parade_bus(2, -2 * PARADE_SPACING, 1, None)]
    road_strip = obj("Asphalt", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [PARADE_ROAD_LENGTH, 0.05, 12],
                                  "materials": ["BusStations/Materials/StreetCity"]}],
                     position=[250 - PARADE_ROAD_LENGTH / 2, -0.02, 0])
    player_root = obj("PlayerRoot", children=[obj("Player")], rotation=[0, 90, 0])
    road = obj("Road", children=[road_strip, player_root] + buses, position=[0, 0, 25], rotation=[0, -90, 0])
    # Waiting figures stand far under the road.
    pool = obj("DancePool", [{"type": "TrombleDancePool", "peopleManager": "People",
                              "danceAnim": "Animators/DanceAnim"}],
               [obj("Waiting", position=[0, -80, 0]), obj("Players", position=[0, -80, 0])])
    controller = obj("Controller", [{
        "type": "TrombleMainController",
        "skinMats": [f"Skins/People/Colors/{c}" for c in DANCE_COLOURS],
        "carMats": [f"Skins/Vehicle/Colors/{c}" for c in DANCE_COLOURS],
        # Rank r's paint, round the six colours (entry 0 is never used).
        "basicProvinceData": [r % 6 for r in range(35)],
        "rayCastController": "Main Camera/Recycler",
    }])
    # Wide enough for the screen's edges; a wider box drew lines across the view.
    grass = obj("Grass", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [60, 0.1, PARADE_ROAD_LENGTH],
                           "materials": ["BusStations/Materials/GroundCity"]}],
                position=[0, -0.1, 275 - PARADE_ROAD_LENGTH / 2])
    # The controller, then the figure factory and the pool, wake before any bus.
    return obj("Parade", children=[controller, obj("People", [{"type": "TromblePeopleManager"}]), pool, grass,
                                   road, camera])


def load_scene():
    # Kept for the whole run; a later menu scene's copy removes itself with
    # everything below it. The loader sends a player who has not passed
    # level 2 straight on to the game scene.
    instance = obj("TrombleInstanceManager", [{"type": "TrombleInstanceManager"}], [
        obj("TrombleGlobalGameMono", [{"type": "TrombleGlobalGameMono"}]),
        obj("TrombleSceneLoader", [{"type": "TrombleSceneLoader"}]),
    ])
    sdk = obj("SDK", [{"type": "SDK"}, {"type": "TrombleVantrelSDKMono"}])
    # The menu camera rides with the parade (menu_parade).
    # As in the game scene: the panels are copied under the inactive UI root,
    # which is then switched on, so UIManager finds them all.
    menu_ui = obj("MenuUI", [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "screenMatchMode": 1},
        {"type": "UIManager"},
    ], active=False)
    menu_screens = obj("MenuScreens", [{"type": "SceneTemplateSpawner", "templates": MENU_SCREENS,
                                        "parent": "MenuUI", "activateParent": True}])
    menu = obj("Menu", children=[menu_ui, menu_screens])
    # The capsule machine's model and its picture downloads.
    gashapon = obj("GashaponMachine", [{"type": "TrombleGashaponMachine"}, {"type": "DownLoadImageFormServer"}])
    return {"name": "LoadScene", "roots": [sdk, instance, menu_parade(), menu, gashapon, sound_root()]}


def write(name, scene):
    with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("MainScene", main_scene())
    write("LoadScene", load_scene())
