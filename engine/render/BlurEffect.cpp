/*
 * Lists the two blur settings as the component's registered fields.
 */
#include "engine/render/BlurEffect.h"

namespace eng {

ENG_REGISTER(BlurEffect) {
    ENG_FIELD(iterations);
    ENG_FIELD(blurSpread);
}

}  // namespace eng
