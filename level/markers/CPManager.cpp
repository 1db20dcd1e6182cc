#include "level/markers/CPManager.h"

ENG_REGISTER(CPManager) {}
