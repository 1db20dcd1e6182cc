#!/usr/bin/env python3
"""Writes the main menu scene and the dialogs the menus share.

    python3 tools/main_scene.py

Outputs (committed; edit this script, not them):
    assets/scenes/Main.json                     the main menu with its overlays
    assets/Resources/UI/ShopDialog.prefab.json  the shop: coin, diamond and energy tabs, the gain popup
    assets/Resources/UI/FastBuy.prefab.json     the quick-buy dialog of a character or cloth
    assets/Resources/Purchase/character_03.prefab.json  the character shown with the limited offer

The pages find objects by name, so the names here are part of the game: see the main
page's dispatch table before renaming anything. The developer's unlock-everything
button is not placed. Layout helpers come from hud_scenes.py.
"""
import os

from hud_scenes import (DARK, GOLD, SIDE, WHITE, ALIGN_LEFT, PIVOT_LEFT, anchored, button, dialog, edge,
                        label, node, panel, ref, sprite, text_node, ui_root, write)
from hud_scenes import resource_bar as hs_resource_bar

MAIN = "UI/Main"
TILE_W, TILE_H = 130, 180
VERTICAL = 2  # UIStretch.Style.Vertical
FILL_KEEPING_RATIO = 5  # UIStretch.Style.FillKeepingRatio
SOFT_CLIP = 1
SCROLL_VERTICAL = 1


def msprite(name, w, h, depth=0, color=None, sliced=False, **extra):
    return sprite(name, w, h, depth, color, sliced, atlas=MAIN, **extra)


def round_button(name, pos, glyph, caption, glyph_atlas=None, children=None, extra=None):
    """A round menu button with a picture and a caption under it."""
    g = msprite(glyph, 62, 62, 5) if glyph_atlas == MAIN else sprite(glyph, 62, 62, 5)
    kids = [node("Glyph", (0, 2), [g]), node("Caption", (0, -64), [label(caption, 160, 34, 24, 6, WHITE)])]
    return button(name, pos, 100, 100, "round_blue", round_face=True, children=kids + (children or []), extra=extra)


# ---- the shop dialog (a template: references are relative to its root) ----------------

