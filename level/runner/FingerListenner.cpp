#include "level/runner/FingerListenner.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UiSystem.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(FingerListenner) {}

void FingerListenner::Start() {
    inputjump = false;
    inputcrouch = false;
    // The camera on "uiCamera", else the toolkit's camera of the HUD layer.
    if (eng::GameObject* o = eng::GameObject::Find("uiCamera")) uiCamera = o->GetComponent<eng::ui::UICamera>();
    if (!uiCamera) uiCamera = eng::ui::UICamera::FindForLayer(kHudLayer);
    gamecontroller = gameObject()->GetComponent<GameController>();
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // The scene's recognizer, or one of its own when the scene has none.
    eng::FingerGestures* g = eng::FingerGestures::Instance();
    if (!g) g = gameObject()->AddComponent<eng::FingerGestures>();
    gestures_ = g;
    downId_ = g->OnFingerDown([this](const eng::FingerEvent& e) { OnFingerDown(e); });
    moveId_ = g->OnFingerMove([this](const eng::FingerEvent& e) { OnFingerMove(e); });
    upId_ = g->OnFingerUp([this](const eng::FingerEvent& e) { OnFingerUp(e); });
}

void FingerListenner::OnDestroy() {
    if (!gestures_) return;
    gestures_->RemoveListener(downId_);
    gestures_->RemoveListener(moveId_);
    gestures_->RemoveListener(upId_);
}

bool FingerListenner::onJumpHalf(float x) const {
    const float s = environment && environment->Invert() == -1 ? -1.0f : 1.0f;
    return eng::Screen::width() * 0.5f * s < x * s;
}

bool FingerListenner::onHud(const eng::Vector2& pixel) const {
    eng::ui::UiSystem* ui = eng::ui::UiSystem::Get();
    if (!ui) return false;
    // The same hit test that gives the widget its press: what the HUD takes never
    // reaches the runner, and a hidden or clipped widget takes nothing.
    const eng::ui::UIHit hit = ui->events().Raycast(pixel);
    return hit.object && hit.object->layer() == kHudLayer;
}

bool FingerListenner::canJump() const {
    const GameController* g = gamecontroller.get();
    const ThirdPersonController* r = g ? g->playerController.get() : nullptr;
    return g && g->gamestart && !g->isReplay && !g->player_die && r && !r->isCrouching && r->isControllable;
}

void FingerListenner::OnFingerDown(const eng::FingerEvent& e) {
    GameController* g = gamecontroller.get();
    if (!g) return;
    const bool jumpHalf = onJumpHalf(e.position.x);
    if (!g->gamestart) {
        // The first touch starts play wherever it lands, even on the HUD.
        g->gameStart();
        if (!jumpHalf) count = e.finger;
        return;
    }
    if (onHud(e.position)) return;
    if (jumpHalf) {
        if (canJump()) inputjump = true;
    } else if (count == kNone && !keysHold_) {
        count = e.finger;
    }
}

void FingerListenner::OnFingerMove(const eng::FingerEvent& e) {
    GameController* g = gamecontroller.get();
    if (!g || g->isReplay || !g->gamestart || g->player_die) return;
    if (onHud(e.position)) return;
    inputcrouch = false;
    if (e.finger != count) return;
    const float dx = e.startPosition.x - e.position.x;
    const float dy = e.startPosition.y - e.position.y;
    if (2 * std::abs(dx) > std::abs(dy)) {
        v = e.position.x > e.startPosition.x ? 2.0f : -1.0f;
    } else if (dy > 0) {
        inputcrouch = true;
        v = 0;
    }
}

void FingerListenner::OnFingerUp(const eng::FingerEvent& e) {
    // Lifting the movement finger releases it at once: the runner stops and
    // stands up rather than keep the last swipe.
    if (e.finger != count) return;
    inputcrouch = false;
    v = 0;
    count = kNone;
}

namespace {

using eng::KeyCode;

bool AnyHeld(std::span<const KeyCode> keys) {
    for (KeyCode k : keys)
        if (eng::Input::GetKey(k)) return true;
    return false;
}

bool AnyPressed(std::span<const KeyCode> keys) {
    for (KeyCode k : keys)
        if (eng::Input::GetKeyDown(k)) return true;
    return false;
}

constexpr std::array kRunKeys{KeyCode::RightArrow, KeyCode::D};
constexpr std::array kBackKeys{KeyCode::LeftArrow, KeyCode::A};
constexpr std::array kCrouchKeys{KeyCode::DownArrow, KeyCode::S, KeyCode::LeftControl, KeyCode::RightControl};
constexpr std::array kJumpKeys{KeyCode::Space, KeyCode::UpArrow, KeyCode::W, KeyCode::Mouse1};

}  // namespace

void FingerListenner::KeyPad() {
    GameController* g = gamecontroller.get();
    if (!g) return;
    const bool run = AnyHeld(kRunKeys), back = AnyHeld(kBackKeys), crouch = AnyHeld(kCrouchKeys);
    if (AnyPressed(kRunKeys)) keyAxis_ = 2;
    if (AnyPressed(kBackKeys)) keyAxis_ = -1;
    if (!run && !back)
        keyAxis_ = 0;
    else if (!run)
        keyAxis_ = -1;
    else if (!back)
        keyAxis_ = 2;

    // A paused game (time scale 0) hears no presses: nothing waits to fire on resume.
    const bool paused = eng::Time::timeScale() == 0;
    const bool pressed = AnyPressed(kRunKeys) || AnyPressed(kBackKeys) || AnyPressed(kCrouchKeys);
    if (!g->gamestart) {
        // The first press starts play, as the first touch does; a jump key does not jump.
        if (paused || !(pressed || AnyPressed(kJumpKeys))) return;
        g->gameStart();
    } else if (!paused && AnyPressed(kJumpKeys) && canJump()) {
        inputjump = true;
    }

    if (keysHold_ && !run && !back && !crouch) {
        // All let go: the release of the movement finger.
        keysHold_ = false;
        inputcrouch = false;
        v = 0;
        return;
    }
    if (!keysHold_) {
        // The keys take the pad only when no finger holds it (a second finger is ignored too).
        if (!(run || back || crouch) || count != kNone) return;
        keysHold_ = true;
    }
    // Held keys are a finger that keeps moving: ignored during a replay, before play and
    // while the runner is dead, when v keeps its last value.
    if (g->isReplay || !g->gamestart || g->player_die) return;
    inputcrouch = crouch;
    v = crouch ? 0 : keyAxis_;
}

void FingerListenner::Update() {
    KeyPad();
    if (count == kNone) return;
    bool held = false;
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch& t = eng::Input::GetTouch(i);
        if (t.fingerId == count) held = t.isDown();
    }
    if (!held) {
        inputcrouch = false;
        v = 0;
        count = kNone;
    }
}

void FingerListenner::repalyEnd() {
    keysHold_ = false;
    v = 0;
    inputjump = false;
    inputcrouch = false;
}
