#!/usr/bin/env python3
"""Writes the level list and the character screen, and the character models they show.

    python3 tools/chooser_scenes.py

Outputs (committed; edit this script, not them):
    assets/scenes/GameList.json               the level list with its scene carousel
    assets/scenes/Character.json              the character and clothes screen
    assets/Resources/UI/CharacterModels/N.prefab.json  the runner N as a model to look at

The pages find their widgets by name: the level tiles' children ("lv", "time",
"star_0N", "starstrip", "locked", "clear", "gogogo"), the panels named Scene1..4,
the character cards' children ("choosed", "unchoosed", "buy_chararcter", "diamond",
"cash", "have", "icon", "id"), the cloth cards' ("board", "icon", "id", "cost",
"display", "buy_cloth", "have") and the property stars ("speed_N", "jump_N",
"heart_N"), the tab bar's toggles ("Toggle_Character", "Toggle_Cloth", each with
"on" and "off" faces) and the level strip's tiles (named 1 to 10: "button_01", "lv",
"button_lv" with "star_a_0N"/"star_b_0N", "button_locked"). Rename nothing without the
code.
"""
import json
import os

import hud_scenes as hs
from hud_scenes import (DARK, GOLD, WHITE, box, button, dialog, label, node, panel, ref, sprite, text_node,
                        ui_root, write)

CHOOSER = "UI/Chooser"
PANEL_STEP = 1400       # virtual pixels between scene panels
SCENES_ROOT_X = 100.0   # world units: the carousel's root stands far from the fixed UI
CAROUSEL_LAYER = 20     # drawn and hit by the carousel camera alone
SCENE_NAMES = {1: "Meadow", 2: "Beach", 3: "Canyon", 4: "Glacier"}
SCENE_COLOURS = {1: [0.45, 0.74, 0.42, 1], 2: [0.98, 0.78, 0.45, 1], 3: [0.82, 0.48, 0.32, 1],
                 4: [0.62, 0.82, 0.96, 1]}


# The host addresses its messages (purchases, videos) to this object by name.
RECEIVER = {"name": "AndroidReceiver", "components": [{"type": "AndroidReceiver"}]}

def csprite(name, w, h, depth=0, color=None, sliced=False, **extra):
    c = sprite(name, w, h, depth, color, sliced, **extra)
    c["atlas"] = CHOOSER
    return c


def drag_relay():
    return {"type": "UIDragCamera", "draggableCamera": ref("Scenes Root/SceneCamera", "VexaDraggableCamera")}


# ---- the level list --------------------------------------------------------------------

TILE_W, TILE_H, TILE_STEP_X, TILE_STEP_Y = 200, 220, 220, 250


