/*
 * Looks the module up on every call; the fallback is one shared static state.
 */
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace eng {

InputState& Input::state() {
    if (InputModule* m = InputModule::Current()) return m->state();
    static InputState idle;
    return idle;
}

}  // namespace eng
