#pragma once
// Demonstration: at its first frame, times six ways of setting TestClass::testInt,
// `rounds` times each, and logs each phase's time under its tag.
#include "engine/Component.h"

class ReflectionTest : public eng::Component {
    ENG_OBJECT(ReflectionTest, eng::Component)

    int rounds = 1000000;
    int lastValue = 0;  // testInt after the run

    void Start() override;
};