def level_tile(lv):
    col, row = (lv - 1) % 5, (lv - 1) // 5
    pos = (-2 * TILE_STEP_X + col * TILE_STEP_X, 95 - row * TILE_STEP_Y)
    stars = []
    for i in (1, 2, 3):
        x = (i - 2) * 48
        stars.append(node("black_star_0%d" % i, (x, 22), [sprite("star_place", 44, 44, 4)]))
        stars.append(node("star_0%d" % i, (x, 22), [sprite("star", 44, 44, 5)]))
    # The stars and the best time live under the star strip, which the tile shows only
    # for an owned level, as it does "gogogo"; a locked tile shows its padlock there.
    play = stars + [node("time", (0, -22), [label("00:00", 160, 36, 28, 4, DARK)])]
    kids = [
        node("Face", (0, 0), [sprite("4", TILE_W, TILE_H, 2, sliced=True)]),
        node("lv", (0, 72), [label("1-%d" % lv, 180, 50, 40, 4, DARK)]),
        node("starstrip", (0, 0), [], play),
        button("gogogo", (0, -74), 150, 54, "button_green", "Go", 30, depth=5, extra=[drag_relay()]),
        node("clear", (TILE_W // 2 - 26, 92), [csprite("tick", 44, 44, 6)]),
        node("locked", (0, 0), [sprite("white", TILE_W, TILE_H, 8, [0.1, 0.12, 0.2, 0.62]), {"type": "UICollider"},
                                {"type": "VexaClick"}, drag_relay()],
             [node("LockIcon", (0, -20), [csprite("lock", 80, 80, 9)])]),
    ]
    return node("lv_%02d" % lv, pos, [{"type": "VexaLvItem"}], kids)


def scene_panel(s):
    path = "Scenes Root/Panels/Scene%d" % s
    # A locked scene shades its tiles and says what opens it in the title row, where an
    # open scene says how to play (that line hides while the lock stands).
    # No wider than the tiles need: at 21:9 a wider shade of the next scene peeks in.
    # The shade is a child of its own, since a widget's alpha passes to its children.
    lock = node("SceneLock%d" % s, (0, -30),
                [{"type": "UIWidget", "width": 1090, "height": 490, "depth": 20}, {"type": "UICollider"},
                 drag_relay(), {"type": "VexaSceneButtonListenner", "scenebutton": ref(path + "/Enter")}],
                [node("Shade", (0, 0), [sprite("white", 1090, 490, 20, [0.08, 0.1, 0.18, 0.7])]),
                 # On a dark plate: the light backdrops of some scenes drown gold and white.
                 node("NeedPlate", (210, 280), [sprite("bar", 440, 56, 21, sliced=True)]),
                 node("BigLock", (60, 280), [csprite("lock", 56, 56, 22)]),
                 node("Need", (150, 280), [label("Need 0", 110, 44, 32, 23, GOLD)]),
                 text_node("Hint", "stars to open", (310, 280), 200, 40, 28, 23, WHITE)])
    kids = [text_node("Title", "Scene %d - %s" % (s, SCENE_NAMES[s]), (-220, 250), 440, 60, 44, 3, WHITE),
            text_node("Enter", "Pick a level and press Go", (250, 250), 400, 40, 26, 3, WHITE)]
    kids += [level_tile(lv) for lv in range(1, 11)]
    kids.append(lock)
    comps = [{"type": "VexaLvlist", "locked": ref(path + "/SceneLock%d" % s),
              "num": ref(path + "/SceneLock%d/Need" % s, "UILabel")}]
    return node("Scene%d" % s, ((s - 1) * PANEL_STEP, -20), comps, kids)


def scenes_root():
    camera = {"name": "SceneCamera", "layer": hs.UI_LAYER, "position": [0, -20, -10],
              "components": [{"type": "UICamera", "depth": 0, "cullingMask": 1 << CAROUSEL_LAYER,
                              "eventReceiverMask": 1 << CAROUSEL_LAYER},
                             {"type": "VexaDraggableCamera", "rootForBounds": ref("Scenes Root/Panels"),
                              "scale": [1, 0]},
                             # The scene arrows follow the carousel as well as the chosen scene.
                             {"type": "PageList2", "s": ref("Scenes Root/SceneCamera", "VexaDraggableCamera"),
                              "up": ref("UI Root/left"), "down": ref("UI Root/right")}],
              "children": [node("DragArea", (0, 0), [{"type": "UIWidget", "width": 1280, "height": 600, "depth": 0},
                                                     {"type": "UICollider"}, drag_relay()])]}
    panels = node("Panels", (0, 0), [], [scene_panel(s) for s in range(1, 5)])
    root = {"name": "Scenes Root", "layer": hs.UI_LAYER, "position": [SCENES_ROOT_X, 0, 0],
            "components": [hs.root_scaler(), {"type": "UIPanel"}],
            "children": [camera, panels]}
    set_layer(root, CAROUSEL_LAYER)
    return root


def set_layer(n, layer):
    n["layer"] = layer
    for c in n.get("children", []):
        set_layer(c, layer)


def previews():
    cams = []
    for s in range(1, 5):
        cams.append({"name": "Preview%d" % s, "position": [0, 50 + s * 20, -10],
                     "components": [{"type": "Camera", "depth": -10 + s, "cullingMask": 0,
                                     "backgroundColor": SCENE_COLOURS[s],
                                     "rect": {"x": s - 1, "y": 0, "width": 1, "height": 1}}]})
    comps = [{"type": "SceneChoose", "ccc": [ref("ScenePreviews/Preview%d" % s, "Camera") for s in range(1, 5)]}]
    return {"name": "ScenePreviews", "components": comps, "children": cams}


def balances(xs=(20, 260, 500), timer=True):
    """The player's coins, diamonds and energy along the top; each "+" opens the shop."""
    bar = hs.resource_bar(xs, 220, shop_extra=[{"type": "ShopOpen"}], timer=timer)
    return node("ResourceBar", (0, 312), [{"type": "VexaResourcesTitle"}], bar)


STRIP_TILE = 104  # virtual pixels from one strip tile to the next
STRIP_VIEW = 6    # whole tiles in view; the clip ends between two tiles


def strip_tile(lv):
    """A small tile of the level strip: level lv of whichever scene is chosen."""
    face = csprite("4", 96, 64, 4, sliced=True)
    face["atlas"] = hs.ATLAS
    stars = []
    for i in (1, 2, 3):
        x = (i - 2) * 22
        stars.append(node("star_b_0%d" % i, (x, 0), [sprite("star_place", 20, 20, 6)]))
        stars.append(node("star_a_0%d" % i, (x, 0), [sprite("star", 20, 20, 7)]))
    scroll = ref("UI Root/LevelStrip", "UIScrollView")
    kids = [node("button_01", (0, 0), [face, {"type": "UICollider"}, {"type": "UIDragScrollView", "scrollView": scroll}]),
            node("lv", (0, 12), [label("1-%d" % lv, 90, 30, 24, 6, DARK)]),
            node("button_lv", (0, -16), [], stars),
            node("button_locked", (0, 0), [sprite("white", 96, 64, 8, [0.1, 0.12, 0.2, 0.62])],
                 [node("LockIcon", (34, 16), [csprite("lock", 26, 26, 9)])])]
    # Named by its level number: the tile renames itself lv_N when it wakes.
    return node(str(lv), (-(STRIP_VIEW - 1) * STRIP_TILE // 2 + (lv - 1) * STRIP_TILE, 0),
                [{"type": "LvButtonListener", "choose": "3", "unchoose": "4"}], kids)


def level_strip():
    """The chosen scene's ten levels in a row that scrolls, six in view; its arrows
    show where more lie, and a change of scene brings it back to its start."""
    strip = node("LevelStrip", (0, -318),
                 [{"type": "UIPanel", "depth": 3, "clipping": 1, "baseClipRegion": [0, 0, STRIP_VIEW * STRIP_TILE, 72],
                   "clipSoftness": [8, 0]},
                  # A change of scene nudges the strip with the wheel by -1: with a negative
                  # factor that brings level 1 back into view. No spring: it stops at the end.
                  {"type": "UIScrollView", "movement": 0, "dragEffect": 0, "scrollWheelFactor": -4},
                  {"type": "UIAnchor", "side": hs.SIDE["Bottom"], "pixelOffset": [0, 42]},
                  {"type": "ScenePageList", "up": ref("UI Root/StripArrows/up"), "down": ref("UI Root/StripArrows/down")},
                  {"type": "LvList"}],
                 [strip_tile(lv) for lv in range(1, 11)])
    arrows = node("StripArrows", (0, -318), [hs.edge("Bottom", 0, 42)], [
        node("up", (-350, 0), [csprite("arrow_left", 34, 34, 6)]),
        node("down", (350, 0), [csprite("arrow_right", 34, 34, 6)])])
    return [strip, arrows]


def buy_level_dialog():
    body = [text_node("unlock_text", "Unlock 1 - 1", (0, 60), 520, 56, 40, 5, GOLD),
            node("Gem", (-60, -10), [sprite("baoshi", 56, 56, 5)]),
            node("cost_text", (30, -10), [label("0", 160, 50, 40, 5, WHITE)]),
            button("buy_scene_yes", (-120, -110), 200, 76, "button_green", "Unlock", 32),
            button("buy_scene_no", (120, -110), 200, 76, "button_red", "Cancel", 32)]
    comps = [{"type": "VexaBuySceneDialog", "cost": ref("UI Root/BuySceneDialog/cost_text", "UILabel"),
              "unlock": ref("UI Root/BuySceneDialog/unlock_text", "UILabel")}]
    # Under the shop, which a refused unlock opens over it.
    return dialog("BuySceneDialog", 20, 620, 360, "", body, comps=comps)


def game_list():
    listener = {"type": "GameListButtonListenner", "buy_scene_dialog": ref("UI Root/BuySceneDialog", "VexaBuySceneDialog"),
                "star": ref("UI Root/StarTotal", "UILabel"), "left": ref("UI Root/left"), "right": ref("UI Root/right")}
    scroll = {"type": "Scroll", "cc": ref("Scenes Root/SceneCamera", "VexaDraggableCamera"),
              "s": ref("ScenePreviews", "SceneChoose")}
    kids = [{"template": "UI/ShopDialog"},
            button("back", (-560, 312), 96, 72, "button_red", icon="icon_home", depth=6,
                   extra=[hs.edge("TopLeft", 80, -48)]),
            node("StarIcon", (-440, 312), [sprite("star", 56, 56, 6), hs.edge("TopLeft", 200, -48)]),
            node("StarTotal", (-360, 312), [label("0", 120, 50, 40, 6, WHITE), hs.edge("TopLeft", 280, -48)]),
            button("left", (-590, -20), 80, 110, "button_orange", depth=6, extra=[hs.edge("Left", 50, -20)],
                   children=[node("Glyph", (0, 0), [csprite("arrow_left", 56, 56, 7)])]),
            button("right", (590, -20), 80, 110, "button_orange", depth=6, extra=[hs.edge("Right", -50, -20)],
                   children=[node("Glyph", (0, 0), [csprite("arrow_right", 56, 56, 7)])]),
            buy_level_dialog(), balances()] + level_strip()
    root = ui_root("UI Root", kids, [listener, scroll])
    root["children"][0]["components"][0]["depth"] = 2
    return {"objects": [{"name": "GameListManager", "components": [{"type": "GameListManager"}]},
                        RECEIVER,
                        previews(), scenes_root(), root]}


# ---- the character screen -------------------------------------------------------------

def character_card(n):
    x, y = 330 + ((n - 1) % 2) * 170, 115 - ((n - 1) // 2) * 190
    kids = [node("unchoosed", (0, 0), [sprite("4", 160, 180, 2, sliced=True)]),
            node("choosed", (0, 0), [sprite("3", 160, 180, 2, sliced=True)]),
            node("icon", (0, 34), [csprite("character_%d" % n, 88, 88, 4)]),
            node("id", (0, -28), [label("Runner", 150, 34, 26, 5, DARK)]),
            node("buy_chararcter", (14, -64), [sprite("button_green", 100, 40, 6, sliced=True),
                                               {"type": "UICollider"}, {"type": "VexaClick"}],
                 [node("cost", (6, 0), [label("0", 90, 30, 24, 7, WHITE)])]),
            node("cash", (-58, -64), [sprite("jingbi01", 32, 32, 8)]),
            node("diamond", (-58, -64), [sprite("baoshi", 32, 32, 8)]),
            node("have", (56, 70), [csprite("tick", 40, 40, 7)])]
    comps = [{"type": "UIWidget", "width": 160, "height": 180, "depth": 1}, {"type": "UICollider"},
             {"type": "VexaClick"}, {"type": "CharacterItem", "character": ref("characters_list/Character%d" % n)}]
    return node("CharacterCard%d" % n, (x, y), comps, kids)


def cloth_card(k):
    kids = [node("board", (0, 0), [csprite("2", 140, 160, 2, sliced=True)]),
            node("display", (0, 22), [], [node("icon", (0, 0), [csprite("cloth_1_%d" % k, 84, 84, 4)])]),
            node("id", (0, -34), [label("Cloth", 130, 30, 22, 5, DARK)]),
            node("buy_cloth", (0, -62), [sprite("button_green", 110, 38, 6, sliced=True), {"type": "UICollider"},
                                         {"type": "VexaClick"}],
                 [node("Coin", (-36, 0), [sprite("jingbi01", 28, 28, 7)]),
                  node("cost", (12, 0), [label("0", 70, 28, 22, 7, WHITE)])]),
            node("have", (48, 62), [csprite("tick", 36, 36, 7)], active=False)]
    # The buy button and the owned mark start hidden: the screen shows the one that holds.
    kids[3]["active"] = False
    comps = [{"type": "UIWidget", "width": 140, "height": 160, "depth": 1}, {"type": "UICollider"},
             {"type": "VexaClick"}, {"type": "ClothItem"}]
    return node("ClothCard%d" % k, (265 + (k - 1) * 150, 100), comps, kids)


def card_tabs():
    """The runner and cloth tab pages, one shown at a time, and the tab bar over them.

    The bar comes after the pages: its toggles open their page when they wake, and a
    page shows its cards only once they have woken."""
    group = ref("UI_Character/Cards/Tabs", "VexaToggleGroup")

    def tab(name, text, x, page, default=False):
        face = lambda side, pic: node(side, (0, 0), [sprite(pic, 160, 56, 3, sliced=True), {"type": "UICollider"}],
                                      [node("Label", (0, 2), [label(text, 150, 44, 28, 5, WHITE)])])
        return node(name, (x, 0), [{"type": "VexaToggle", "group": group, "default_item": default,
                                    "page": ref("UI_Character/Cards/" + page, "VexaTogglePage")}],
                    [face("on", "button_orange"), face("off", "button_blue")])

    runners = node("CharacterPage", (0, 0), [{"type": "VexaCharacterPage"}], [character_card(n) for n in range(1, 5)])
    clothes = node("ClothPage", (0, 0), [{"type": "VexaClothPage"}], [cloth_card(k) for k in range(1, 4)])
    tabs = node("Tabs", (415, 240), [{"type": "VexaToggleGroup", "isRadio": True}],
                [tab("Toggle_Character", "Runners", -85, "CharacterPage", True),
                 tab("Toggle_Cloth", "Clothes", 85, "ClothPage")])
    return node("Cards", (0, 0), [], [runners, clothes, tabs])


def name_field():
    """The player's name, typed on the on-screen keyboard."""
    return node("NameBox", (-60, 252), [sprite("bar", 300, 52, 3, sliced=True)],
                [text_node("NameCaption", "Name", (-95, 0), 90, 40, 26, 4, WHITE),
                 node("PlayerName", (40, 0), [label("Player", 180, 40, 28, 4, WHITE), {"type": "EditText"}])])


def properties():
    rows = []
    for r, (caption, prefix, pic) in enumerate((("Speed", "speed_", ("speed", CHOOSER)),
                                                ("Jump", "jump_", ("jump", CHOOSER)),
                                                ("Lives", "heart_", ("heart", hs.ATLAS)))):
        y = 60 - r * 70
        rows.append(text_node(caption + "Caption", caption, (-110, y), 120, 40, 30, 4, WHITE))
        for i in range(1, 6):
            c = sprite(pic[0], 36, 36, 4)
            c["atlas"] = pic[1]
            rows.append(node(prefix + str(i), (-20 + i * 40, y), [c]))
    return node("Properties", (-440, 150), [{"type": "VexaPropertiesPanel"}],
                [node("Box", (0, -10), [box(360, 260, 1)])] + rows)


def booster_rows():
    rows = []
    for k in range(1, 5):
        rows.append(node("item_row%d" % k, (-545 + (k - 1) * 135, -230),
                         [{"type": "UIWidget", "width": 125, "height": 180, "depth": 2}, {"type": "UICollider"},
                          {"type": "VexaClick"}, {"type": "VexaItem", "list": ref("UI_Character/Boosters", "ItemList")}],
                         [node("board", (0, 0), [sprite("4", 125, 180, 2, sliced=True)]),
                          node("icon", (0, 44), [sprite("item_0%d" % k, 64, 64, 4)]),
                          node("item_name", (0, -8), [label("Boots", 120, 30, 22, 5, DARK)]),
                          node("shuliang", (42, 68), [label("0", 40, 28, 22, 6, DARK)]),
                          node("item_cost", (10, -36), [label("500", 80, 28, 22, 5, DARK)]),
                          node("CostIcon", (-36, -36), [sprite("jingbi01", 26, 26, 5)]),
                          button("buy_item", (-17, -70), 78, 38, "button_orange", "Buy", 22, depth=6),
                          button("item_information", (42, -70), 38, 38, "button_blue", "?", 24, depth=6)]))
    slot = node("ItemSlot", (-500, -70), [{"type": "VexaItemPage", "icon": ref("UI_Character/ItemSlot/Icon", "UISprite")}],
                [node("Frame", (0, 0), [sprite("3", 96, 96, 2, sliced=True)]),
                 node("Icon", (0, 0), [sprite("item_01", 70, 70, 4),
                                       {"type": "TweenAlpha", "from": 1, "to": 0.2, "duration": 0.6, "style": 2,
                                        "enabled": False}]),
                 text_node("SlotCaption", "Booster", (110, 0), 160, 34, 28, 4, hs.DARK)])
    return [node("Boosters", (0, 0), [{"type": "ItemList"}], rows), slot]


def model_template(n):
    """The runner's body without its ragdoll and trail, greeting on the character screen."""
    src = os.path.join(hs.ROOT, "Resources", "Character", "character_0%d.prefab.json" % n)
    with open(src) as f:
        player = json.load(f)["children"][0]
    assert player["name"] == "Player"

    def rebase(v):
        if isinstance(v, dict):
            if "ref" in v and isinstance(v["ref"], str) and v["ref"].startswith("Player/"):
                v = dict(v, ref=v["ref"][len("Player/"):])
            return {k: rebase(x) for k, x in v.items()}
        if isinstance(v, list):
            return [rebase(x) for x in v]
        return v

    model = rebase(player)
    model["name"] = "Model"
    model.pop("tag", None)
    model["children"] = [c for c in model["children"] if c["name"] != "Trail"]
    # A model on show, not a runner: no controller or leg switch (its ragdoll twin is left out too).
    model["components"] = [c for c in model["components"] if c["type"] not in ("ThirdPersonController", "LegAnimator")]
    for c in model["components"]:
        if c["type"] == "Animation":
            c["playAutomatically"] = False
    model["components"].append({"type": "CharacterShow"})
    return model


def character_scene():
    models = node("characters_list", (0, 0), [], [
        {"name": "Character%d" % n, "children": [{"template": "UI/CharacterModels/%d" % n, "name": "Model"}]}
        for n in range(1, 5)])
    models.pop("layer")
    models["rotation"] = [0, 180, 0]
    listener = {"type": "CharacterButtonListenner", "characters_list": ref("characters_list"),
                "fastbuy": ref("UI_Character/FastBuy", "FastBuy"), "drag_view": ref("UI_Character/DragView"),
                "item_page": ref("UI_Character/ItemSlot", "VexaItemPage"),
                "item_information": ref("UI_Character/ItemInfoBox", "ItemInformation")}
    init = {"type": "InitMans",
            "items": [ref("UI_Character/Cards/CharacterPage/CharacterCard%d" % n, "CharacterItem") for n in range(1, 5)]}
    kids = [{"template": "UI/ShopDialog"},
            node("DragView", (-60, 40), [{"type": "UIWidget", "width": 420, "height": 440, "depth": 0},
                                         {"type": "UICollider"}]),
            text_node("Title", "Choose your runner", (-300, 312), 400, 60, 40, 5, DARK),
            button("back", (-560, 312), 96, 72, "button_red", icon="icon_home", depth=6,
                   extra=[hs.edge("TopLeft", 80, -48)]),
            button("next", (480, -300), 240, 86, "button_green", "Play", 40, depth=6,
                   extra=[hs.edge("BottomRight", -160, 60)])]
    # No energy clock here: the tab bar stands under the energy box.
    kids.append(balances((40, 270, 500), timer=False))
    kids += [card_tabs(), name_field(), properties()] + booster_rows()
    kids += [hs.item_information(), {"template": "UI/FastBuy"}]
    root = ui_root("UI_Character", kids, [listener, init])
    root["children"][0]["components"][0]["depth"] = 2
    # The shared dialogs were written for templates, whose paths start at the root.
    fix_refs(root, "ItemInfoBox/", "UI_Character/ItemInfoBox/")

    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.0, -3.6], "rotation": [6, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 45, "backgroundColor": [0.36, 0.62, 0.9, 1]}]}
    sun = {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Light", "intensity": 1.1}]}
    return {"objects": [camera, sun, models, root, RECEIVER]}


def fix_refs(n, old, new):
    if isinstance(n, dict):
        for k, v in list(n.items()):
            if k == "ref" and isinstance(v, str) and v.startswith(old):
                n[k] = new + v[len(old):]
            else:
                fix_refs(v, old, new)
    elif isinstance(n, list):
        for v in n:
            fix_refs(v, old, new)


def main():
    write("scenes/GameList.json", game_list())
    write("scenes/Character.json", character_scene())
    for n in range(1, 5):
        write("Resources/UI/CharacterModels/%d.prefab.json" % n, model_template(n))


if __name__ == "__main__":
    main()
