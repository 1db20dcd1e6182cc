#pragma once
#include <string>

#include "framework/initializers/attributes/InitAttribute.h"

namespace Qv::Initializers::Attributes {

// Fills an empty GameObject reference with the scene object named Name.
class GameObjectInitAttribute : public InitAttribute {
public:
    explicit GameObjectInitAttribute(std::string name = {}) : Name(std::move(name)) {}
    std::string Name;
};

}  // namespace Qv::Initializers::Attributes
