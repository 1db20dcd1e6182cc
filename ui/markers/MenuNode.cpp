/*
 * Registers MenuNode with the engine, with sceneName as its field.
 */
#include "ui/markers/MenuNode.h"

ENG_REGISTER(MenuNode) { ENG_FIELD(sceneName); }
