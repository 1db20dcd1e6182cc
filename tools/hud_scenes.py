#!/usr/bin/env python3
"""Writes the HUD templates and the scenes of the splash, loading and level screens.

    python3 tools/hud_scenes.py

Outputs (committed; edit this script, not them):
    assets/Resources/UI/Hud.prefab.json       the full in-play HUD (normal levels, endless, tutorial)
    assets/Resources/UI/HudLow.prefab.json    the low tier's HUD (pause page, black fade)
    assets/Resources/UI/HudTutorial.prefab.json  the tutorial level's HUD (title, prompt bar, gesture pictures,
                                                 checkout, end pages)
    assets/Resources/UI/Anim/Day1.anim.json   the pop-in of a won star
    assets/scenes/Splash.json, Loading.json, Playing.json, Playing_low.json, Endless.json,
    Noviceguidance.json

The tutorial's prompt zones are placed from the generated level pieces of scene 1,
so run this after tools/level_gen.py.

Widgets live in virtual pixels of a 1280x720 root, origin at the screen centre, y up.
The pages' code finds objects by name, so the names here are part of the game:
see the HUD's dispatch table before renaming anything. Widgets that carry a
cheat (the tutorial's "Skip") are not placed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ATLAS = "UI/Game"
UI_LAYER = 19

# Enumerations as the data files store them.
SLICED = 1
SIDE = {"BottomLeft": 0, "Left": 1, "TopLeft": 2, "Top": 3, "TopRight": 4, "Right": 5, "BottomRight": 6,
        "Bottom": 7, "Center": 8}
STRETCH_BOTH = 3
ALIGN_LEFT, ALIGN_CENTER = 1, 2
PIVOT_LEFT = 3
LINEAR, EASE_OUT = 0, 2

WHITE = [1, 1, 1, 1]
DARK = [0.16, 0.18, 0.28, 1]
GOLD = [1, 0.86, 0.35, 1]


def node(name, pos=(0, 0), comps=None, children=None, active=True):
    n = {"name": name, "layer": UI_LAYER}
    if pos != (0, 0):
        n["position"] = [pos[0], pos[1], 0]
    if not active:
        n["active"] = False
    n["components"] = comps or []
    if children:
        n["children"] = children
    return n


def sprite(name, w, h, depth=0, color=None, sliced=False, **extra):
    c = {"type": "UISprite", "atlas": ATLAS, "spriteName": name, "width": w, "height": h, "depth": depth}
    if sliced:
        c["spriteType"] = SLICED
    if color:
        c["color"] = color
    c.update(extra)
    return c


def label(text, w, h, size=30, depth=0, color=None, **extra):
    c = {"type": "UILabel", "text": text, "fontSize": size, "width": w, "height": h, "depth": depth}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text_node(name, text, pos, w, h, size=30, depth=5, color=None, **extra):
    return node(name, pos, [label(text, w, h, size, depth, color, **extra)])


def button(name, pos, w, h, face="button_orange", text="", size=30, depth=3, icon=None, children=None, extra=None,
           round_face=False):
    """A clickable widget: a sliced face, a collider, VexaClick, a press scale; a label or an icon on it."""
    comps = [sprite(face, w, h, depth, sliced=not round_face), {"type": "UICollider"}, {"type": "VexaClick"},
             {"type": "UIButtonScale"}]
    comps += extra or []
    kids = []
    if icon:
        kids.append(node("Glyph", (0, 0), [sprite(icon, int(h * 0.7), int(h * 0.7), depth + 1)]))
    if text:
        kids.append(node("Label", (0, 2), [label(text, w - 16, h - 12, size, depth + 2, WHITE)]))
    kids += children or []
    return node(name, pos, comps, kids)


def dim(depth, alpha=0.55):
    """A full-screen shade that also takes the touches meant for what lies under a dialog."""
    return node("Dim", (0, 0), [sprite("white", 1280, 720, depth, [0, 0, 0, alpha]), {"type": "UICollider"},
                                {"type": "UIStretch", "style": STRETCH_BOTH}])


def panel(depth):
    return {"type": "UIPanel", "depth": depth}


def box(w, h, depth, light=False):
    return sprite("panel_light" if light else "panel", w, h, depth, sliced=True)


def dialog(name, depth, w, h, title, body, active=True, light=False, shade=True, comps=None):
    kids = [dim(0)] if shade else []
    kids.append(node("Box", (0, 0), [box(w, h, 1, light)]))
    if title:
        kids.append(text_node("Title", title, (0, h / 2 - 48), w - 60, 60, 42, 5, DARK if light else GOLD))
    kids += body
    return node(name, (0, 0), [panel(depth)] + (comps or []), kids, active)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def resource_bar(xs=(-330, -40, 250), w=260, shop_extra=None, timer=True):
    """The player's coins, diamonds and energy, each with a "+" that opens the shop on
    its tab; the energy box shows the time to the next point under it."""
    def box(name, x, icon, text, shop_button, extra=None):
        kids = [node("Icon", (-w // 2 + 45, 0), [sprite(icon, 52, 52, 3)]),
                node(name, (5, 0), [label(text, w - 130, 40, 30, 3, WHITE)]),
                button(shop_button, (w // 2 - 30, 0), 52, 52, "button_green", "+", 34, depth=3,
                       extra=[dict(e) for e in shop_extra or []])]
        return node(name + "_box", (x, 0), [sprite("bar", w, 66, 1, sliced=True)], kids + (extra or []))
    clock = [node("power_timer", (5, -50), [label("", 120, 30, 24, 3, WHITE)])] if timer else []
    return [box("cash", xs[0], "jingbi01", "0", "shop_open_cash"),
            box("diamond", xs[1], "baoshi", "0", "shop_open_diamond"),
            box("power", xs[2], "cell", "0/0", "shop_open_power", clock)]


def edge(side, x, y):
    """Keeps a widget at (x, y) virtual pixels from a side or corner of the screen."""
    return {"type": "UIAnchor", "side": SIDE[side], "pixelOffset": [x, y]}


def anchored(name, side, offset, comps, children=None, active=True):
    return node(name, (0, 0), comps + [{"type": "UIAnchor", "side": SIDE[side], "pixelOffset": list(offset)}],
                children, active)


# ---- the full HUD ----------------------------------------------------------------

def tips_page(tutorial=False):
    body = [
        node("Band", (0, 120), [sprite("bar", 760, 190, 1, sliced=True)]),
        node("ModeIcon", (-300, 140), [sprite("level_icon", 96, 96, 3)]),
        text_node("Title", "Scene 1 - 1", (40, 160), 560, 70, 56, 5, WHITE),
        text_node("Subtitle", "Time Limit 01:30", (40, 90), 560, 50, 34, 5, GOLD),
        node("TapHint", (0, -150), [label("Slide right on the left half to run!", 620, 60, 36, 5, WHITE)],
             [node("Hand", (-350, 0), [sprite("tap", 64, 64, 5)])]),
        button("ItemShopOpen", (540, -250), 150, 150, "round_blue", round_face=True, depth=3,
               children=[node("Boost", (0, 14), [sprite("item_01", 80, 80, 4)]),
                         node("Caption", (0, -50), [label("Boosters", 130, 32, 24, 6, WHITE)])]),
        node("BoosterHint", (310, -250), [label("Try a booster!", 260, 44, 30, 7, GOLD),
                                          {"type": "yindaodaoju"}],
             [node("Arrow", (130, 0), [sprite("icon_play", 40, 40, 7)])]),
    ]
    if tutorial:
        body = body[:5]
    return node("TipsPage", (0, 0), [panel(2)], body)


def game_page():
    hearts = []
    for k in range(1, 6):
        x = 50 + (k - 1) * 62
        hearts.append(node("life_%02d" % (k + 5), (x, 0), [sprite("heart_frame", 56, 56, 2)]))
    for k in range(1, 6):
        x = 50 + (k - 1) * 62
        hearts.append(node("life_%02d" % k, (x, 0), [sprite("heart", 56, 56, 3),
                                                    {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.6,
                                                     "enabled": False}]))
    body = [
        anchored("Lives", "TopLeft", (0, -44), [], hearts),
        anchored("Clock", "Top", (0, -46), [sprite("bar", 250, 72, 1, sliced=True)],
                 [node("ClockIcon", (-86, 0), [sprite("clock", 46, 46, 3)]),
                  node("TimeTecorder", (20, 0), [label("01:30", 160, 56, 44, 4, WHITE)])]),
        anchored("PauseCorner", "TopRight", (-60, -52), [],
                 [button("Pause", (0, 0), 84, 84, "round_orange", icon="icon_pause", round_face=True)]),
        # Endless mode's distance; empty, so nothing shows, in the other levels.
        anchored("MeterCorner", "Top", (0, -120), [],
                 [node("Meter", (0, 0), [label("", 300, 64, 52, 4, WHITE)])]),
        anchored("BoosterCorner", "BottomRight", (-90, 90), [],
                 [button("daoju", (0, 0), 120, 120, "round_blue", round_face=True,
                         children=[node("daoju_icon", (0, 0), [sprite("item_01", 76, 76, 5)])])]),
    ]
    return node("GamePage", (0, 0), [panel(1)], body)


def settings_page():
    body = [
        button("Resume_Button", (0, 120), 360, 84, "button_green", "Resume", 36),
        button("Restart_Button", (0, 20), 360, 84, "button_orange", "Restart", 36,
               children=[node("Cost", (150, 0), [sprite("cell", 40, 40, 6)])]),
        button("Quit_Button", (0, -80), 360, 84, "button_red", "Quit", 36),
        button("Invert_Button", (-90, -190), 180, 70, "button_blue", "", 28, icon=None,
               children=[node("Invert_Caption", (-36, 0), [label("Flip", 90, 44, 26, 6, WHITE)]),
                         node("Invert_Text", (44, 0), [label("OFF", 70, 44, 28, 6, WHITE)])]),
        button("Help_Button", (110, -190), 180, 70, "button_blue", "Help", 28),
    ]
    return dialog("SettingsPage", 5, 520, 560, "Paused", body, active=False)


REPLAY_SLIDER = "ReplayPage/ReplayButtons/Replay_Slider"


def replay_slider():
    """The scrub bar: a dark track, a gold fill and a round thumb; the recorder reads it."""
    path = REPLAY_SLIDER
    comps = [sprite("bar", 760, 28, 4, [0.1, 0.1, 0.15, 0.8], sliced=True), {"type": "UICollider"},
             {"type": "UISlider", "foregroundWidget": ref(path + "/Fill", "UISprite"),
              "thumb": ref(path + "/Thumb")}]
    fill = node("Fill", (0, 0), [sprite("white", 740, 14, 5, GOLD, spriteType=2, fillAmount=0)])
    thumb = node("Thumb", (-370, 0), [sprite("dot", 44, 44, 6), {"type": "UICollider"}])
    return node("Replay_Slider", (0, 95), comps, [fill, thumb])


def replay_page():
    body = [
        anchored("ReplayBanner", "Top", (0, -60), [sprite("bar", 420, 80, 1, sliced=True)],
                 [node("Label", (0, 0), [label("Replay", 300, 60, 44, 3, GOLD)])]),
        anchored("ReplayButtons", "Bottom", (0, 80), [],
                 [button("Replay_Pause", (-260, 0), 200, 80, "button_blue", "Pause", 32),
                  button("Replay_Pause_Play", (-260, 0), 200, 80, "button_blue", "Play", 32),
                  button("Replay_Close", (0, 0), 200, 80, "button_green", "Skip", 32),
                  button("Replay_Switch_Off", (290, 0), 260, 80, "button_red", "Replays off", 30),
                  replay_slider()]),
    ]
    return node("ReplayPage", (0, 0), [panel(3)], body, active=False)


def transition_page():
    comps = [panel(8), {"type": "UIAnchor", "side": SIDE["Center"], "runOnlyOnce": False, "relativeOffset": [1.5, 0]},
             {"type": "TweenAnchor", "from": [1.5, 0], "to": [0, 0], "duration": 0.35, "method": EASE_OUT,
              "enabled": False},
             {"type": "VexaTransitionPage", "tt": ref("TransitionPage", "TweenAnchor"), "enabled": False}]
    body = [node("Sheet", (0, 0), [sprite("white", 1400, 760, 0, [0.95, 0.45, 0.2, 0.92])]),
            text_node("Label", "Ouch!", (0, 0), 600, 140, 110, 2, WHITE)]
    return node("TransitionPage", (0, 0), comps, body)


def back_page():
    comps = [{"type": "UIWidget", "width": 10, "height": 10, "depth": 40, "color": [1, 1, 1, 0]},
             {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 1.2, "enabled": False},
             {"type": "VexaBackPage", "tt": ref("BackPage", "TweenAlpha"), "enabled": False}]
    return node("BackPage", (0, 0), comps, [text_node("Label", "Go on!", (0, 40), 600, 120, 90, 41, GOLD)])


def resurrection_page():
    body = [
        text_node("Question", "Out of lives! Revive here?", (0, 70), 460, 50, 32, 5, WHITE),
        node("ReviveCoinCost", (10, -10), [label("100", 140, 60, 48, 5, GOLD, alignment=ALIGN_LEFT, pivot=PIVOT_LEFT)],
             [node("Icon", (-40, 0), [sprite("jingbi01", 56, 56, 5)])]),
        node("ReviveDiamondCost", (10, -10), [label("5", 140, 60, 48, 5, GOLD, alignment=ALIGN_LEFT, pivot=PIVOT_LEFT)],
             [node("Icon", (-40, 0), [sprite("baoshi", 56, 56, 5)])]),
        button("Resurrection_Yes", (-110, -120), 190, 80, "button_green", "Revive", 32),
        button("Resurrection_No", (110, -120), 190, 80, "button_red", "No", 32),
    ]
    comps = [{"type": "VexaResurrectionPage", "cost_diamond": ref("ResurrectionPage/ReviveDiamondCost", "UILabel"),
              "cost_coin": ref("ResurrectionPage/ReviveCoinCost", "UILabel")}]
    return dialog("ResurrectionPage", 6, 560, 380, "Revive", body, active=False, comps=comps)


def checkout_page():
    # Laid out from the top: the banner, the stars, the time and coin rows, the endless
    # line and the buttons; the top band of the screen stays free for achievement toasts.
    stars = []
    for k in range(1, 4):
        x = (k - 2) * 130
        y = 60 if k != 2 else 75
        won = [sprite("star", 120, 120, 4, [1, 1, 1, 0]),
               {"type": "Animation", "clips": ["UI/Anim/Day1"], "playAutomatically": False}]
        if k == 1:
            won.append({"type": "UIAnchor", "container": ref("CheckoutPage/StarRow/star_b_1"), "side": SIDE["Center"]})
        stars.append(node("star_b_%d" % k, (x, y), [sprite("star_place", 120, 120, 3)],
                          [node("star_a_%d" % k, (0, 0), won, active=False)]))

    def captioned(name, pos, w, face, icon, caption, extra=None):
        # An icon and a word, so that the button says where it leads.
        return button(name, pos, w, 84, face, extra=extra, children=[
            node("Glyph", (-w // 2 + 32, 0), [sprite(icon, 48, 48, 5)]),
            node("Label", (24, 2), [label(caption, w - 70, 44, 28, 5, WHITE)])])

    body = [
        # The page shows its banners one object at a time (not what lies under them),
        # so each banner carries its picture and its text itself.
        node("Band_win", (0, 192), [sprite("banner_win", 520, 96, 3, sliced=True),
                                    label("Level complete!", 420, 60, 40, 4, WHITE)]),
        node("Band_failed", (0, 192), [sprite("banner_failed", 520, 96, 3, sliced=True),
                                       label("Try again!", 420, 60, 40, 4, WHITE)]),
        node("StarRow", (0, 0), [], stars),
        node("ModeIcon", (-220, -40), [sprite("level_icon", 64, 64, 3)]),
        text_node("time_caption", "Time", (-80, -40), 160, 50, 34, 4, [0.8, 0.85, 1, 1]),
        text_node("time_text", "00:00", (110, -40), 180, 60, 46, 4, WHITE),
        node("coin_text", (40, -110), [label("+0", 220, 60, 46, 4, GOLD)],
             [node("CoinIcon", (-150, 0), [sprite("jingbi01", 56, 56, 3)])]),
        text_node("end_text", "", (0, -165), 520, 44, 30, 4, [0.8, 0.85, 1, 1]),
        # Four buttons across the 760 of the dialog, 20 apart and from its edges.
        button("Checkout_Back", (-295, -262), 130, 84, "button_blue", icon="icon_home"),
        button("Checkout_Restart", (-125, -262), 170, 84, "button_orange", icon="icon_restart"),
        button("Checkout_Next", (-125, -262), 170, 84, "button_green", icon="icon_next"),
        captioned("shop_open", (65, -262), 170, "button_blue", "jingbi01", "Shop", extra=[{"type": "ShopOpen"}]),
        captioned("ItemShopOpen", (265, -262), 190, "button_orange", "item_01", "Boosters"),
    ]
    comps = [{"type": "CheckoutPage", "time2": ref("CheckoutPage/time_caption", "UILabel"),
              "ee": ref("CheckoutPage/ModeIcon", "UISprite"), "ui": ref("", "PlayingButtonListenner")}]
    page = dialog("CheckoutPage", 4, 760, 580, "", body, active=False, comps=comps)
    for c in page["children"]:
        if c["name"] == "Box":
            c["position"] = [0, -45, 0]
    return page


def item_shop():
    rows = []
    for k in range(1, 5):
        x = -330 + (k - 1) * 220
        rows.append(node("item_row%d" % k, (x, 10),
                         [{"type": "UIWidget", "width": 200, "height": 300, "depth": 2}, {"type": "UICollider"},
                          {"type": "VexaClick"}, {"type": "VexaItem", "list": ref("ItemShop", "ItemList")}],
                         [node("board", (0, 0), [sprite("4", 200, 300, 2, sliced=True)]),
                          node("icon", (0, 70), [sprite("item_0%d" % k, 100, 100, 4)]),
                          node("item_name", (0, 0), [label("Boots", 180, 40, 30, 5, DARK)]),
                          node("shuliang", (60, 110), [label("0", 60, 34, 28, 6, DARK)]),
                          node("CostIcon", (-40, -50), [sprite("jingbi01", 36, 36, 4)]),
                          node("item_cost", (20, -50), [label("500", 110, 36, 28, 5, DARK)]),
                          button("buy_item", (-30, -112), 120, 56, "button_orange", "Buy", 28, depth=6),
                          button("item_information", (60, -112), 56, 56, "button_blue", "?", 30, depth=6)]))
    body = rows + [button("ItemShop_Close", (400, 230), 70, 70, "button_red", icon="icon_close", depth=6)]
    return dialog("ItemShop", 9, 940, 540, "Boosters", body, active=False, light=True,
                  comps=[{"type": "ItemList"}])


def item_information():
    body = [node("InfoIcon", (-170, 30), [sprite("item_01", 110, 110, 4)]),
            text_node("InfoName", "Boots", (60, 80), 320, 50, 38, 5, DARK),
            text_node("InfoText", "", (60, 10), 320, 100, 28, 5, DARK),
            button("item_tips_ok", (0, -110), 180, 70, "button_green", "OK", 32)]
    comps = [{"type": "ItemInformation", "information": ref("ItemInfoBox/InfoText", "UILabel"),
              "name": ref("ItemInfoBox/InfoName", "UILabel"), "icon": ref("ItemInfoBox/InfoIcon", "UISprite")}]
    return dialog("ItemInfoBox", 10, 560, 340, "", body, active=False, light=True, comps=comps)


def shop_dialog():
    def tab(name, text, x, page, default=False):
        return node(name, (x, 200), [{"type": "VexaToggle", "group": ref("ShopDialog/Tabs", "VexaToggleGroup"),
                                      "page": ref("ShopDialog/" + page, "VexaTogglePage"), "default_item": default}],
                    [node("on", (0, 0), [sprite("button_orange", 200, 70, 3, sliced=True), {"type": "UICollider"}],
                          [node("Label", (0, 2), [label(text, 180, 50, 30, 5, WHITE)])]),
                     node("off", (0, 0), [sprite("button_blue", 200, 70, 3, sliced=True), {"type": "UICollider"}],
                          [node("Label", (0, 2), [label(text, 180, 50, 30, 5, WHITE)])])])

    def coin_row(k):
        x, y = -260 + ((k - 1) % 3) * 260, 50 - ((k - 1) // 3) * 180
        return node("coin_row%d" % k, (x, y), [{"type": "VexaCoinItem"}],
                    [node("Card", (0, 0), [sprite("4", 230, 160, 2, sliced=True)]),
                     node("Coin", (-70, 30), [sprite("jingbi01", 50, 50, 4)]),
                     node("coin_num", (20, 30), [label("x0", 130, 40, 30, 5, DARK)]),
                     button("shop_buy_coin", (0, -35), 180, 56, "button_green", "", 26, depth=5,
                            children=[node("Gem", (-50, 0), [sprite("baoshi", 36, 36, 7)]),
                                      node("coin_cost", (20, 0), [label("0", 90, 36, 28, 8, WHITE)])])])

    def diamond_row(k):
        x, y = -260 + ((k - 1) % 3) * 260, 50 - ((k - 1) // 3) * 180
        return node("diamond_row%d" % k, (x, y), [{"type": "VexaDiamondItem"}],
                    [node("Card", (0, 0), [sprite("4", 230, 160, 2, sliced=True)]),
                     node("Gem", (-70, 30), [sprite("baoshi", 50, 50, 4)]),
                     node("diamond_num", (20, 30), [label("x0", 130, 40, 30, 5, DARK)]),
                     button("shop_buy_diamond", (0, -35), 180, 56, "button_green", "", 26, depth=5,
                            children=[node("diamond_cost", (0, 0), [label("0", 150, 36, 28, 8, WHITE)])])])

    coin_page = node("CoinPage", (0, -30), [{"type": "VexaTogglePage"}], [coin_row(k) for k in range(1, 7)])
    diamond_page = node("DiamondPage", (0, -30), [{"type": "VexaTogglePage"}], [diamond_row(k) for k in range(1, 7)])
    energy_page = node("EnergyPage", (0, -30), [{"type": "VexaTogglePage"}], [
        node("Cell", (-150, 40), [sprite("cell", 120, 120, 3)]),
        text_node("Refill", "Fill up your energy", (90, 70), 360, 50, 32, 4, DARK),
        button("shop_buy_power", (90, 0), 280, 70, "button_green", "", 28,
               children=[node("Gem", (-90, 0), [sprite("baoshi", 40, 40, 7)]),
                         node("Price", (20, 0), [label("10 to fill", 180, 40, 28, 8, WHITE)])]),
        button("shop_buy_max_power", (90, -100), 280, 70, "button_orange", "Raise the limit", 26),
    ])
    body = [node("Tabs", (0, 0), [{"type": "VexaToggleGroup", "groupType": 1, "isRadio": True}],
                 [tab("Toggle_Coin", "Coins", -220, "CoinPage", True),
                  tab("Toggle_Diamond", "Diamonds", 0, "DiamondPage"),
                  tab("Toggle_Energy", "Energy", 220, "EnergyPage")]),
            node("open_cash", (0, 0), [{"type": "ShopOpen"}]),
            node("open_diamond", (0, 0), [{"type": "ShopOpen"}]),
            node("open_power", (0, 0), [{"type": "ShopOpen"}]),
            coin_page, diamond_page, energy_page,
            button("shop_quit", (410, 250), 70, 70, "button_red", icon="icon_close", depth=6)]
    return dialog("ShopDialog", 11, 900, 600, "", body, light=True)


def small_pages():
    unlock = dialog("UnlockTips", 12, 620, 320, "New scene!", active=False, body=[
        text_node("unlock_text", "You have collected 0", (0, 30), 540, 44, 32, 5, WHITE),
        text_node("unlock_text2", "Scene 2 has been unlocked", (0, -20), 540, 44, 32, 5, GOLD),
        button("unlock_scene_yes", (0, -100), 200, 76, "button_green", "OK", 32)])
    rate = dialog("RatePage", 12, 600, 320, "Enjoying the run?", active=False, body=[
        text_node("Ask", "Give us five stars!", (0, 20), 520, 44, 32, 5, WHITE),
        button("Rate_Open", (-110, -90), 190, 76, "button_green", "Rate", 32),
        button("Rate_Close", (110, -90), 190, 76, "button_blue", "Later", 32)])
    help_page = dialog("HelpPage", 12, 760, 440, "How to play", active=False, body=[
        text_node("Text", "Slide your thumb on the left half to run or crouch.\nTap the right half to jump.\n"
                          "Reach the finish before the clock runs out\nfor a second star; grab the bonus star for a third.",
                  (0, 10), 680, 220, 28, 5, WHITE, overflow=0),
        button("help_close", (0, -160), 200, 70, "button_green", "Got it", 30)])
    return [unlock, rate, help_page, last_level_page()]


def tutorial_pages():
    end_tips = dialog("EndTips", 12, 640, 360, "Well done!", active=False, body=[
        text_node("Text", "You have learned to run.\nNow the real courses wait for you.", (0, 20), 560, 120, 30, 5,
                  WHITE),
        button("end_tips_confirm", (0, -110), 200, 76, "button_green", "OK", 32)])
    notif = dialog("NotifacationPage", 12, 640, 360, "Reminders", active=False, body=[
        text_node("Text", "Shall we tell you when\nyour energy is full again?", (0, 20), 560, 120, 30, 5, WHITE),
        button("Notifacation_on", (-110, -110), 190, 76, "button_green", "Yes", 32),
        button("Notifacation_off", (110, -110), 190, 76, "button_red", "No", 32)])
    return [end_tips, notif]


def last_level_page():
    return dialog("LastLevelPage", 12, 700, 420, "Champion!", active=False, body=[
        text_node("Text", "You have finished every level.\nA gift for you:", (0, 60), 600, 100, 32, 5, WHITE),
        node("Gift", (0, -30), [], [node("Gem", (-150, 0), [sprite("baoshi", 60, 60, 4)]),
                                    node("Gems", (-60, 0), [label("+500", 120, 50, 36, 5, GOLD)]),
                                    node("Coin", (50, 0), [sprite("jingbi01", 60, 60, 4)]),
                                    node("Coins", (150, 0), [label("+5000", 140, 50, 36, 5, GOLD)])]),
        button("End_Complete", (0, -140), 220, 76, "button_green", "Home", 32)])


def achievement_dialog():
    comps = [panel(13), {"type": "TweenAlpha", "from": 1, "to": 0, "delay": 2.2, "duration": 0.6,
                         "enabled": False},
             {"type": "AchievementDialog", "text": ref("AchievementDialog/Box/Text", "UILabel"),
              "icon": ref("AchievementDialog/Box/Icon", "UISprite"), "aa": ref("AchievementDialog", "TweenAlpha")}]
    return anchored("AchievementDialog", "Top", (0, -58), comps, [
        node("Box", (0, 0), [sprite("bar", 560, 100, 1, sliced=True)],
             [node("Icon", (-220, 0), [sprite("chengjiu_12", 76, 76, 3)]),
              node("Caption", (40, 22), [label("Achievement!", 420, 38, 30, 4, GOLD)]),
              node("Text", (40, -20), [label("", 420, 44, 26, 4, WHITE)])])])


TUTORIAL_PROMPT = "GamePage/Hint/Label"


def tutorial_game_page():
    """The bar at the top that shows the tutorial's current prompt; the level controller's
    TextController writes the text when a step opens, and the last text stays."""
    hint = anchored("Hint", "Top", (0, -64), [sprite("bar", 1120, 84, 1, sliced=True)],
                    [node("Label", (0, 0), [label("", 1080, 56, 32, 3, WHITE)])])
    return node("GamePage", (0, 0), [panel(1)], [hint])


LEFT_HALF, RIGHT_HALF = (-320, 0), (320, 0)
LOOP, PING_PONG = 1, 2


def gesture_zone(centre, w=640, colour=(1, 1, 1, 0.1)):
    """The part of the screen the gesture uses, lightly tinted."""
    return node("Zone", centre, [sprite("white", w, 720, 0, list(colour))])


def moving(name, pos, comps, to, duration=1.1, style=LOOP):
    """A picture that slides from pos to `to` again and again, as the thumb should."""
    return node(name, pos, comps + [{"type": "TweenPosition", "from": [pos[0], pos[1], 0], "to": [to[0], to[1], 0],
                                     "duration": duration, "style": style, "method": EASE_OUT}])


def pulsing(name, pos, size):
    """A tap: rings that grow and fade under a finger."""
    return node(name, pos, [sprite("tap_ring", size, size, 2),
                            {"type": "TweenScale", "from": [0.6, 0.6, 1], "to": [1.2, 1.2, 1], "duration": 0.8,
                             "style": LOOP},
                            {"type": "TweenAlpha", "from": 1, "to": 0.2, "duration": 0.8, "style": LOOP}])


def slide_picture(arrow, at, to, arrow_at, w=160, h=64, style=LOOP):
    """A thumb sliding along an arrow on the movement half."""
    return [node("Arrow", arrow_at, [sprite(arrow, w, h, 1)]),
            moving("Thumb", at, [sprite("tap", 96, 96, 3)], to, style=style)]


def gesture_pages():
    """One picture per tutorial step (index = step), all hidden until their step opens.
    They lie outside the game page, which the HUD shows whole, and carry no collider,
    so touches reach the runner through them. The movement half is the left one, as it
    is unless the player mirrors the controls."""
    y = -150
    pages = [
        # 0: slide right to run.
        [gesture_zone(LEFT_HALF)] + slide_picture("arrow_right", (-470, y - 70), (-230, y - 70), (-340, y)),
        # 1: slide left and right: back and forth.
        [gesture_zone(LEFT_HALF)] + slide_picture("arrow_both", (-460, y - 70), (-220, y - 70), (-340, y),
                                                  style=PING_PONG),
        # 2: tap the right half to jump.
        [gesture_zone(RIGHT_HALF), pulsing("Ring", (320, y), 150),
         node("Thumb", (340, y - 60), [sprite("tap", 96, 96, 3)])],
        # 3: slide down to crouch.
        [gesture_zone(LEFT_HALF)] + slide_picture("arrow_down", (-250, y + 40), (-250, y - 150), (-340, y - 40),
                                                  w=64, h=160),
        # 4: run and tap: a jump forwards.
        [gesture_zone(LEFT_HALF), gesture_zone(RIGHT_HALF, colour=(1, 0.9, 0.5, 0.1))] +
        slide_picture("arrow_right", (-470, y - 70), (-230, y - 70), (-340, y)) +
        [pulsing("Ring", (320, y), 150), node("TapThumb", (340, y - 60), [sprite("tap", 96, 96, 3)])],
        # 5: stuck: tap anywhere.
        [gesture_zone((0, 0), 1280, (1, 0.6, 0.3, 0.08)), pulsing("Ring", (0, y), 170),
         node("Thumb", (20, y - 66), [sprite("tap", 104, 104, 3)])],
    ]
    return node("Gestures", (0, 0), [panel(2)],
                [node("Gesture_%d" % step, (0, 0), [], kids, active=False) for step, kids in enumerate(pages)])


def hud(tutorial=False):
    """The full HUD, or the tutorial's: no clock, lives, booster, pause or shop there."""
    if tutorial:
        pages = [tips_page(tutorial=True), tutorial_game_page(), gesture_pages(), checkout_page(),
                 back_page()] + tutorial_pages()
    else:
        pages = [tips_page(), game_page(), replay_page(), checkout_page(), settings_page(), resurrection_page(),
                 back_page(), transition_page(), item_shop(), item_information(), shop_dialog()]
        pages += small_pages()
    pages.append(achievement_dialog())
    if not tutorial:
        pages.append(node("koutili", (0, 0),
                          [panel(14), label("-1", 120, 50, 40, 2, [0.6, 1, 0.4, 0]),
                           {"type": "UIAnchor", "side": SIDE["Center"], "runOnlyOnce": False,
                            "relativeOffset": [0, 0.6]},
                           {"type": "dispear", "enabled": False}]))
    listener = {
        "type": "PlayingButtonListenner",
        "name_text": ref("TipsPage/Title", "UILabel"),
        "best_time_text": ref("TipsPage/Subtitle", "UILabel"),
        "ee": ref("TipsPage/ModeIcon", "UISprite"),
        "back_page": ref("BackPage", "VexaBackPage"),
        "check": ref("CheckoutPage", "CheckoutPage"),
    }
    if tutorial:
        listener.update({"endTips": ref("EndTips"), "notifacation": ref("NotifacationPage")})
    else:
        listener.update({
            "resurrection": ref("ResurrectionPage", "VexaResurrectionPage"),
            "daoju": ref("GamePage/BoosterCorner/daoju", "UISprite"),
            "daoju_icon": ref("GamePage/BoosterCorner/daoju/daoju_icon", "UISprite"),
            "koutili": ref("koutili", "dispear"),
            "transitionPage": ref("TransitionPage", "VexaTransitionPage"),
            "unlock_tips": ref("UnlockTips"),
            "unlock_text": ref("UnlockTips/unlock_text", "UILabel"),
            "unlock_text2": ref("UnlockTips/unlock_text2", "UILabel"),
            "RatePage": ref("RatePage"),
            "HelpPage": ref("HelpPage"),
            "last_level": ref("LastLevelPage"),
            "item_information": ref("ItemInfoBox", "ItemInformation"),
            "ItemShop": ref("ItemShop"),
            "y": ref("TipsPage/BoosterHint", "yindaodaoju"),
        })
    return ui_root("HUD", pages, [listener])


