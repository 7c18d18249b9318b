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
from asset_json import write  # noqa: E402

BROWN = [0.35, 0.2, 0.1, 1]
WHITE = [1, 1, 1, 1]
MODES = ["mode_busfour", "mode_black", "mode_special", "mode_boss", "mode_busfive"]


def rect(size, pos, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def image(sprite=None, color=WHITE, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size, color=BROWN):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": 4, "color": color, "raycastTarget": False}


def node(name, components, children=None, active=None):
    n = {"name": name, "components": components}
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


def row(name, path, pos, anchor):
    """One row; path is where it sits below the template's root."""
    cells = []
    for i, mode in enumerate(MODES):
        cells.append(node(f"Mode{i}", [rect([56, 90], [130 + 60 * i, 0])], [
            node("icon", [rect([48, 48], [0, 14]), image(f"UI/Sprites/{mode}")]),
            node("Number", [rect([56, 34], [0, -30])], [node("Text", [rect([56, 34], [0, 0]), text("0", 28)])]),
        ]))
    return node(name, [
        rect([860, 110], pos, anchor=anchor),
        image("UI/Sprites/tips_bar"),
        {"type": "RankingChallengeUIItem",
         "icons": ["UI/Sprites/medal_1", "UI/Sprites/medal_2", "UI/Sprites/medal_3"],
         "numberIcon": f"{path}/NumberIcon", "numberText": f"{path}/NumberText", "nameText": f"{path}/NameText",
         "scoreText": f"{path}/ScoreText", "headIcon": f"{path}/Head",
         "items": [f"{path}/Mode{i}" for i in range(len(MODES))]},
    ], [
        node("NumberIcon", [rect([72, 72], [-370, 0]), image("UI/Sprites/medal_1")]),
        node("NumberText", [rect([110, 80], [-370, 0]), text("", 36)]),
        node("Head", [rect([80, 80], [-270, 0]), {"type": "RawImage", "color": WHITE, "raycastTarget": False}]),
        node("NameText", [rect([200, 80], [-120, 0]), text("", 36)]),
        node("ScoreText", [rect([100, 80], [30, 0]), text("0分", 32)]),
    ] + cells)


content = "Context/ScrollView/Viewport/Content"
write("UI/ChallengeRankingCanvasPanel", node("ChallengeRankingCanvasPanel", [
    {"type": "Canvas", "overrideSorting": True, "sortingOrder": 25},
    fill(),
    {"type": "ChallengeRankingCanvasPanel", "rowTemplate": f"{content}/RankRow", "contentRect": content,
     "yourSelfRankingChallengeUIItem": "Context/MyRow"},
], [
    node("Bg", [fill(), image(color=[0, 0, 0, 0.7], raycast=True)]),
    node("Context", [rect([960, 1500], [0, 0]), image("UI/Sprites/panel_dialog", raycast=True)], [
        node("TitleText", [rect([800, 120], [0, 660]), text("挑战排行榜", 64)]),
        node("ScrollView", [
            rect([900, 1000], [0, 90]), image("UI/Sprites/panel_inset", raycast=True),
            {"type": "ScrollRect", "content": content, "viewport": "Context/ScrollView/Viewport",
             "horizontal": False, "vertical": True},
        ], [
            node("Viewport", [fill(), image(color=[1, 1, 1, 0], raycast=True), {"type": "RectMask2D"}], [
                node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                  "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}],
                     [row("RankRow", f"{content}/RankRow", [0, -60], (0.5, 1))]),
            ]),
        ]),
        row("MyRow", "Context/MyRow", [0, -500], (0.5, 0.5)),
        node("BackBtn", [rect([380, 120], [0, -650]), image("UI/Sprites/btn_grey", raycast=True), {"type": "Button"}],
             [node("BackText", [rect([380, 120], [0, 0]), text("返回", 48, WHITE)])]),
    ]),
    node("loading", [rect([120, 120], [0, 90]), image("UI/Sprites/arc_dot")]),
], active=False))
