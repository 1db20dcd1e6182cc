/*
 * Polls the slide tween, counts a few frames after it and then passes control back to the level
 * controller. Enabling the component resets both the count and the tween, so it can serve one
 * death after another.
 */
#include "ui/hud/VexaTransitionPage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UIAnchor.h"
#include "level/GameController.h"
#include "ui/common/LevelLink.h"
#include "ui/tweens/TweenAnchor.h"

ENG_REGISTER(VexaTransitionPage) {
    ENG_FIELD(tt);
    ENG_FIELD(count);
}

void VexaTransitionPage::Awake() {
    game = LevelLink::Find();
}

void VexaTransitionPage::OnEnable() {
    count = 0;
    if (TweenAnchor* t = tt.get()) {
        t->ResetToBeginning();
        t->setEnabled(true);
    }
}

void VexaTransitionPage::Update() {
    TweenAnchor* t = tt.get();
    if (t && t->enabled()) return;
    // Counts 1 to 5 return and count 6 goes on. Without a tween the counting starts at once.
    if (++count <= kFramesAfterSlide) return;
    // Disabled here, so transitionEnd is called once per enabling.
    setEnabled(false);
    // Without its anchor the page cannot move out, but the death sequence goes on.
    if (auto* anchor = t ? t->gameObject()->GetComponent<eng::ui::UIAnchor>() : nullptr)
        anchor->relativeOffset.x = kOutside;
    else
        eng::Log::error("VexaTransitionPage", "\"" + gameObject()->name() + "\" has no anchor tween with an anchor");
    if (!game) game = LevelLink::Find();
    if (GameController* g = game.get()) g->transitionEnd();
}