def hud_low():
    pause = dialog("LowPausePage", 5, 480, 380, "Paused", [
        button("Resume", (0, 40), 320, 84, "button_green", "Resume", 36),
        button("Quit", (0, -70), 320, 84, "button_red", "Quit", 36)], active=False)
    black = node("BlackFade", (0, 0), [panel(15), sprite("white", 1400, 800, 0, [0, 0, 0, 0]),
                                       {"type": "FadeOut", "enabled": False}])
    corner = anchored("PauseCorner", "TopRight", (-60, -52), [],
                      [button("Pause", (0, 0), 84, 84, "round_orange", icon="icon_pause", round_face=True)])
    listener = {"type": "PlayingButtonListenner", "pause": ref("LowPausePage"), "black": ref("BlackFade", "FadeOut")}
    return ui_root("HUD", [corner, pause, black], [listener])


# ---- scenes -------------------------------------------------------------------------

def backdrop(depth=0):
    return node("Backdrop", (0, 0), [sprite("white", 1280, 720, depth, [0.32, 0.62, 0.95, 1]),
                                     {"type": "UIStretch", "style": STRETCH_BOTH}])


def root_scaler():
    """The whole 1280x720 layout fits in any window: a wider one adds room at the sides, a
    taller one above and below, where the widgets anchored to an edge follow it."""
    return {"type": "UIRoot", "manualWidth": 1280, "manualHeight": 720, "fitWidth": True, "fitHeight": True}


