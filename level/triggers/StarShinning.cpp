/*
 * Rebuilds the rotation each frame from the camera's pitch, a yaw of zero and its own advancing
 * roll.
 */
#include "level/triggers/StarShinning.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/runner/SmoothFollow.h"

ENG_REGISTER(StarShinning) {
    ENG_FIELD(speed);
}

void StarShinning::Awake() {
    if (eng::GameObject* holder = eng::GameObject::Find("GameController"))
        game = holder->GetComponent<GameController>();
}

void StarShinning::Update() {
    // Searched again while empty, so a controller that appears after Awake is still found.
    if (!game) {
        if (eng::GameObject* holder = eng::GameObject::Find("GameController"))
            game = holder->GetComponent<GameController>();
    }
    const eng::Vector3 own = transform()->eulerAngles();
    // Without a camera the present pitch stays.
    const float pitch = game && game->camera ? game->camera->transform()->eulerAngles().x : own.x;
    transform()->setEulerAngles({pitch, 0, own.z + speed * eng::Time::deltaTime()});
}
