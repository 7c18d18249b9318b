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
]
MENU_SCREENS = [
    "UI/TrombleMainScenePanel",
    "UI/RankingCanvasPanel",
    "UI/TrombleSelectProvinceCanvasPanel",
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


def load_scene():
    # Kept for the whole run; a later menu scene's copy removes itself with
    # everything below it. The loader sends a player who has not passed
    # level 2 straight on to the game scene.
    instance = obj("TrombleInstanceManager", [{"type": "TrombleInstanceManager"}], [
        obj("TrombleGlobalGameMono", [{"type": "TrombleGlobalGameMono"}]),
        obj("TrombleSceneLoader", [{"type": "TrombleSceneLoader"}]),
    ])
    sdk = obj("SDK", [{"type": "SDK"}, {"type": "TrombleVantrelSDKMono"}])
    camera = obj("Main Camera", [{"type": "Camera", "backgroundColor": MENU_SKY}], position=[0, 20, -8],
                 rotation=[60, 0, 0])
    camera["tag"] = "MainCamera"
    # The backdrop the menu panel lies over: the station's ground and street.
    backdrop = obj("Backdrop", children=[
        obj("Ground", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [40, 0.1, 34],
                        "materials": ["BusStations/Materials/GroundCity"]}], position=[0, -0.06, 2]),
        obj("Street", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [40, 0.05, 3],
                        "materials": ["BusStations/Materials/StreetCity"]}], position=[0, -0.03, 8.0]),
        obj("Kerb", [{"type": "MeshRenderer", "shape": "Box", "meshSize": [40, 0.12, 0.4],
                      "materials": [SEAT]}], position=[0, 0, 6.2]),
    ])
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
    return {"name": "LoadScene", "roots": [sdk, instance, camera, backdrop, menu, sound_root()]}


def write(name, scene):
    with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("MainScene", main_scene())
    write("LoadScene", load_scene())
