#!/usr/bin/env python3
"""Writes the capsule screens' templates: UI/TrombleGashaponMachineCanvas
(machine panel, album, share panel) and UI/GashaponTipsPanel.

Edit this script and run it again rather than the JSON. Positions are in the
menu canvas's reference pixels (1080 x 1920), from each rectangle's anchor."""
from asset_json import INK, WHITE, image, text, write



def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def ui(name, r, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [r, *comps]
    if children:
        n["children"] = list(children)
    return n


def button(name, sprite, size, pos, label=None, font=44, anchor=(0.5, 0.5), children=()):
    kids = [ui(name + "Text", rect(size=size), [text(label, font, WHITE)])] if label else []
    return ui(name, rect(anchor, size, pos), [image(sprite, raycast=True), {"type": "Button"}], [*kids, *children])


def machine_panel():
    return ui("GashaponMachinePanel", rect(stretch=True), [{"type": "TrombleGashaponMachinePanel"}], [
        ui("Bg", rect(stretch=True), [image(color=[0.81, 0.91, 0.98, 1], raycast=True)]),
        ui("Machine", rect(size=(640, 840), pos=(0, 120)), [image("gashapon_machine")]),
        ui("TopCoin", rect((0.5, 1), (320, 120), (0, -180)), [image("panel_inset")], [
            ui("Icon", rect(size=(96, 96), pos=(-90, 0)), [image("gashapon_coin")]),
            ui("NumText", rect(size=(180, 100), pos=(50, 0)), [text("0", 64, INK)]),
        ]),
        button("BackBtn", "btn_back", (120, 120), (100, -180), anchor=(0, 1)),
        ui("BtnGroup", rect((0.5, 0), (1000, 200), (0, 300)), [], [
            button("Btn1", "btn_orange", (280, 140), (-340, 0), "图鉴", children=[
                ui("red", rect(size=(48, 48), pos=(125, 55)), [image("badge_new")], active=False)]),
            button("Btn2", "btn_green", (320, 160), (0, 0), "扭一次", 56),
            button("Btn3", "btn_orange", (280, 140), (340, 0), "看视频+1", children=[
                ui("Mark", rect(size=(56, 56), pos=(-115, 50)), [image("video_mark")])]),
        ]),
        ui("TipText", rect((0.5, 0), (900, 80), (0, 480)), [text("", 44, INK)], active=False),
        ui("GashaponG", rect(size=(360, 360), pos=(0, 160)), [image("gashapon_capsule")], [
            ui("Target", rect(size=(220, 220), pos=(0, -20)), [image("gashapon_placeholder")]),
        ], active=False),
        ui("FlyAnchor", rect(size=(360, 360), pos=(0, 160))),
    ], active=False)


CELL_X = (-230, 0, 230)
CELL_Y = (160, -160)


def cell(i):
    x, y = CELL_X[i % 3], CELL_Y[i // 3]
    return ui(f"Cell{i}", rect(size=(200, 240), pos=(x, y)),
              [image(color=[1, 1, 1, 0], raycast=True), {"type": "Button"}, {"type": "GashaponItem"}], [
        ui("Hide", rect(size=(200, 240)), [image("gashapon_locked")]),
        ui("Show", rect(size=(200, 240)), [image("gashapon_cell")], [
            ui("Display", rect(size=(150, 150), pos=(0, 25)), [image("gashapon_placeholder")]),
            ui("Name", rect(size=(190, 50), pos=(0, -80)), [text("", 32, INK)]),
        ], active=False),
        ui("New", rect(size=(48, 48), pos=(80, 105)), [image("badge_new")], active=False),
    ])


def album():
    pages = [ui(f"Page{p}", rect(size=(750, 700), pos=((p - 1) * 750, 0)), [{"type": "TrombleGashaponItemPage"}],
                [cell(i) for i in range(6)]) for p in range(3)]
    return ui("GashaponCollectionPanel", rect(stretch=True), [{"type": "GashaponCollectionPanel"}], [
        ui("Bg", rect(stretch=True), [image(color=[0.81, 0.91, 0.98, 1], raycast=True)]),
        button("BackBtn", "btn_back", (120, 120), (100, -180), anchor=(0, 1)),
        ui("Title", rect((0.5, 1), (760, 150), (0, -360)), [image("banner_level")], [
            ui("TitleText", rect(size=(700, 120)), [text("", 64, WHITE)]),
        ]),
        ui("ScrollView", rect(size=(750, 760), pos=(0, 40)),
           [image("panel_inset", raycast=True),
            {"type": "ScrollRect", "content": "GashaponCollectionPanel/ScrollView/Viewport/Content",
             "viewport": "GashaponCollectionPanel/ScrollView/Viewport", "horizontal": True, "vertical": False,
             "movementType": 2, "inertia": False},
            {"type": "SpecialSlider2"}], [
            ui("Viewport", rect(stretch=True), [image(color=[1, 1, 1, 0], raycast=True), {"type": "RectMask2D"}], [
                ui("Content", rect(size=(2250, 760)), [], pages),
            ]),
        ]),
        ui("DownBar", rect((0.5, 0), (900, 180), (0, 330)), [{"type": "GashaponDownBarUI"}], [
            ui("Dots", rect(size=(900, 50), pos=(0, 45))),
            ui("ownerText", rect(size=(900, 70), pos=(0, -40)), [text("", 48, INK)]),
        ]),
    ], active=False)


def share_panel():
    return ui("GashaponSharePanel", rect(stretch=True), [{"type": "GashaponSharePanel"}], [
        ui("Bg", rect(stretch=True), [image(color=[0, 0, 0, 0.7], raycast=True), {"type": "CanvasGroup"}]),
        ui("Machine", rect(size=(400, 480)), [image("gashapon_cell")], [
            ui("Icon", rect(size=(300, 300), pos=(0, 40)), [image("gashapon_placeholder")]),
            ui("MachineText", rect(size=(380, 80), pos=(0, -180)), [text("", 48, INK)]),
            ui("NewImage", rect(size=(64, 64), pos=(175, 215)), [image("badge_new")], active=False),
        ]),
        ui("CollectPanel", rect(stretch=True), [{"type": "CanvasGroup"}], [
            ui("CollectTitle", rect(size=(900, 100), pos=(0, 480)), [text("恭喜获得", 72, WHITE)]),
            button("OkButton", "btn_green", (360, 150), (0, -420), "收下", 56),
        ], active=False),
        ui("DisplayPanel", rect(stretch=True), [{"type": "CanvasGroup"}], [
            button("ShareButton", "btn_orange", (360, 150), (0, -560), "分享", 56),
            ui("ownerNumText", rect(size=(600, 80), pos=(0, -400)), [text("已收入图鉴", 48, WHITE)]),
            button("CloseBtn", "btn_grey", (300, 130), (0, -560), "关闭", 52),
        ], active=False),
    ], active=False)


def canvas():
    return ui("TrombleGashaponMachineCanvas", rect(stretch=True),
              [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 30}, {"type": "TrombleGashaponMachineCanvas"}],
              [machine_panel(), album(), share_panel()], active=False)


def tips_panel():
    return ui("GashaponTipsPanel", rect(stretch=True),
              [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 40}, {"type": "GashaponTipsPanel"}], [
        ui("Background", rect(stretch=True), [image(color=[0, 0, 0, 0.6], raycast=True)]),
        ui("Body", rect(size=(840, 640)), [image("panel_dialog")], [
            ui("TitleText", rect(size=(700, 100), pos=(0, 220)), [text("扭蛋币不足", 64, INK)]),
            ui("ContextText", rect(size=(700, 160), pos=(0, 40)), [text("每通过一关可获得一枚扭蛋币", 44, INK)]),
        ]),
        button("OKBtn", "btn_green", (360, 140), (0, -180), "去闯关", 52),
        button("CloseBtn", "btn_grey", (110, 110), (360, 260), "关闭", 30),
    ], active=False)


if __name__ == "__main__":
    write("UI/TrombleGashaponMachineCanvas", canvas())
    write("UI/GashaponTipsPanel", tips_panel())
