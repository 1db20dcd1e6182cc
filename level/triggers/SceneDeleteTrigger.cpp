/*
 * The check waits for Start, which leaves the maker time to set first.
 */
#include "level/triggers/SceneDeleteTrigger.h"

#include "engine/GameObject.h"

ENG_REGISTER(SceneDeleteTrigger) {
    ENG_FIELD(first);
}

void SceneDeleteTrigger::Start() {
    if (!first) eng::Destroy(gameObject());
}

void SceneDeleteTrigger::OnBecameInvisible() {
    eng::Destroy(gameObject());
}
