#!/usr/bin/env python3
"""Writes the page and notice templates the desktop host shows in place of the phone's services.

    python3 tools/host_page.py

Outputs (committed; edit this script, not them): assets/Resources/UI/HostPage.prefab.json,
assets/Resources/UI/HostNotice.prefab.json

The page lives on its own layer with its own camera above every game screen, so it
draws on top and takes the touches while it is open. Its code finds "Title", "Body",
"Confirm" and "Close" by name.

The notice (adverts, the feature view) is a small box at the bottom-left corner on a
layer of its own, whose camera hits nothing: it never takes a touch meant for the game.
"""
import hud_scenes as h

PAGE_LAYER = 31
NOTICE_LAYER = 30


def page():
    h.UI_LAYER = PAGE_LAYER
    camera = dict(h.node("Camera", (0, 0), [{"type": "UICamera", "depth": 100, "cullingMask": 1 << PAGE_LAYER,
                                             "eventReceiverMask": 1 << PAGE_LAYER}]), position=[0, 0, -10])
    kids = [
        camera,
        h.dim(0, 0.6),
        h.node("Box", (0, 0), [h.box(760, 440, 1, light=True)]),
        h.text_node("Title", "", (0, 160), 680, 60, 42, 5, h.DARK),
        h.text_node("Body", "", (0, 30), 680, 180, 30, 5, h.DARK),
        button("Confirm", (-150, -150), "button_green"),
        button("Close", (150, -150), "button_red"),
    ]
    root = {"name": "HostPage", "layer": PAGE_LAYER,
            "components": [h.root_scaler(),
                           {"type": "UIPanel", "depth": 1000}, {"type": "HostPage"}],
            "children": kids}
    return root


def notice():
    h.UI_LAYER = NOTICE_LAYER
    camera = dict(h.node("Camera", (0, 0), [{"type": "UICamera", "depth": 99, "cullingMask": 1 << NOTICE_LAYER,
                                             "eventReceiverMask": 0}]), position=[0, 0, -10])
    box = h.node("Box", (0, 0), [h.sprite("bar", 460, 52, 1, sliced=True, color=[0, 0, 0, 0.7]),
                                 h.edge("BottomLeft", 240, 36)],
                 [h.node("Label", (0, 0), [h.label("", 440, 40, 22, 3, h.WHITE)])])
    return {"name": "HostNotice", "layer": NOTICE_LAYER,
            "components": [h.root_scaler(), {"type": "UIPanel", "depth": 990}, {"type": "HostNotice"}],
            "children": [camera, box]}


def button(name, pos, face):
    # Engine widgets only: the page belongs to the platform layer, not to the game.
    return h.node(name, pos, [h.sprite(face, 260, 84, 3, sliced=True), {"type": "UICollider"},
                              {"type": "UIButtonScale"}],
                  [h.node("Label", (0, 2), [h.label("", 244, 72, 34, 5, h.WHITE)])])


def main():
    h.write("Resources/UI/HostPage.prefab.json", page())
    h.write("Resources/UI/HostNotice.prefab.json", notice())


if __name__ == "__main__":
    main()
