/*
 * Ties a component to its owning object: switching it on and off, reading the transform and tag
 * through the owner, and running routines. setEnabled pairs OnEnable with OnDisable through
 * enabledCalled_, while routines go to the current engine's scheduler under this component as
 * owner. A detached component yields null, false or an empty value.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng {

ENG_REGISTER(Component) { eng_builder.Property("enabled", &Component::enabled, &Component::setEnabled); }

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored by now, so a component not yet awake or on an inactive object changes
    // state without a callback.
    if (!gameObject_ || !awoken_ || destroyPending_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the call, so disabling from inside OnEnable still runs OnDisable.
        enabledCalled_ = true;
        Engine::Guard(this, "OnEnable", [this] { OnEnable(); });
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        Engine::Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && !destroyPending_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
        Log::warn("engine", "routine not started: " + type().name + " on an inactive or destroyed object");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
    if (Engine::HasCurrent()) Engine::Current().routines().Stop(h);
}

void Component::StopAllRoutines() {
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(this);
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

}  // namespace eng
