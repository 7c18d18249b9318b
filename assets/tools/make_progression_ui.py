#!/usr/bin/env python3
"""Writes the journey's city list (CityMapData.json) and the progression
screens' templates: UI/CityMapCanvas.json and UI/TrombleAchievementsCanvas.json.

Edit this script and run it again rather than the JSON. The city map holds one
marker per city, in journey order along a snake of rows, the arcs' root and
template (a line of dots) and the current-city marker.
"""
from asset_json import INK, WHITE, image, text, ui_node, write

# The journey: Hangzhou first, Harbin last; 34 stations.
CITIES = [
    "杭州", "上海", "南京", "合肥", "武汉", "长沙", "南昌", "福州", "厦门", "广州", "深圳", "香港",
    "澳门", "南宁", "海口", "昆明", "贵阳", "成都", "重庆", "拉萨", "西宁", "兰州", "乌鲁木齐", "银川",
    "西安", "郑州", "太原", "呼和浩特", "石家庄", "北京", "天津", "沈阳", "长春", "哈尔滨",
]
assert len(CITIES) == 34 and len(set(CITIES)) == 34
COLUMNS = 6
DOTS = 8


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": [0.5, 0.5], "sizeDelta": list(size), "anchoredPosition": list(pos)}


def button(name, size, pos, sprite, label, label_size=48):
    return ui_node(name, [rect(size, pos), image(sprite, raycast=True), {"type": "Button"}],
                [ui_node(name + "Text", [rect(size), text(label, label_size, WHITE)])])


def station_position(i):
    row, col = divmod(i, COLUMNS)
    if row % 2:
        col = COLUMNS - 1 - col
    return (-325 + col * 130, 290 - row * 118)


def city_map_canvas():
    points = []
    for i, name in enumerate(CITIES):
        x, y = station_position(i)
        points.append(ui_node(f"P{i}", [rect((64, 64), (x, y)), image("station_off"),
                                     {"type": "TrombleCityMapPoint", "lightImg": f"Context/Map/Points/P{i}/Light",
                                      "cityMapPointData": {"index": i, "cityName": name, "order": i}}],
                           [ui_node("Light", [rect((64, 64)), image("station_on")], active=False),
                            ui_node("Name", [rect((130, 36), (0, -46)),
                                                    # a light ring: the name reads on any colour of the map
                                                    {**text(name, 24), "outlineColor": WHITE, "outlineWidth": 3}])]))
    dots = [ui_node(f"Dot{k}", [rect((16, 16)), image("arc_dot")]) for k in range(DOTS)]
    lines = ui_node("Lines", [rect((0, 0))], [ui_node("LineTemplate", [rect((0, 0))], dots, active=False)])
    local = ui_node("Local", [rect((0, 0))], [
        # The pin stands on its station, below the names of the row above; its
        # city name takes the place of the station's own (which the map hides),
        # so it never covers another name nor crosses the frame.
        ui_node("LocalPoint", [rect((40, 50), (0, 25)), image("city_pin")],
             [ui_node("LocalPointText", [rect((130, 36), (0, -71)), text("", 24, [0.61, 0.12, 0.1, 1])])]),
    ], active=False)
    game_map = ui_node("Map", [rect((820, 760), (0, -40)), image("panel_inset"),
                            {"type": "TrombleCityMapMono", "points": [f"Context/Map/Points/P{i}" for i in range(len(CITIES))],
                             "lineRoot": "Context/Map/Lines", "lineRendererTemplate": "Context/Map/Lines/LineTemplate",
                             "localRoot": "Context/Map/Local", "maxCount": len(CITIES) - 1}],
                    [lines, ui_node("Points", [rect((0, 0))], points), local])
    context = ui_node("Context", [rect((900, 1200)), image("panel_dialog", raycast=True)], [
        ui_node("TitleText", [rect((700, 110), (0, 520)), text("城市地图", 64)]),
        ui_node("curProgress", [rect((600, 80), (0, 420)), image("progress_bar")],
             [ui_node("ProgressText", [rect((600, 80)), text("", 40, WHITE)])]),
        game_map,
        ui_node("TipsText", [rect((800, 44), (0, -441)), text("", 34)]),
        # Inside the dialog's inner border, below the tips line.
        ui_node("CloseBtn", [rect((380, 84), (0, -506)), image("btn_green", raycast=True), {"type": "Button"}],
             [ui_node("CloseBtnText", [rect((380, 84)), text("继续", 44, WHITE)])], active=False),
    ])
    root = ui_node("CityMapCanvas", [
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": 25},
        rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)),
        {"type": "CityMapCanvas", "cityMapMono": "Context/Map", "titleText": "Context/TitleText"},
    ], [ui_node("Bg", [rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)), image(color=[0, 0, 0, 0.7], raycast=True)]),
        context], active=False)
    return root


