#include "level/endless/EndlessManager.h"

ENG_REGISTER(EndlessManager) {}