def shop_dialog():
    def tab(name, text, x, page, default=False):
        return node(name, (x, 200), [{"type": "VexaToggle", "group": ref("Tabs", "VexaToggleGroup"),
                                      "page": ref(page, "VexaTogglePage"), "default_item": default}],
                    [node("on", (0, 0), [sprite("button_orange", 200, 70, 3, sliced=True), {"type": "UICollider"}],
                          [node("Label", (0, 2), [label(text, 180, 50, 30, 5, WHITE)])]),
                     node("off", (0, 0), [sprite("button_blue", 200, 70, 3, sliced=True), {"type": "UICollider"}],
                          [node("Label", (0, 2), [label(text, 180, 50, 30, 5, WHITE)])])])

    def card(k):
        return (-260 + ((k - 1) % 3) * 260, 50 - ((k - 1) // 3) * 180)

    def coin_row(k):
        return node("coin_row%d" % k, card(k), [{"type": "VexaCoinItem"}],
                    [node("Card", (0, 0), [sprite("4", 230, 160, 2, sliced=True)]),
                     node("Coin", (-70, 30), [sprite("jingbi01", 50, 50, 4)]),
                     node("coin_num", (20, 30), [label("x0", 130, 40, 30, 5, DARK)]),
                     button("shop_buy_coin", (0, -35), 180, 56, "button_green", "", 26, depth=5,
                            children=[node("Gem", (-50, 0), [sprite("baoshi", 36, 36, 7)]),
                                      node("coin_cost", (20, 0), [label("0", 90, 36, 28, 8, WHITE)])])])

    def diamond_row(k):
        return node("diamond_row%d" % k, card(k), [{"type": "VexaDiamondItem"}],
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
    # The gain popup: its label rises from the middle of the dialog and fades out.
    gain = node("GainPopup", (0, 0), [panel(3), {"type": "ShopBuy", "text": ref("GainPopup/GainText", "UILabel"),
                                                 "icon": ref("GainPopup/GainText/GainIcon", "UISprite")}],
                [node("GainText", (0, 0), [label("", 200, 60, 44, 20, [1, 0.86, 0.35, 0]),
                                           {"type": "UIAnchor", "side": SIDE["Center"], "runOnlyOnce": False,
                                            "container": ref("Box"), "relativeOffset": [0, 0]},
                                           {"type": "dispear", "enabled": False, "speed": [0, 0.25]}],
                      [node("GainIcon", (-80, 0), [sprite("baoshi", 50, 50, 20)])])])
    body = [node("Tabs", (0, 0), [{"type": "VexaToggleGroup", "groupType": 1, "isRadio": True}],
                 [tab("Toggle_Coin", "Coins", -220, "CoinPage", True),
                  tab("Toggle_Diamond", "Diamonds", 0, "DiamondPage"),
                  tab("Toggle_Energy", "Energy", 220, "EnergyPage")]),
            node("open_cash", (0, 0), [{"type": "ShopOpen"}]),
            node("open_diamond", (0, 0), [{"type": "ShopOpen"}]),
            node("open_power", (0, 0), [{"type": "ShopOpen"}]),
            coin_page, diamond_page, energy_page,
            button("shop_quit", (410, 250), 70, 70, "button_red", icon="icon_close", depth=6), gain]
    return dialog("ShopDialog", 30, 900, 600, "", body, light=True)


# ---- the quick-buy dialog (a template) -----------------------------------------------

def fast_buy():
    # One line reads "(coin) 6000 for (the runner)": the currency icon, the price, the picture.
    body = [
        text_node("Question", "Buy this?", (0, 150), 440, 50, 36, 5, DARK),
        node("Picture", (130, 30), [sprite("character_1", 140, 140, 4, atlas="UI/Chooser")]),
        node("Price", (0, 30), [], [node("cost", (-60, 0), [label("0 for ", 200, 50, 36, 5, DARK, alignment=3)])]),
        button("fast_buy_yes", (-110, -150), 190, 76, "button_green", "Buy", 32),
        button("fast_buy_no", (110, -150), 190, 76, "button_red", "No", 32),
    ]
    comps = [{"type": "FastBuy", "cost": ref("Body/Price/cost", "UILabel"), "el": ref("Body"),
              "cash": ref("PriceCoin"), "diamond": ref("PriceDiamond"),
              "icon": ref("Body/Picture", "UISprite")}]
    d = dialog("FastBuy", 28, 560, 420, "", body, light=True, comps=comps)
    # The body, shown with the dialog, holds everything but the shade.
    shade, rest = d["children"][0], d["children"][1:]
    # The price icons stay out of the body: the dialog shows the one of the price's currency.
    icons = [node("PriceCoin", (-150, 30), [sprite("jingbi01", 48, 48, 5)], active=False),
             node("PriceDiamond", (-150, 30), [sprite("baoshi", 48, 48, 5)], active=False)]
    d["children"] = [shade, node("Body", (0, 0), [], rest)] + icons
    d["active"] = False
    return d


def offer_character():
    return node("character_03", (0, 40), [], [
        node("Picture", (0, 0), [msprite("character_3", 220, 220, 4)]),
        node("Shine", (0, 0), [msprite("badge", 250, 250, 3, [1, 0.9, 0.4, 0.25])])])


# ---- the main menu ---------------------------------------------------------------------

def resource_bar():
    return anchored("ResourceBar", "Top", (0, -48), [{"type": "VexaResourcesTitle"}], hs_resource_bar())


def home():
    # The countdown holds the whole offer button: the offer hides it when it ends (or
    # never stood), and an empty tag or a button that does nothing should not stay.
    offer = node("time", (-540, -210), [label("48:00:00", 140, 30, 24, 7, WHITE),
                                         edge("Left", 100, -210)], [
        node("Tag", (0, 0), [msprite("tag", 150, 36, 6, sliced=True)]),
        button("Purchase_Button", (0, 60), 100, 100, "round_orange", round_face=True, children=[
            node("Glyph", (0, 4), [msprite("character_3", 80, 80, 5)])])])
    badge = node("award_remind", (38, 38), [msprite("badge", 40, 40, 7)],
                 [node("award_remind_text", (0, 0), [label("0", 30, 30, 24, 8, WHITE)])], active=False)
    dot = node("hongdian", (36, 36), [msprite("badge", 28, 28, 7), {"type": "MoreGameHongDian"}])
    video = button("video_bonus", (540, -150), 100, 100, "round_orange", round_face=True,
                   extra=[edge("Right", -100, -150)], children=[
        node("Glyph", (0, 6), [msprite("video", 62, 62, 5), {"type": "TweenScale", "from": [1, 1, 1],
                                                              "to": [1.15, 1.15, 1], "duration": 0.5, "style": 2,
                                                              "enabled": False}]),
        node("Gain", (0, -68), [label("+2", 120, 34, 26, 6, GOLD)], [node("Gem", (-40, 0), [sprite("baoshi", 30, 30, 6)])])])
    video["components"].append({"type": "Video", "video": ref("UI Root/Home/video_bonus/Glyph", "UISprite"),
                                "button": ref("UI Root/Home/video_bonus", "UISprite"),
                                "qian": ref("UI Root/Home/video_bonus/Gain", "UILabel")})
    hint = node("DailyHint", (-340, 150), [label("Your daily gift!", 260, 44, 30, 8, GOLD), edge("Left", 300, 150),
                                          {"type": "yindao2", "ui": ref("UI Root", "VexaMainPage")}],
                [node("Arrow", (-130, 0), [sprite("icon_play", 40, 40, 8)])])
    # First-run guidance: points at Play until the first level is started.
    guide = node("MenuGuide", (0, 0), [{"type": "yindao"}], [
        node("Pointer", (0, 0), [{"type": "UIAnchor", "container": ref("UI Root/Home/level"), "side": SIDE["Center"],
                                  "pixelOffset": [-215, 0]}],
             [node("Text", (-100, 0), [label("Tap Play!", 200, 44, 30, 8, GOLD)]),
              node("Arrow", (0, 0), [sprite("icon_play", 40, 40, 8)])])])
    return node("Home", (0, 0), [panel(1)], [
        node("Logo", (0, 155), [sprite("logo", 400, 190, 2)],
             [node("Name", (0, -138), [label("Tumble Dash", 600, 80, 64, 4, WHITE)])]),
        button("level", (0, -80), 380, 110, "button_orange", "Play", 52),
        button("endless", (0, -210), 300, 84, "button_blue", "", 34, children=[
            node("Glyph", (-100, 0), [sprite("mishutubiao", 56, 56, 5)]),
            node("Label", (20, 2), [label("Endless", 180, 50, 34, 5, WHITE)])]),
        round_button("Gift_Button", (-540, 150), "gift", "Daily gift", MAIN, extra=[edge("Left", 100, 150)]),
        round_button("Achievement", (-540, 0), "chengjiu_12", "Trophies", children=[badge],
                     extra=[edge("Left", 100, 0)]),
        offer,
        round_button("Settings_Button", (540, 150), "gear", "Settings", MAIN, extra=[edge("Right", -100, 150)]),
        round_button("MoreGame", (540, 0), "more", "More games", MAIN, children=[dot],
                     extra=[edge("Right", -100, 0)]),
        video, hint, guide,
    ])


def switch(name, caption, kind, y):
    # The caption stands left of the switch with a gap, its left edge on the dialog's margin.
    # A dark face: the switch writes its state in pure green or red, which drown on blue.
    return button(name, (150, y), 150, 64, "bar", "", 28, extra=[{"type": "VexaRadioToggle", "switchType": kind}],
                  children=[node("State", (0, 2), [label("OFF", 120, 44, 30, 6, WHITE)]),
                            node("Caption", (-410, 0), [label(caption, 260, 44, 30, 6, WHITE, alignment=ALIGN_LEFT,
                                                              pivot=PIVOT_LEFT)])])


def settings_page():
    body = [switch("Sound_Switch", "Sound", 0, 150), switch("Flip_Switch", "Flip controls", 1, 70),
            switch("Reminder_Switch", "Reminders", 2, -10), switch("Replay_Switch", "Replays", 3, -90),
            button("Help_button", (-120, -190), 200, 70, "button_green", "Help", 30),
            button("Credit_button", (120, -190), 200, 70, "button_green", "Credits", 30),
            button("Settings_Quit", (260, 230), 70, 70, "button_red", icon="icon_close", depth=6)]
    return dialog("SettingsPage", 20, 600, 540, "Settings", body)


def date_award_page():
    tiles = []
    for k in range(1, 8):
        x = -3 * (TILE_W + 12) + (k - 1) * (TILE_W + 12)
        picture = msprite("cloth_1_3" if k == 7 else "manjingbi01", 84, 84, 4)
        face = node("all", (0, 0), [], [
            node("face", (0, 0), [msprite("tile", TILE_W, TILE_H, 2, sliced=True)]),
            node("Day", (0, 66), [label("Day %d" % k, 110, 34, 26, 4, DARK)]),
            node("icon", (0, 10), [picture]),
            node("cash", (0, -56), [label("x0", 110, 36, 28, 4, DARK)]),
        ])
        # The claim button stands under the tile, outside its face, two levels down (the
        # page finds the tile as the button's grandparent): the tile shows it only while
        # its reward waits.
        claim = node("Claim", (0, -122), [], [button("get_daily_reward", (0, 0), TILE_W - 10, 50, "button_green",
                                                     "Claim", 26, depth=5)])
        tiles.append(node(str(k), (x, 10), [{"type": "VexaDateRewardItem"}], [
            face, claim,
            # Days reached get a gold frame; the stamp says what has been received.
            node("out", (0, 0), [msprite("tile", TILE_W + 8, TILE_H + 8, 1, GOLD, sliced=True)]),
            node("received", (0, 6), [msprite("stamp", 100, 100, 7),
                                      {"type": "Animation", "clips": ["UI/Anim/Day1"], "playAutomatically": False}]),
            node("mask", (0, 0), [msprite("shade", TILE_W, TILE_H, 8, sliced=True)]),
        ]))
    body = [node("Tiles", (0, 0), [], tiles),
            text_node("daily_text", "Come back every day for a bigger gift!", (0, -195), 900, 44, 30, 5, WHITE),
            button("DateAwardPage_Quit", (480, 200), 70, 70, "button_red", icon="icon_close", depth=6)]
    return dialog("DateAwardPage", 21, 1060, 500, "Daily gift", body, active=False)


def purchase_page():
    body = [
        text_node("Pitch", "A new runner, for a limited time!", (0, 160), 560, 44, 30, 5, WHITE),
        node("Clock", (0, -110), [sprite("clock", 40, 40, 5)],
             [node("time", (80, 0), [label("48:00:00", 140, 40, 32, 5, GOLD)])]),
        node("Price", (-120, -170), [label("50", 80, 50, 40, 5, WHITE)],
             [node("Gem", (-60, 0), [sprite("baoshi", 44, 44, 5)])]),
        button("purchase_buy", (100, -170), 220, 76, "button_green", "Buy", 34),
        button("purchase_quit", (290, 230), 70, 70, "button_red", icon="icon_close", depth=6),
    ]
    comps = [{"type": "VexaPurchase", "time": ref("UI Root/PurchasePage/Clock/time", "UILabel"),
              "finish": ref("UI Root/purchase_finish"), "ui": ref("UI Root", "VexaMainPage")}]
    return dialog("PurchasePage", 22, 660, 540, "Limited offer", body, comps=comps)


def achievement_page():
    rows = []
    for k in range(1, 28):
        y = 165 - (k - 1) * 108
        kind = {2: 1, 3: 2}.get(k, 0)
        path = "UI Root/AchievementPage/View/List/row_%d" % k
        rows.append(node("row_%d" % k, (0, y), [{"type": "VexaAchievementItem", "rowType": kind}], [
            node("bg", (0, 0), [msprite("row", 820, 100, 2, sliced=True), {"type": "UICollider"},
                                {"type": "UIDragScrollView", "scrollView": ref("UI Root/AchievementPage/View",
                                                                              "UIScrollView")}]),
            node("icon", (-350, 0), [sprite("chengjiu_12", 76, 76, 4)]),
            node("id", (-300, 24), [label("", 330, 36, 28, 4, DARK, alignment=ALIGN_LEFT, pivot=PIVOT_LEFT)]),
            node("description", (-300, -18), [label("", 330, 24, 20, 4, [0.35, 0.4, 0.5, 1], alignment=ALIGN_LEFT,
                                                    pivot=PIVOT_LEFT, overflow=1),
                                              {"type": "UIStretch", "style": VERTICAL, "relativeSize": [1, 0.24],
                                               "container": ref(path + "/bg"), "runOnlyOnce": False}]),
            node("money", (150, 22), [label("x0", 90, 36, 28, 4, DARK)],
                 [node("jingbi_01", (-60, 0), [sprite("baoshi", 34, 34, 4)])]),
            node("progress_page", (150, -22), [], [
                node("progress_bar", (0, 0), [msprite("track", 200, 22, 3, sliced=True),
                                              {"type": "UISlider", "foregroundWidget": ref(path + "/progress_page/progress_bar/progress_in",
                                                                                           "UIWidget")}],
                     # The fill grows from the bar's left edge.
                     [node("progress_in", (-100, 0), [msprite("fill", 200, 22, 4, sliced=True, pivot=3)]),
                      node("progress_text", (0, 0), [label("0 / 0", 190, 24, 20, 6, WHITE)])])]),
            button("receive", (330, 0), 150, 60, "button_green", "", 26, depth=5,
                   children=[node("clalm", (0, 2), [label("Collect", 130, 40, 28, 7, WHITE)])]),
            node("complete", (330, 0), [msprite("tick", 60, 60, 5)]),
        ]))
    view = node("View", (0, -30), [{"type": "UIPanel", "depth": 22, "clipping": SOFT_CLIP,
                                    "baseClipRegion": [0, 0, 840, 470], "clipSoftness": [0, 8]},
                                   {"type": "UIScrollView", "movement": SCROLL_VERTICAL, "dragEffect": 2}],
                [node("List", (0, 0), [{"type": "VexaAchievementList"}], rows)])
    # The arrows say where more rows lie; the pager comes after them, since opening the
    # page shows everything in it, the arrows first, and the pager then hides what it must.
    arrows = [node("list_up", (432, 180), [msprite("arrow_up", 30, 30, 6)]),
              node("list_down", (432, -240), [msprite("arrow_down", 30, 30, 6)])]
    pager = node("Pager", (0, 0), [{"type": "PageList", "s": ref("UI Root/AchievementPage/View", "UIScrollView"),
                                    "up": ref("UI Root/AchievementPage/list_up"),
                                    "down": ref("UI Root/AchievementPage/list_down")}])
    body = [view] + arrows + [pager,
                              button("close_Achiecement", (430, 260), 70, 70, "button_red", icon="icon_close", depth=6)]
    return dialog("AchievementPage", 21, 900, 600, "Trophies", body, light=True)


def small_dialogs():
    credit = dialog("Credit", 24, 640, 400, "Credits", [
        text_node("Text", "Tumble Dash\nmade with love by the studio team.\nThanks for running!", (0, 20), 560, 160,
                  30, 5, WHITE),
        button("credit_quit", (0, -140), 200, 70, "button_green", "OK", 30)], active=False)
    help_page = dialog("Hlep", 24, 760, 440, "How to play", [
        text_node("Text", "Slide your thumb on the left half to run or crouch.\nTap the right half to jump.\n"
                          "Reach the finish before the clock runs out\nfor a second star; grab the bonus star for a third.",
                  (0, 10), 680, 220, 28, 5, WHITE, overflow=0),
        button("help_close", (0, -160), 200, 70, "button_green", "Got it", 30)], active=False)
    tips = dialog("endless_tips", 25, 620, 340, "Endless mode", [
        text_node("Text", "Finish every level of the first scene\nto open endless mode.", (0, 20), 560, 100, 30, 5,
                  WHITE),
        button("Tips_Ok", (0, -110), 200, 70, "button_green", "OK", 30)], active=False)
    finish = dialog("purchase_finish", 26, 600, 340, "Thank you!", [
        text_node("Text", "The new runner is yours,\nand your energy is full.", (0, 20), 540, 100, 30, 5, WHITE),
        button("purchase_finish_ok", (0, -110), 200, 70, "button_green", "OK", 30)], active=False)
    exit_panel = dialog("Exitpanel", 40, 600, 320, "Leaving already?", [
        text_node("Text", "Your progress is saved.\nCome back soon!", (0, 20), 520, 90, 30, 5, WHITE),
        button("Exit_YES_button", (-110, -100), 190, 76, "button_red", "Quit", 32),
        button("Exit_NO_button", (110, -100), 190, 76, "button_green", "Stay", 32)], active=False)
    return [credit, help_page, tips, finish, exit_panel]


def main_scene():
    page = {"type": "VexaMainPage",
            "AchievementPage": ref("UI Root/AchievementPage"), "SettingsPage": ref("UI Root/SettingsPage"),
            "DateAwardPage": ref("UI Root/DateAwardPage"), "PurchasePage": ref("UI Root/PurchasePage", "VexaPurchase"),
            "award_remind": ref("UI Root/Home/Achievement/award_remind"),
            "award_remind_text": ref("UI Root/Home/Achievement/award_remind/award_remind_text", "UILabel"),
            "Credit": ref("UI Root/Credit"), "Hlep": ref("UI Root/Hlep"),
            "daily_text": ref("UI Root/DateAwardPage/daily_text", "UILabel"),
            "endless_tips": ref("UI Root/endless_tips"), "purchase_finish": ref("UI Root/purchase_finish"),
            "time": ref("UI Root/Home/time", "UILabel"),
            "hongdian": ref("UI Root/Home/MoreGame/hongdian"), "Exitpanel": ref("UI Root/Exitpanel")}
    # The picture covers any window shape without being squeezed: what does not fit is cut off.
    backdrop = node("Backdrop", (0, 0), [msprite("main_bg", 1280, 720, 0),
                                         {"type": "UIStretch", "style": FILL_KEEPING_RATIO, "initialSize": [1280, 720]}])
    children = [backdrop, home(), resource_bar(), settings_page(), date_award_page(), achievement_page(),
                purchase_page()] + small_dialogs() + [{"template": "UI/ShopDialog", "name": "ShopDialog"}]
    root = ui_root("UI Root", children, [page])
    # The host addresses its messages (purchases, videos) to this object by name.
    receiver = {"name": "AndroidReceiver", "components": [{"type": "AndroidReceiver"}]}
    return {"objects": [root, receiver]}


def main():
    write("Resources/UI/ShopDialog.prefab.json", shop_dialog())
    write("Resources/UI/FastBuy.prefab.json", fast_buy())
    write("Resources/Purchase/character_03.prefab.json", offer_character())
    write("scenes/Main.json", main_scene())


if __name__ == "__main__":
    main()
