#include "level/runner/CarController2.h"

ENG_REGISTER(CarController2) {
    ENG_FIELD(root);
}
