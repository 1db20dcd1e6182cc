#include "framework/devs/DevText.h"

namespace Qv::Devs {

ENG_REGISTER(DevText) { ENG_FIELD(text); }

}  // namespace Qv::Devs
