#pragma once
// The one table of named buttons and axes and the keys behind them.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace eng {

struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;  // any of them
};

// Raw value: +1 while a positive key is held, -1 for a negative one, 0 for both or
// none. The smoothed value moves toward it at `sensitivity` per second and back to
// 0 at `gravity` per second; with `snap` a reversal starts from 0.
struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;
};

class InputBindings {
public:
    // Jump: space. Crouch: left ctrl, c. Next: n. Horizontal: left/a, right/d.
    // Vertical: down/s, up/w.
    static InputBindings Defaults();

    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;

    const ButtonBinding* FindButton(const std::string& name) const;
    const AxisBinding* FindAxis(const std::string& name) const;
};

}  // namespace eng
