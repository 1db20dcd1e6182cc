#include "level/runner/FingerListenner.h"

#include "engine/GameObject.h"
#include "engine/input/FingerGestures.h"
#include "level/GameController.h"

ENG_REGISTER(FingerListenner) {}

void FingerListenner::Start() {
    inputjump = false;
    inputcrouch = false;
    gamecontroller = gameObject()->GetComponent<GameController>();
    // The scene's recognizer, or one of its own when the scene has none.
    eng::FingerGestures* g = eng::FingerGestures::Instance();
    if (!g) g = gameObject()->AddComponent<eng::FingerGestures>();
    gestures_ = g;
    downId_ = g->OnFingerDown([this](const eng::FingerEvent& e) { OnFingerDown(e); });
}

void FingerListenner::OnDestroy() {
    if (gestures_) gestures_->RemoveListener(downId_);
}

void FingerListenner::OnFingerDown(const eng::FingerEvent&) {
    // The first touch starts play wherever it lands, even on the HUD.
    if (gamecontroller && !gamecontroller->gamestart) gamecontroller->gameStart();
}