def ui_root(name, children, comps=None):
    return {"name": name, "layer": UI_LAYER,
            "components": [root_scaler(), {"type": "UIPanel"}] +
                          (comps or []),
            "children": [dict(node("Camera", (0, 0), [{"type": "UICamera"}]), position=[0, 0, -10])] + children}


def splash():
    logo = node("Logo", (0, 40), [sprite("logo", 480, 240, 2)],
                [node("Name", (0, -150), [label("Tumble Dash", 600, 90, 72, 4, WHITE, applyGradient=True,
                                                 gradientTop=[1, 1, 1, 1], gradientBottom=[1, 0.85, 0.45, 1])])])
    root = ui_root("UI Root", [backdrop(), logo], [{"type": "StartGame", "LogoTrans": ref("UI Root/Logo")}])
    return {"objects": [root, clock_object()]}


def loading():
    dots = []
    for i in range(8):
        dots.append(node("load_%d" % i, (-245 + i * 70, -200), [sprite("dot", 40, 40, 3, [1, 1, 1, 0])]))
    dim_dots = [node("slot_%d" % i, (-245 + i * 70, -200), [sprite("dot", 40, 40, 2, [1, 1, 1, 0.25])])
                for i in range(8)]
    tip = node("TipBox", (0, 40), [sprite("bar", 900, 200, 1, sliced=True)],
               [node("Caption", (0, 60), [label("Tip", 200, 44, 34, 3, GOLD)]),
                node("Tip", (0, -10), [label("", 820, 110, 32, 3, WHITE)])])
    title = text_node("Loading", "Loading...", (0, 260), 500, 70, 52, 3, WHITE)
    comps = [{"type": "Loading", "loads": [ref("UI Root/load_%d" % i, "UISprite") for i in range(8)],
              "text": ref("UI Root/TipBox/Tip", "UILabel")}]
    root = ui_root("UI Root", [backdrop(), title, tip] + dim_dots + dots, comps)
    return {"objects": [root, clock_object()]}


