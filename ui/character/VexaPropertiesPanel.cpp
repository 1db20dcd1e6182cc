/*
 * Turns the chosen character's figures into rows of lit stars. Start collects the star objects by
 * name, draws the current character and then subscribes show to character changes, so later
 * choices redraw the rows.
 */
#include "ui/character/VexaPropertiesPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Character.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaPropertiesPanel) {}

// A speed of 3 gives 1 star, 4.2 gives floor(2.4) + 1 = 3, and 5 gives 5. floor matters below 3:
// 2.6 gives 0 stars, where plain truncation would still give 1.
int VexaPropertiesPanel::SpeedStars(float speed) { return static_cast<int>(std::floor((speed - 3) * 2)) + 1; }
int VexaPropertiesPanel::JumpStars(float jump) { return static_cast<int>(std::floor((jump - 1.5f) * 2)) + 1; }

void VexaPropertiesPanel::Start() {
    jump_star = {};
    speed_star = {};
    life_star = {};
    find(transform());
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // Drawn once by hand, because the event reports only later changes.
    show(environment->getCharactor(environment->Character()));
    environment->onCharacterChange.add(this, &VexaPropertiesPanel::show);
    subscribed_ = true;
}

void VexaPropertiesPanel::OnDestroy() {
    if (subscribed_) environment->onCharacterChange.remove(this, &VexaPropertiesPanel::show);
}

void VexaPropertiesPanel::find(eng::Transform* t) {
    eng::GameObject* g = t->gameObject();
    const std::string& n = g->name();
    auto put = [&](std::array<eng::Ref<eng::GameObject>, 5>& row) {
        const int i = UiNames::LastDigits(n, 1);
        if (i < 1 || i > 5) {
            eng::Log::error("ui", "VexaPropertiesPanel: star \"" + n + "\" must end in 1 to 5");
            return;
        }
        // Names count from 1 and the array from 0, so "speed_3" lands in slot 2. A slot left
        // unfilled is skipped when drawing.
        row[static_cast<size_t>(i - 1)] = g;
    };
    if (UiTree::Contains(n, "heart_")) put(life_star);
    else if (UiTree::Contains(n, "jump_")) put(jump_star);
    else if (UiTree::Contains(n, "speed_")) put(speed_star);
    for (eng::Transform* c : t->children()) find(c);
}

void VexaPropertiesPanel::show(Corvel::Info::Character* c) {
    if (!c) return;
    auto row = [&](std::array<eng::Ref<eng::GameObject>, 5>& stars, int n, const char* what) {
        // A count the five objects cannot show is bad data: shown as far as it goes.
        if (n < 0 || n > 5) {
            eng::Log::error("ui", std::string("VexaPropertiesPanel: ") + what + " of " + c->key + " gives " +
                                      std::to_string(n) + " stars, outside 0 to 5");
            n = n < 0 ? 0 : 5;
        }
        for (int i = 0; i < 5; ++i)
            if (eng::GameObject* g = stars[static_cast<size_t>(i)].get()) g->SetActive(i < n);
    };
    // Speed and jump are converted to stars, while lives are the count itself: 3 lives light slots
    // 0 to 2 and switch off 3 and 4.
    row(speed_star, SpeedStars(c->speed), "speed");
    row(jump_star, JumpStars(c->jump), "jump");
    row(life_star, c->life, "lives");
}
