/*
 * Registers testInt with a TestAttribute of 123, which ReflectionTest reads back.
 */
#include "framework/reflections/TestClass.h"

#include "framework/reflections/TestAttribute.h"

ENG_REGISTER(TestClass) { ENG_FIELD(testInt).Annotate(TestAttribute(123)); }
