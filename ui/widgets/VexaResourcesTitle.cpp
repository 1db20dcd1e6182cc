/*
 * Paints the resource labels from the shared profile object. Start looks the labels up by object
 * name and paints them once; after that the profile's two change events drive refresh and
 * setPowerTime. Each label is tested before use, so an event that comes before Start, or a bar
 * without some of the labels, just skips it.
 */
#include "ui/widgets/VexaResourcesTitle.h"

#include <cmath>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaResourcesTitle) {}

namespace {

// Pads to two characters: 7 gives "07", while 12 stays "12".
std::string TwoDigits(int v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

}  // namespace

Corvel::Constant::MyEnvironment& VexaResourcesTitle::environment() {
    if (!_environment) _environment = &Corvel::Constant::MyEnvironment::GetInstance();
    return *_environment;
}

void VexaResourcesTitle::OnEnable() {
    environment().onResourcesChange.add(this, &VexaResourcesTitle::refresh);
    environment().onPowerTimeChange.add(this, &VexaResourcesTitle::setPowerTime);
}

void VexaResourcesTitle::OnDisable() {
    environment().onResourcesChange.remove(this, &VexaResourcesTitle::refresh);
    environment().onPowerTimeChange.remove(this, &VexaResourcesTitle::setPowerTime);
}

void VexaResourcesTitle::Start() {
    find(transform());
    refresh();
    setPowerTime(static_cast<int>(std::floor(environment().Power_time())));
}

// Cash, diamond and power need the exact name, while the timer matches a name that contains
// "power_timer". If several objects match, the last one in preorder wins.
void VexaResourcesTitle::find(eng::Transform* t) {
    for (eng::GameObject* g : UiTree::Preorder(t->gameObject())) {
        const std::string& n = g->name();
        if (n == "cash") cash = g->GetComponent<eng::ui::UILabel>();
        else if (n == "diamond") diamond = g->GetComponent<eng::ui::UILabel>();
        else if (n == "power") power = g->GetComponent<eng::ui::UILabel>();
        else if (UiTree::Contains(n, "power_timer")) power_timer = g->GetComponent<eng::ui::UILabel>();
    }
}

void VexaResourcesTitle::refresh() {
    auto& env = environment();
    if (auto* l = cash.get()) l->text = std::to_string(env.Cash());
    if (auto* l = diamond.get()) l->text = std::to_string(env.Diamond());
    if (auto* l = power.get()) l->text = std::to_string(env.Power()) + "/" + std::to_string(env.Max_power());
}

// With full power and the clock at 0 there is nothing to count down, so the label is emptied.
// Otherwise it shows what is left of kPowerSeconds: 125 seconds left become 2 minutes and 5
// seconds, "02:05".
void VexaResourcesTitle::setPowerTime(int t) {
    eng::ui::UILabel* l = power_timer.get();
    if (!l) return;
    auto& env = environment();
    if (t == 0 && env.Power() == env.Max_power()) {
        l->text = "";
        return;
    }
    const int left = Corvel::Constant::MyEnvironment::kPowerSeconds - t;
    const int minutes = left / 60;
    const int seconds = left - minutes * 60;
    l->text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
}
