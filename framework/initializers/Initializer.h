#pragma once
// Fills the annotated fields of an object in one call, usually from Awake:
//   Qv::Initializers::Initializer::Initialize(this, gameObject());
// Each instance field is offered to the scene-object, then the component, then the
// preference initialiser; the first that claims it ends its handling.
#include "framework/initializers/AbsInitializer.h"
#include "framework/initializers/ComponentInitializer.h"
#include "framework/initializers/GameObjectInitializer.h"
#include "framework/initializers/PrefInitializer.h"

namespace Qv::Initializers {

class Initializer : public AbsInitializer<Attributes::InitAttribute> {
public:
    using AbsInitializer::Init;

    template <typename T>
    static void Initialize(T* t, eng::GameObject* gameObject) {
        if (t) Instance().Init(eng::ObjectView::Of(t), gameObject);
    }
    static void Initialize(const eng::ObjectView& t, eng::GameObject* gameObject) { Instance().Init(t, gameObject); }

    const Attributes::InitAttribute* GetAttribute(const eng::FieldInfo&) const override { return nullptr; }
    bool Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) override;

private:
    static Initializer& Instance();

    GameObjectInitializer gameObjectInitializer;
    ComponentInitializer componentInitializer;
    PrefInitializer prefInitializer;
};

}  // namespace Qv::Initializers
