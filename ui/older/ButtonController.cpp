/*
 * Turns the events of four on-screen buttons into plain state that other code can read. Start()
 * hooks the handlers to the buttons that are set, and the handlers then write v and the flags;
 * nothing is worked out per frame.
 */
#include "ui/older/ButtonController.h"

#include "engine/Log.h"
#include "engine/ui/UIEventListener.h"

ENG_REGISTER(ButtonController) {
    ENG_FIELD(left);
    ENG_FIELD(right);
    ENG_FIELD(jump);
    ENG_FIELD(crouch);
    ENG_FIELD(v);
    ENG_FIELD(inputjump);
    ENG_FIELD(inputcrouch);
    ENG_FIELD(b_left);
    ENG_FIELD(b_right);
}

void ButtonController::Start() {
    using eng::ui::UIEventListener;
    // The handlers hold this reference and not a bare pointer, so an event that comes after the
    // pad is gone does nothing.
    eng::Ref<ButtonController> self(this);
    auto press = [self](void (ButtonController::*f)(eng::GameObject*, bool)) {
        return [self, f](eng::GameObject* g, bool state) {
            if (ButtonController* pad = self.get()) (pad->*f)(g, state);
        };
    };
    if (eng::GameObject* g = left.get()) UIEventListener::Get(g)->onPress.Add(press(&ButtonController::Left));
    if (eng::GameObject* g = right.get()) UIEventListener::Get(g)->onPress.Add(press(&ButtonController::Right));
    if (eng::GameObject* g = crouch.get()) UIEventListener::Get(g)->onPress.Add(press(&ButtonController::Crouch));
    if (eng::GameObject* g = jump.get())
        UIEventListener::Get(g)->onClick.Add([self](eng::GameObject* b) {
            if (ButtonController* pad = self.get()) pad->Jump(b);
        });
}

// With right held v is 2; pressing left makes it -1, and letting left go gives 2 again because
// b_right is still set.
void ButtonController::Left(eng::GameObject*, bool state) {
    b_left = state;
    if (state)
        v = -1;
    else
        v = b_right ? 2.0f : 0.0f;
}

void ButtonController::Right(eng::GameObject*, bool state) {
    b_right = state;
    if (state)
        v = 2;  // the runner's forward value, as the touch input gives it
    else
        v = b_left ? -1.0f : 0.0f;
}

// A click only sets the flag, whereas crouch follows its button down and up.
void ButtonController::Jump(eng::GameObject*) {
    inputjump = true;
    eng::Log::info("ButtonController", "jump");
}

void ButtonController::Crouch(eng::GameObject*, bool state) {
    inputcrouch = state;
    eng::Log::info("ButtonController", "Crouch");
}
