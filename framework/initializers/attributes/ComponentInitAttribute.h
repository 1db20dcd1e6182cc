#pragma once
#include <string>

#include "framework/initializers/attributes/ComponentType.h"
#include "framework/initializers/attributes/InitAttribute.h"

namespace Qv::Initializers::Attributes {

// Fills a component reference with that object's component of the field's class.
class ComponentInitAttribute : public InitAttribute {
public:
    explicit ComponentInitAttribute(ComponentType type = ComponentType::Class, std::string gameObjectName = {})
        : GameObjectName(std::move(gameObjectName)), Type(type) {}
    std::string GameObjectName;
    ComponentType Type;
};

}  // namespace Qv::Initializers::Attributes
