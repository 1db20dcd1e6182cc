#include "level/markers/CheckManager.h"

ENG_REGISTER(CheckManager) {}
