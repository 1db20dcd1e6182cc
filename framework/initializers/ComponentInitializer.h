#pragma once
#include "framework/initializers/AbsInitializer.h"
#include "framework/initializers/attributes/ComponentInitAttribute.h"

namespace Qv::Initializers {

// Fills a component reference with the chosen object's component of the field's
// class. Claims the field whenever the object is alive, found component or not.
class ComponentInitializer : public AbsInitializer<Attributes::ComponentInitAttribute> {
public:
    using AbsInitializer::Init;
    const Attributes::ComponentInitAttribute* GetAttribute(const eng::FieldInfo& field) const override;
    bool Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) override;
};

}  // namespace Qv::Initializers
