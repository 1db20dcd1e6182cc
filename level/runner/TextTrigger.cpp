/*
 * A runner's contact during play asks the text controller for step num - 1, while contacts before
 * play leave the zone armed.
 */
#include "level/runner/TextTrigger.h"

#include "level/triggers/RunnerContact.h"
#include "level/GameController.h"
#include "level/runner/TextController.h"

ENG_REGISTER(TextTrigger) {
    ENG_FIELD(num);
    ENG_FIELD(tc);
}

void TextTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!RunnerContact::IsRunner(other)) return;
    GameController* g = GameController::instance.get();
    if (!g || !g->gamestart || showing || !tc) return;
    showing = true;
    tc->ShowGesture(num - 1);
}
