/*
 * Keeps the list of Animation components and steps the live, active ones on each Animate call.
 * Install returns the engine's existing module if there is one, so repeated calls share one list.
 */
#include "engine/animation/AnimationModule.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"

namespace eng {

AnimationModule* AnimationModule::Install(Engine& engine) {
    if (auto* existing = engine.GetModule<AnimationModule>()) return existing;
    return static_cast<AnimationModule*>(engine.AddModule(std::make_unique<AnimationModule>()));
}

AnimationModule* AnimationModule::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<AnimationModule>() : nullptr;
}

void AnimationModule::Add(Animation* a) {
    // Skips duplicates, since a component listed twice would be advanced twice in a frame.
    if (std::none_of(animations_.begin(), animations_.end(), [a](const Ref<Animation>& r) { return r.get() == a; }))
        animations_.emplace_back(a);
}

void AnimationModule::Remove(Animation* a) {
    std::erase_if(animations_, [a](const Ref<Animation>& r) { return !r || r.get() == a; });
}

void AnimationModule::Animate(float dt) {
    std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
    // A snapshot: a pose may wake components that add or remove animations.
    std::vector<Ref<Animation>> snapshot = animations_;
    for (auto& ref : snapshot) {
        Animation* a = ref.get();
        // Checked at each turn, not when the snapshot is taken, because an earlier animation in
        // the same pass may have destroyed or disabled this one.
        if (!a || a->destroyPending() || !a->isActiveAndEnabled()) continue;
        Engine::Guard(a, "Animate", [&] { a->Animate(dt); });
    }
}

}  // namespace eng