def endless_start():
    """Endless mode's start platform: 10 units of ground before the first level body."""
    return {"name": "S", "components": [
        {"type": "Attribute", "Length": 10, "start": ref("S/P", "PlatForm"), "end": ref("S/P", "PlatForm")}],
        "children": [
            {"name": "P", "components": [{"type": "PlatForm"}]},
            {"name": "start", "position": [-2, 1, 0]},
            {"name": "Ground", "layer": 16, "position": [-5, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [12, 1, 8]}],
             # The ground is seen from the first metre: the first scene's earth and grass.
             "children": [
                 {"name": "Earth", "scale": [12, 1, 8], "components": [
                     {"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
                     {"type": "MeshRenderer", "sharedMaterials": ["Scenes/1/Materials/ground"]}]},
                 {"name": "Top", "position": [0, 0.46, 0], "scale": [12.02, 0.1, 8.02], "components": [
                     {"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
                     {"type": "MeshRenderer", "sharedMaterials": ["Scenes/1/Materials/top"]}]}]}]}


# ---- the tutorial level's prompt zones ---------------------------------------------------

TUTORIAL_LEVEL = "Scenes/1"  # the tutorial's scene: it plays the body "tutorial" of it


def read_piece(rel):
    path = os.path.join(ROOT, "Resources", rel + ".prefab.json")
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit("hud_scenes: cannot read the tutorial's level piece %s (run tools/level_gen.py first): %s"
                         % (path, e))


def tutorial_edges():
    """The x (world) where each stretch of level ground ends in a gap or a step up,
    in run order, and the x where the ground after it begins. The controller puts the
    body at minus the start platform's length and runs it toward decreasing x."""
    start = read_piece(TUTORIAL_LEVEL + "/S")
    body = read_piece(TUTORIAL_LEVEL + "/tutorial")
    offset = -start["components"][0]["Length"]
    grounds = []
    arch = None
    for piece in body["children"]:
        for child in piece.get("children", []):
            if child["name"] == "CrouchArch":
                arch = offset + piece["position"][0] + child["position"][0]
            if child["name"] == "Ground" and child.get("layer") == 16:
                x = offset + piece["position"][0]
                length = child["scale"][0]
                top = child["position"][1] + child["scale"][1] / 2
                grounds.append((x, x - length, round(top, 3)))
    edges = []
    for (x0, x1, top), (n0, _, ntop) in zip(grounds, grounds[1:]):
        if n0 < x1 - 0.05 or ntop > top + 0.05:
            edges.append((x1, n0))
    if len(edges) < 2:
        raise SystemExit("hud_scenes: the tutorial's level has %d gaps or steps; its prompts need two" % len(edges))
    if arch is None:
        raise SystemExit("hud_scenes: the tutorial's level has no \"CrouchArch\" to crouch under")
    return offset, edges, arch


def tutorial_zones():
    """The trigger zones that open the tutorial's prompts 1 to 4 (step 0 opens at the
    first touch, step 5 whenever the runner is stuck): walking back early on the first
    ground, the jump a little before the first gap, crouching before the arch past it,
    and the running jump before the next gap. A zone spans the lane's height and width."""
    offset, edges, arch = tutorial_edges()
    (edge1, land1) = edges[0]
    edge2 = next(e for e, _ in edges[1:] if e < arch)
    places = [offset - 4, edge1 + 4, arch + 3, edge2 + 2.5]
    zones = []
    for step, x in enumerate(places, start=1):
        zones.append({"name": "TextTrigger_%d" % step, "position": [round(x, 3), 0, 0],
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.5, 8, 4],
                                      "center": [0, 2.5, 0]},
                                     {"type": "TextTrigger", "num": step + 1,
                                      "tc": ref("GameController", "TextController")}]})
    return {"name": "TutorialZones", "children": zones}


