/*
 * Start either removes the star or registers it, Update spins it, and a runner's contact reports
 * it to the controller.
 */
#include "level/triggers/StarTrigger.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/triggers/RunnerContact.h"

ENG_REGISTER(StarTrigger) {
    ENG_FIELD(speed);
}

void StarTrigger::Start() {
    eng::GameObject* holder = eng::GameObject::Find("GameController");
    if (!holder) return;
    game = holder->GetComponent<GameController>();
    if (!game) return;
    if (game->low || game->isEndless) {
        eng::Destroy(gameObject());
        return;
    }
    game->star = gameObject();
}

void StarTrigger::Update() {
    // A speed of 0.5 over a 0.02 s frame turns 3.6 degrees.
    const eng::Vector3 turn = speed * 360.0f * eng::Time::deltaTime();
    transform()->setLocalRotation(transform()->localRotation() * eng::Math::Euler(turn));
}

void StarTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!RunnerContact::IsRunner(other)) return;
    if (game) game->getStar();
    // Switched off rather than destroyed, because the controller keeps it to show again.
    gameObject()->SetActive(false);
}