# The challenge entries, top to bottom: mode name, label, icon.
MODE_NUMBER = {"BusFour": 1, "Black": 2, "Special": 3, "BossComing": 4, "BusFive": 5}
MODES = [
    ("BusFour", "技惊四座", "mode_busfour"),
    ("Black", "乌漆嘛黑", "mode_black"),
    ("Special", "重点照顾", "mode_special"),
    ("BossComing", "Boss来袭", "mode_boss"),
    ("BusFive", "五连灭世", "mode_busfive"),
]


def challenge_entry(i, mode, label, icon):
    start = [ui_node("StartButtonText", [rect((200, 90)), text("挑战", 40, WHITE)])]
    if mode == "BusFive":
        start.append(ui_node("lockImg", [rect((54, 63), (90, 30)), image("lock")]))
    if mode == "BossComing":
        start.append(ui_node("Video", [rect((48, 48), (-90, 30)), image("video_mark")]))
    return ui_node(mode, [rect((800, 160), (0, 380 - i * 175)), image("panel_inset"),
                       {"type": "TrombleChallengeUIBtnItem", "button": f"Context/Entries/{mode}/StartButton", "gameType": MODE_NUMBER[mode],
                        "tipsText": f"Context/Entries/{mode}/Tips"}], [
        ui_node("Icon", [rect((120, 120), (-320, 0)), image(icon)]),
        ui_node("Label", [rect((360, 60), (-80, 30)), text(label, 44)]),
        ui_node("Tips", [rect((360, 50), (-80, -34)), text("", 30)]),
        ui_node("StartButton", [rect((200, 90), (270, 0)), image("btn_orange", raycast=True), {"type": "Button"}],
             start),
    ])


def achievements_canvas():
    entries = [challenge_entry(i, *m) for i, m in enumerate(MODES)]
    context = ui_node("Context", [rect((900, 1340)), image("panel_dialog", raycast=True)], [
        ui_node("TitleText", [rect((700, 110), (0, 560)), text("挑战模式", 64)]),
        ui_node("Entries", [rect((0, 0))], entries),
        button("TrophyBtn", (300, 110), (-170, -570), "btn_green", "奖杯"),
        button("CloseBtn", (300, 110), (170, -570), "btn_grey", "关闭"),
    ])
    return ui_node("TrombleAchievementsCanvas", [
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": 30},
        rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)),
        {"type": "CanvasGroup"},
        {"type": "TrombleAchievementsCanvas", "canvasGroup": "."},
    ], [ui_node("Bg", [rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)), image(color=[0, 0, 0, 0.7], raycast=True)]),
        context], active=False)


# The shelf's two rows of trophies, from the top.
SHELF_TOP = 390
SHELF_STEP = 330


