/*
 * Fades one widget out: OnEnable makes it opaque and zeroes the count, Update lowers its alpha by
 * the time passed, then disables the component and clears the controller's player_die flag.
 * Enabling the component again is what starts the next fade.
 */
#include "ui/hud/FadeOut.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "ui/common/LevelLink.h"

ENG_REGISTER(FadeOut) {
    ENG_FIELD(game);
}

void FadeOut::Awake() {
    w = gameObject()->GetComponent<eng::ui::UIWidget>();
    // A HUD made from a template cannot point at the scene's controller; find it.
    if (!game) game = LevelLink::Find();
}

void FadeOut::OnEnable() {
    if (auto* widget = w.get()) widget->setAlpha(1);
    count = 0;
}

void FadeOut::Update() {
    auto* widget = w.get();
    if (count < 1) {
        count += eng::Time::deltaTime();
        if (widget) widget->setAlpha(1 - count);
        return;
    }
    if (widget) widget->setAlpha(0);
    setEnabled(false);
    if (!game) game = LevelLink::Find();
    if (GameController* g = game.get()) g->player_die = false;
}
