#pragma once
#include "engine/TypeRegistry.h"

namespace Qv::Initializers::Attributes {

// Base of the field annotations that Initializer::Initialize fills.
class InitAttribute : public eng::Annotation {};

}  // namespace Qv::Initializers::Attributes