def trophy(i, mode, label):
    x, y = -260 + (i % 3) * 260, SHELF_TOP - (i // 3) * SHELF_STEP
    at = f"Shelf/Trophies/{mode}"
    return ui_node(mode, [rect((240, 300), (x, y)), image(color=[1, 1, 1, 0], raycast=True), {"type": "Button"},
                       {"type": "AchievementCupItem",
                        "achievementCupModel": {"gameMode": MODE_NUMBER[mode], "rootTran": f"{at}/Root", "centerModel": f"{at}/Root/Cup",
                                                "outCapsule": f"{at}/Root/Cover"}}], [
        ui_node("Label", [rect((240, 50), (0, -125)), text(label, 34, [1, 0.85, 0.4, 1])]),
        ui_node("Root", [rect((0, 0))], [
            # The cup stands on the cover's base, inside its dome.
            ui_node("Cup", [rect((140, 140), (0, 0)), image("cup")]),
            ui_node("Cover", [rect((200, 218), (0, 10)), image("cup_cover")]),
        ]),
    ])


def achievement_cup_canvas():
    trophies = [trophy(i, mode, label) for i, (mode, label, _) in enumerate(MODES)]
    planks = [ui_node(f"Plank{r}", [rect((800, 36), (0, SHELF_TOP - r * SHELF_STEP - 160)), image("panel_inset")])
              for r in range(2)]
    shelf = ui_node("Shelf", [rect((0, 0)), {"type": "AchievementCup", "showPoint": "Shelf/ShowPoint",
                                          "achievementCupItems": [f"Shelf/Trophies/{m}" for m, _, _ in MODES],
                                          "achievementCupCanvas": "."}], [
        # Below the shelf, clear of every trophy, so the one on show stands
        # alone; drawn first, its rays stay behind the trophy.
        ui_node("ShowPoint", [rect((360, 360), (0, -260)), image("light_rays")], active=False),
        ui_node("Planks", [rect((0, 0))], planks),
        ui_node("Trophies", [rect((0, 0))], trophies),
    ])
    main_panel = ui_node("MainPanel", [rect((0, 0))], [
        ui_node("TitleText", [rect((700, 110), (0, 620)), text("我的奖杯", 64, WHITE)]),
        button("BackButton", (300, 110), (0, -620), "btn_grey", "返回"),
    ])
    display_panel = ui_node("DisplayPanel", [rect((0, 0))], [
        ui_node("TitleText", [rect((700, 80), (0, -500)), text("", 48, WHITE)]),
        ui_node("TipsText", [rect((700, 60), (0, -570)), text("再挑战一次，奖杯会记下每一次胜利", 30, WHITE)]),
        button("HideButton", (260, 110), (-170, -680), "btn_grey", "收起"),
        ui_node("ChangeButton", [rect((260, 110), (170, -680)), image("btn_orange", raycast=True), {"type": "Button"}],
             [ui_node("ChangeText", [rect((260, 110)), text("挑战", 44, WHITE)])]),
    ], active=False)
    # The backdrop is opaque, so the challenge screen under it never shows
    # through; hideObjects can only name objects of this template and stays empty.
    return ui_node("TrombleAchievementCupCanvas", [
        {"type": "Canvas", "overrideSorting": True, "sortingOrder": 35},
        rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)),
        {"type": "TrombleAchievementCupCanvas", "displayPanel": "DisplayPanel", "mainPanel": "MainPanel",
         "titleText": "DisplayPanel/TitleText", "achievementCup": "Shelf", "hideObjects": []},
    ], [ui_node("Bg", [rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)), image(color=[0.1, 0.08, 0.2, 1], raycast=True)]),
        shelf, main_panel, display_panel], active=False)


def city_map_data():
    return [{"index": i, "cityName": name, "order": i} for i, name in enumerate(CITIES)]



if __name__ == "__main__":
    write("CityMapData", city_map_data())
    write("UI/CityMapCanvas", city_map_canvas())
    write("UI/TrombleAchievementsCanvas", achievements_canvas())
    write("UI/TrombleAchievementCupCanvas", achievement_cup_canvas())
