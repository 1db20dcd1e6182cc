/*
 * Shows the price and name of a locked level and buys it on request. show() remembers the tile,
 * and buy() works on that tile, so the two are tied by l.
 */
#include "ui/levellist/VexaBuySceneDialog.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Level.h"
#include "ui/common/UiTree.h"
#include "ui/levellist/VexaLvItem.h"

ENG_REGISTER(VexaBuySceneDialog) {
    ENG_FIELD(cost);
    ENG_FIELD(unlock);
    ENG_FIELD(l);
}

void VexaBuySceneDialog::Awake() { environment = &Corvel::Constant::MyEnvironment::GetInstance(); }

void VexaBuySceneDialog::show(VexaLvItem* tile) {
    l = tile;
    if (tile && tile->l) {
        if (eng::ui::UILabel* c = cost.get()) c->text = std::to_string(tile->l->cost);
        if (eng::ui::UILabel* u = unlock.get())
            u->text = "Unlock " + std::to_string(tile->scene) + " - " + std::to_string(tile->lv);
    }
    UiTree::SetActiveRecursively(gameObject(), true);
}

bool VexaBuySceneDialog::buy() {
    VexaLvItem* tile = l.get();
    // Without a tile or its record nothing is charged.
    if (!tile || !tile->l) return false;
    if (!environment->buyLevel(*tile->l)) return false;
    // The tile is redrawn only after the purchase went through, so it shows the new state.
    tile->refresh();
    return true;
}
