#pragma once
#include "framework/initializers/AbsInitializer.h"
#include "framework/initializers/attributes/PrefInitAttribute.h"

namespace Qv::Initializers {

// Fills a field from the engine's preference store (typed text, integer and float
// entries). Any error (a default of another kind, a field that cannot hold the value)
// leaves the field alone and unclaimed, silently.
class PrefInitializer : public AbsInitializer<Attributes::PrefInitAttribute> {
public:
    using AbsInitializer::Init;
    const Attributes::PrefInitAttribute* GetAttribute(const eng::FieldInfo& field) const override;
    bool Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) override;
};

}  // namespace Qv::Initializers
