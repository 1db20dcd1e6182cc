/*
 * Stateless helpers between the obstacles and the level controller: Find looks it up, and the
 * others take the result. The state queries answer false for a null controller, so an obstacle
 * without one simply runs on.
 */
#include "level/obstacles/ControllerLink.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/replay/ReplayController.h"

GameController* ControllerLink::Find(const eng::Component& who, bool required) {
    GameController* game = nullptr;
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) game = g->GetComponent<GameController>();
    if (!game && required)
        eng::Log::error("obstacles", who.transform()->Path() + " / " + who.type().name + ": no level controller");
    return game;
}

// Does nothing when the controller or its recorder is absent, so callers can pass the result of
// Find unchecked.
void ControllerLink::Register(GameController* game, eng::Component& who) {
    if (game && game->replay) game->replay->add(who.gameObject());
}

bool ControllerLink::Replaying(const GameController* game) {
    return game && game->isReplay;
}

bool ControllerLink::BeforeStart(const GameController* game) {
    return game && !game->gamestart;
}

bool ControllerLink::Low(const GameController* game) {
    return game && game->low;
}

void ControllerLink::Positive(const eng::LoadContext& ctx, const std::string& key, float value) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(value > 0)) ctx.Fail(key, value, "must be above 0");
}