def clock_object():
    """The play-time and energy clock. One lives for the whole run of the game, kept
    through scene loads from the first scene that holds it: each creation is a visit
    (the day streak), and the longest run counts as one stretch of play. Every scene a
    run can start from or come back to holds one, and later copies remove themselves."""
    return {"name": "PowerTimer", "components": [{"type": "DontDestroyThis", "key": "PowerTimer"},
                                                 {"type": "PowerTimer"}]}


def level_scene(flags, hud_template="UI/Hud", endless=False):
    controller = {"type": "GameController", "ui": ref("HUD", "PlayingButtonListenner"),
                  "replay": ref("Replay"), "camera": ref("Main Camera"),
                  "cp": ref("GameController", "CPManager"), "check_manager": ref("GameController", "CheckManager")}
    controller.update(flags)
    # The emoticons a knock-down picks from: kept switched off, copied when shown.
    controller["e"] = [ref("Emoticons/Emoticon%d" % i) for i in range(1, 7)]
    emoticons = {"name": "Emoticons", "active": False,
                 "children": [{"template": "Effects/Emoticon/%d" % i, "name": "Emoticon%d" % i} for i in range(1, 7)]}
    replay = {"type": "ReplayController"}
    if hud_template == "UI/Hud":
        replay.update({"slider": ref("HUD/" + REPLAY_SLIDER, "UISlider"),
                       "stop": ref("HUD/ReplayPage/ReplayButtons/Replay_Pause"),
                       "play": ref("HUD/ReplayPage/ReplayButtons/Replay_Pause_Play")})
    extra = []
    text_controller = {"type": "TextController"}
    tutorial = []
    if hud_template == "UI/HudTutorial":
        text_controller.update({"text": ref("HUD/" + TUTORIAL_PROMPT, "UILabel"),
                                "GesturePage": [ref("HUD/Gestures/Gesture_%d" % k) for k in range(6)]})
        tutorial = [tutorial_zones()]
    if endless:
        # The start area the course is strung from: the level pieces come from the manager.
        controller["Start_Platform"] = ref("S")
        controller["Start_Position"] = ref("S/start")
        extra = [endless_start(),
                 {"name": "EndlessManager", "components": [
                     {"type": "EndlessManager", "start": ref("S/P", "PlatForm"),
                      "meter": ref("HUD/GamePage/MeterCorner/Meter", "UILabel")}]}]
    return {"objects": extra + [
        {"name": "Main Camera", "position": [0, 4, -8], "rotation": [20, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": [0.55, 0.75, 0.95, 1]},
                        {"type": "SmoothFollow"}]},
        {"name": "Sun", "rotation": [45, 30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Replay", "components": [replay]},
        emoticons,
        # The host addresses its messages (purchases, videos) to this object by name.
        {"name": "AndroidReceiver", "components": [{"type": "AndroidReceiver"}]},
        {"template": hud_template, "name": "HUD"},
        {"name": "GameController", "components": [controller, {"type": "FingerListenner"},
                                                  text_controller, {"type": "CPManager"},
                                                  {"type": "CheckManager"}]},
        clock_object(),
    ] + tutorial}


def day1():
    return {"name": "Day1", "wrapMode": "once",
            "curves": [{"path": "", "property": "scale", "interpolation": "smooth",
                        "keys": [[0, 0.2, 0.2, 0.2], [0.25, 1.3, 1.3, 1.3], [0.4, 1, 1, 1]]}]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("Resources/UI/Hud.prefab.json", hud())
    write("Resources/UI/HudLow.prefab.json", hud_low())
    write("Resources/UI/HudTutorial.prefab.json", hud(tutorial=True))
    write("Resources/UI/Anim/Day1.anim.json", day1())
    write("scenes/Splash.json", splash())
    write("scenes/Loading.json", loading())
    write("scenes/Playing.json", level_scene({}))
    write("scenes/Playing_low.json", level_scene({"low": True}, "UI/HudLow"))
    write("scenes/Endless.json", level_scene({"isEndless": True}, endless=True))
    write("scenes/Noviceguidance.json", level_scene({"freshman": True}, "UI/HudTutorial"))


if __name__ == "__main__":
    main()
