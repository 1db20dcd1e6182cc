#pragma once
// One kind of field initialiser: claims the fields that carry its annotation.
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "framework/cs/ClassHelper.h"
#include "framework/initializers/attributes/InitAttribute.h"

namespace Qv::Initializers {

template <typename V>
class AbsInitializer {
    static_assert(std::is_base_of_v<Attributes::InitAttribute, V>, "initialisers work on InitAttribute kinds");

public:
    virtual ~AbsInitializer() = default;

    // The field's annotation of kind V or a derived kind; null when none.
    virtual const V* GetAttribute(const eng::FieldInfo& field) const = 0;
    // Initialises one field of t; true when the field was claimed.
    virtual bool Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) = 0;
    // Offers every instance field of t's run-time type, in listing order.
    virtual void Init(const eng::ObjectView& t, eng::GameObject* gameObject) {
        if (!t) return;
        for (const eng::FieldInfo* f : Cs::ClassHelper::InstanceFields(*t.type)) Init(t, gameObject, *f);
    }
    template <typename T>
    void Init(T* t, eng::GameObject* gameObject) {
        if (t) Init(eng::ObjectView::Of(t), gameObject);
    }
};

}  // namespace Qv::Initializers
