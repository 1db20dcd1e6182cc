/*
 * Counts frames, then starts the flight clip once. It disables itself before the checks, so a
 * failed start is logged once rather than every frame.
 */
#include "level/effects/hawk.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"

ENG_REGISTER(hawk) {
    ENG_FIELD(flyAnimation);
    ENG_FIELD(speed);
    ENG_FIELD(count);
}

void hawk::Update() {
    // With count = 10 the first ten frames give 1 to 10 and return; the eleventh gives 11 and goes
    // on.
    if (++t <= count) return;
    setEnabled(false);
    auto* anim = gameObject()->GetComponent<eng::Animation>();
    if (!anim || !flyAnimation) {
        eng::Log::error("hawk", "\"" + gameObject()->name() + "\" has no animation or no flight clip");
        return;
    }
    const std::string name = flyAnimation->clipName();
    // A state already present under the clip's name is reused, so the clip is added only when it
    // is missing.
    if (!anim->state(name)) anim->AddClip(flyAnimation, name);
    if (eng::AnimationState* s = anim->state(name)) {
        s->speed = speed;
        s->wrapMode = eng::WrapMode::Loop;
    }
    anim->Play(name);
}
