#pragma once
#include "framework/initializers/AbsInitializer.h"
#include "framework/initializers/attributes/GameObjectInitAttribute.h"

namespace Qv::Initializers {

// Fills a GameObject reference that was never set with the scene object of the
// annotation's Name (a destroyed object still counts as set; none found stores none).
class GameObjectInitializer : public AbsInitializer<Attributes::GameObjectInitAttribute> {
public:
    using AbsInitializer::Init;
    const Attributes::GameObjectInitAttribute* GetAttribute(const eng::FieldInfo& field) const override;
    bool Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) override;
};

}  // namespace Qv::Initializers
