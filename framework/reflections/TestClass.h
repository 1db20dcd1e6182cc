#pragma once
#include "engine/TypeRegistry.h"

// The object the reflection demonstration writes to.
class TestClass {
    ENG_STRUCT(TestClass)
    int testInt = 0;  // annotated TestAttribute(123)
};
