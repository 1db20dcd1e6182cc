#include "level/runner/TextController.h"

ENG_REGISTER(TextController) {}
