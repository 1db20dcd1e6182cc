#pragma once

namespace Qv::Initializers::Attributes {

// Where a ComponentInitAttribute takes its scene object from.
enum class ComponentType {
    Class = 0,  // the object given to Initialize
    Field = 1,  // the object held in the field named GameObjectName
    Find = 2,   // the scene object named GameObjectName
};

}  // namespace Qv::Initializers::Attributes
