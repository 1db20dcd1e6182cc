/*
 * Update drives the carousel as a small state machine over pressed_, start and haspressed. While
 * pressed_ holds, it only marks that a choice is due; the first frame after release picks a panel,
 * raises the value event and works out the glide; later frames advance the glide while start is
 * true. Awake must have filled widgets before this, because each target comes from a panel's
 * position.
 */
#include "ui/chooser/VexaDraggableCamera.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/RealTime.h"
#include "engine/ui/UIMath.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/levellist/VexaLvlist.h"

ENG_REGISTER(VexaDraggableCamera) {
    ENG_FIELD(count);
    ENG_FIELD(num);
    ENG_FIELD(time);
    ENG_FIELD(speed);
    ENG_FIELD(value);
    ENG_FIELD(start);
    ENG_FIELD(first);
    ENG_FIELD(widgets);
    ENG_FIELD(choosed);
    ENG_FIELD(target_position);
    ENG_FIELD(haspressed);
}

namespace {
// The spring helper takes a three-part vector, so the momentum is widened with z 0 and copied
// back.
void Dampen(eng::Vector2& momentum) {
    eng::Vector3 m{momentum, 0};
    eng::ui::SpringDampen(m, 9, eng::ui::RealTime::deltaTime());
    momentum = {m.x, m.y};
}
}  // namespace

void VexaDraggableCamera::Awake() {
    start = true;
    UIDraggableCamera::Awake();  // finds the camera; without a root: the error, then disabled
    if (!rootForBounds) throw std::runtime_error(transform()->Path() + ": no root for bounds");
    std::vector<VexaLvlist*> found = rootForBounds->gameObject()->GetComponentsInChildren<VexaLvlist>();
    widgets.assign(found.size(), nullptr);
    for (VexaLvlist* p : found) {
        const std::string& name = p->gameObject()->name();
        // Panels are stored by number, so the order in which they were found does not matter. Only
        // one digit is read: a name ending in 10 gives 0 and is refused. Two panels with the same
        // number leave another slot null, and PanelPosition throws when that slot is asked for.
        int n = UiNames::LastDigits(name, 1);
        if (n < 1 || n > static_cast<int>(found.size()))
            throw std::out_of_range("scene panel \"" + name + "\" must end in its scene number, 1 to " +
                                    std::to_string(found.size()));
        widgets[static_cast<size_t>(n - 1)] = p;
    }
    count = 0;
    num = static_cast<int>(widgets.size());
}

eng::Vector3 VexaDraggableCamera::PanelPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(widgets.size()) || !widgets[static_cast<size_t>(index)])
        throw std::out_of_range("no scene panel " + std::to_string(index + 1));
    return widgets[static_cast<size_t>(index)]->transform()->position();
}

void VexaDraggableCamera::Raise() {
    // With four panels, choosed 0 gives 0, choosed 2 gives about 0.67 and choosed 3 gives 1.
    value = static_cast<float>(choosed) / static_cast<float>(num - 1);
    if (!onValuseChange.empty()) onValuseChange.raise(value);
}

void VexaDraggableCamera::Press(bool isPressed) {
    if (isPressed) dragStarted_ = false;
    if (!rootForBounds) return;
    pressed_ = isPressed;
    if (isPressed) {
        RecalculateBounds();
        momentum_ = {0, 0};
        scroll_ = 0;
    } else if (dragEffect == DragEffect::MomentumAndSpring) {
        ConstrainToBounds(false);
    }
}

void VexaDraggableCamera::Scroll(float) {}

bool VexaDraggableCamera::ConstrainToBounds(bool immediate) {
    if (!rootForBounds) return false;
    eng::Vector3 offset = CalculateConstrainOffset();
    if (glm::length(offset) <= 0) return false;
    if (immediate) transform()->setPosition(transform()->position() - offset);
    return true;
}

void VexaDraggableCamera::Update() {
    const float dt = eng::Time::deltaTime();
    eng::Transform* t = transform();
    if (first) {
        eng::Vector3 p = PanelPosition(choosed);
        // The camera keeps its own depth and takes only x and y from the panel.
        target_position = {p.x, p.y, t->position().z};
        t->setPosition(target_position);
        count = 0;
        scroll_ = 0;
        first = false;
        Raise();
    }
    if (pressed_) {
        // A press cancels a running glide. Clearing start lets the first frame after release fall
        // through to the choice below.
        start = false;
        scroll_ = 0;
        haspressed = true;
        Dampen(momentum_);
        return;
    }
    if (start) {
        if (count < time) {
            count += dt;
            // The frame that reaches time puts the camera exactly on the target, so rounding in
            // the added steps does not remain.
            if (count >= time) t->setPosition(target_position);
            else t->setPosition(t->position() + speed * dt);
        }
        Dampen(momentum_);
        return;
    }
    // Released and not yet gliding: choose, then start the glide.
    start = true;
    eng::Vector3 p = PanelPosition(choosed);
    const float d = t->position().x - p.x;
    if (haspressed) {
        // With choosed 1, a release at d 0.8 moves on to choosed 2 and stores scene 3; at d 0.5
        // exactly it stays. The profile is written only on a change, and p is read again because
        // choosed may have moved.
        const int before = choosed;
        // At most one step per release, however far the row was dragged.
        if (choosed < num - 1 && d > 0.5f) ++choosed;
        else if (choosed >= 1 && d < -0.5f) --choosed;
        if (choosed != before) Corvel::Constant::MyEnvironment::GetInstance().setScene(choosed + 1);
        p = PanelPosition(choosed);
        haspressed = false;
    }
    Raise();
    target_position = p;
    speed = (target_position - t->position()) / time;
    t->setPosition(t->position() + speed * dt);
    // This frame has already made the first step, so the count starts at dt and not at 0.
    count = dt;
    scroll_ = 0;
}
