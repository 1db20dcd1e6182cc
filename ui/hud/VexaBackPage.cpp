/*
 * Waits for a tween to run out and then hands play back to the level controller. Enabling the
 * component rewinds and starts the tween, and Update polls it each frame.
 */
#include "ui/hud/VexaBackPage.h"

#include "engine/GameObject.h"
#include "engine/ui/UITweener.h"
#include "level/GameController.h"
#include "ui/common/LevelLink.h"
#include "ui/common/HostGuard.h"
#include "ui/hud/CheckoutPage.h"
#include "ui/hud/PlayingButtonListenner.h"

ENG_REGISTER(VexaBackPage) { ENG_FIELD(tt); }

void VexaBackPage::Awake() {
    game = LevelLink::Find();
}

void VexaBackPage::OnEnable() {
    if (eng::ui::UITweener* t = tt.get()) {
        t->ResetToBeginning();
        t->setEnabled(true);
    }
}

void VexaBackPage::Update() {
    if (eng::ui::UITweener* t = tt.get(); t && t->enabled()) return;
    // Disabling itself first makes the hand-over happen once per enabling. With no tween set, the
    // first Update gets here.
    setEnabled(false);
    if (!game) game = LevelLink::Find();
    GameController* g = game.get();
    if (!g) return;
    if (auto* hud = dynamic_cast<PlayingButtonListenner*>(g->ui.get()))
        if (CheckoutPage* c = hud->check.get(); c && c->gameObject()->activeInHierarchy()) HostGuard::showFeatureview();
    g->backToGame();
}
