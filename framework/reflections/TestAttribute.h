#pragma once
#include "engine/TypeRegistry.h"

// The annotation of the reflection demonstration.
class TestAttribute : public eng::Annotation {
public:
    explicit TestAttribute(int test = 0) : Test(test) {}
    int Test;
};
