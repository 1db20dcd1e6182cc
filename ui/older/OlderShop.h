#pragma once
// The small shop dialog that every older screen carries: "Shop_Dialog" with its
// tabs ("...Call_Page..." buttons, the chosen one light blue on
// "shop_page_item_on") and a "Close" button. A screen whose scene has no dialog
// simply has no shop: its clicks go on to its own buttons.
#include "engine/GameObject.h"

class OlderShop {
public:
    // The dialog and its first chosen tab ("Shop_Pages_Call_Page_Cash_Button"),
    // looked up among the active objects; either may be null.
    static eng::GameObject* FindDialog();
    static eng::GameObject* FindFirstTab();
    // The tab's sprite and the gradient of the label under it.
    static void ColourTab(eng::GameObject* tab, bool chosen);
    // The gradient of the label under the tab alone.
    static void ColourLabel(eng::GameObject* tab, bool chosen);
    // The shop's share of a click: true when the click was the shop's (the shop is
    // open, or it is "Shop_Button"), so the screen's own buttons do not act.
    static bool Click(eng::GameObject* button, eng::Ref<eng::GameObject>& dialog, eng::Ref<eng::GameObject>& chosenTab);
};
