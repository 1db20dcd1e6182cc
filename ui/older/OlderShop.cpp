/*
 * Finds the shop dialog, colours its tabs and decides whether a click belongs to it. No state is
 * kept here: each screen owns the dialog and chosen-tab references and passes them to Click, which
 * updates the chosen tab in place.
 */
#include "ui/older/OlderShop.h"

#include "engine/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/common/UiTree.h"

namespace {
constexpr const char* kOlderShopTag = "OlderShop";
// Channels run from 0 to 1, so 209 of 255 becomes about 0.82.
const eng::Color kChosen{1.0f / 255.0f, 209.0f / 255.0f, 252.0f / 255.0f, 1};
const eng::Color kWhite{1, 1, 1, 1};
}  // namespace

eng::GameObject* OlderShop::FindDialog() { return eng::GameObject::Find("Shop_Dialog"); }

eng::GameObject* OlderShop::FindFirstTab() { return eng::GameObject::Find("Shop_Pages_Call_Page_Cash_Button"); }

void OlderShop::ColourTab(eng::GameObject* tab, bool chosen) {
    if (!tab) return;
    if (auto* sprite = tab->GetComponent<eng::ui::UISprite>())
        sprite->setSpriteName(chosen ? "shop_page_item_on" : "shop_page_item_off");
    ColourLabel(tab, chosen);
}

void OlderShop::ColourLabel(eng::GameObject* tab, bool chosen) {
    if (!tab) return;
    if (auto* label = tab->GetComponentInChildren<eng::ui::UILabel>(true)) {
        label->applyGradient = true;
        // Equal colours at both ends make the gradient a flat tint.
        label->gradientTop = chosen ? kChosen : kWhite;
        label->gradientBottom = chosen ? kChosen : kWhite;
    }
}

bool OlderShop::Click(eng::GameObject* button, eng::Ref<eng::GameObject>& dialog, eng::Ref<eng::GameObject>& chosenTab) {
    const std::string& name = button->name();
    eng::GameObject* shop = dialog.get();
    // While the dialog is open it takes every click, even one that matches nothing in it.
    if (shop && shop->activeInHierarchy()) {
        // The chosen tab is skipped, because colouring it on and then off would leave it looking
        // unchosen.
        if (UiTree::Contains(name, "Call_Page") && button != chosenTab.get()) {
            ColourTab(button, true);
            ColourTab(chosenTab.get(), false);
            chosenTab = button;
        }
        if (UiTree::Contains(name, "Close")) UiTree::SetActiveRecursively(shop, false);
        return true;
    }
    if (name == "Shop_Button") {
        if (shop) UiTree::SetActiveRecursively(shop, true);
        else
            eng::Log::warn(kOlderShopTag, "\"Shop_Button\" clicked in a scene without \"Shop_Dialog\"");
        return true;
    }
    return false;
}
