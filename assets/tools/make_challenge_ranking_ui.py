#!/usr/bin/env python3
"""Writes the challenge ranking screen's template, UI/ChallengeRankingCanvasPanel:
a list of 20 rows (place, avatar, name, score and the cups of the five
challenge modes), the player's own row below it, the back button and the
loading picture that shows until rows arrive.

Run from anywhere: python3 assets/tools/make_challenge_ranking_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_json import WHITE, image, text, ui_node, write  # noqa: E402

BROWN = [0.35, 0.2, 0.1, 1]
MODES = ["mode_busfour", "mode_black", "mode_special", "mode_boss", "mode_busfive"]


def rect(size, pos, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def row(name, path, pos, anchor):
    """One row; path is where it sits below the template's root."""
    cells = []
    for i, mode in enumerate(MODES):
        cells.append(ui_node(f"Mode{i}", [rect([56, 90], [130 + 60 * i, 0])], [
            ui_node("icon", [rect([48, 48], [0, 14]), image(f"{mode}")]),
            ui_node("Number", [rect([56, 34], [0, -30])], [ui_node("Text", [rect([56, 34], [0, 0]), text("0", 28, BROWN)])]),
        ]))
    return ui_node(name, [
        rect([860, 110], pos, anchor=anchor),
        image("tips_bar"),
        {"type": "RankingChallengeUIItem",
         "icons": ["UI/Sprites/medal_1", "UI/Sprites/medal_2", "UI/Sprites/medal_3"],
         "numberIcon": f"{path}/NumberIcon", "numberText": f"{path}/NumberText", "nameText": f"{path}/NameText",
         "scoreText": f"{path}/ScoreText", "headIcon": f"{path}/Head",
         "items": [f"{path}/Mode{i}" for i in range(len(MODES))]},
    ], [
        ui_node("NumberIcon", [rect([72, 72], [-370, 0]), image("medal_1")]),
        ui_node("NumberText", [rect([110, 80], [-370, 0]), text("", 36, BROWN)]),
        ui_node("Head", [rect([80, 80], [-270, 0]), {"type": "RawImage", "color": WHITE, "raycastTarget": False}]),
        ui_node("NameText", [rect([200, 80], [-120, 0]), text("", 36, BROWN)]),
        ui_node("ScoreText", [rect([100, 80], [30, 0]), text("0分", 32, BROWN)]),
    ] + cells)


content = "Context/ScrollView/Viewport/Content"
write("UI/ChallengeRankingCanvasPanel", ui_node("ChallengeRankingCanvasPanel", [
    {"type": "Canvas", "overrideSorting": True, "sortingOrder": 25},
    fill(),
    {"type": "ChallengeRankingCanvasPanel", "rowTemplate": f"{content}/RankRow", "contentRect": content,
     "yourSelfRankingChallengeUIItem": "Context/MyRow"},
], [
    ui_node("Bg", [fill(), image(color=[0, 0, 0, 0.7], raycast=True)]),
    ui_node("Context", [rect([960, 1500], [0, 0]), image("panel_dialog", raycast=True)], [
        ui_node("TitleText", [rect([800, 120], [0, 660]), text("挑战排行榜", 64, BROWN)]),
        ui_node("ScrollView", [
            rect([900, 1000], [0, 90]), image("panel_inset", raycast=True),
            {"type": "ScrollRect", "content": content, "viewport": "Context/ScrollView/Viewport",
             "horizontal": False, "vertical": True},
        ], [
            ui_node("Viewport", [fill(), image(color=[1, 1, 1, 0], raycast=True), {"type": "RectMask2D"}], [
                ui_node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                  "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}],
                     [row("RankRow", f"{content}/RankRow", [0, -60], (0.5, 1))]),
            ]),
        ]),
        row("MyRow", "Context/MyRow", [0, -500], (0.5, 0.5)),
        ui_node("BackBtn", [rect([380, 120], [0, -650]), image("btn_grey", raycast=True), {"type": "Button"}],
             [ui_node("BackText", [rect([380, 120], [0, 0]), text("返回", 48, WHITE)])]),
    ]),
    ui_node("loading", [rect([120, 120], [0, 90]), image("arc_dot")]),
], active=False))
