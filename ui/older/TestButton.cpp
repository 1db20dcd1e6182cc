/*
 * Looks up the level controller by object name; without that object the reference stays unchanged.
 */
#include "ui/older/TestButton.h"

#include "level/GameController.h"

ENG_REGISTER(TestButton) { ENG_FIELD(gameController); }

void TestButton::Start() {
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) gameController = g->GetComponent<GameController>();
}
