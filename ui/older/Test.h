#pragma once
// A sample screen of the older family; its clicks do nothing.
#include "ui/older/ButtonListenner.h"

class Test : public ButtonListenner {
    ENG_OBJECT(Test, ButtonListenner)

    void ButtonClick(eng::GameObject*) override {}
};
