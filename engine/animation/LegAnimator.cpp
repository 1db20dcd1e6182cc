#include "engine/animation/LegAnimator.h"

namespace eng {

ENG_REGISTER(LegAnimator) {}

}  // namespace eng
