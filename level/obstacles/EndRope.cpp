#include "level/obstacles/EndRope.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"

ENG_REGISTER(EndRope) {
    ENG_FIELD(justrope);
    ENG_FIELD(time);
    ENG_FIELD(go);
}

void EndRope::Start() {
    justrope = false;
    go = false;
}

void EndRope::Update() {
    if (justrope && eng::Time::time() - time > 1) justrope = false;
}

namespace {
// The object a registered field of c designates (a scene object or a component's).
eng::GameObject* ObjectIn(eng::Component* c, const eng::FieldInfo& f) {
    const eng::ObjectView v = eng::ObjectView::FromAny(eng::ObjectView::Of(c).Get(f));
    if (auto* g = static_cast<eng::GameObject*>(v.As(eng::GameObject::StaticType()))) return g;
    if (auto* k = static_cast<eng::Component*>(v.As(eng::Component::StaticType()))) return k->gameObject();
    return nullptr;
}

// The rig's body part leads to the rig: its body trigger's `car` object holds the
// rig's controller, the component with the fields `rope` and `withRope`. Both belong
// to the keyboard rig and are reached through the field registry, so that the rope
// does not depend on the rig's headers.
eng::Component* RigOf(eng::GameObject* part) {
    for (const auto& c : part->components()) {
        const eng::FieldInfo* car = c->type().FindField("car");
        eng::GameObject* rig = car ? ObjectIn(c.get(), *car) : nullptr;
        if (!rig) continue;
        for (const auto& k : rig->components())
            if (k->type().FindField("rope") && k->type().FindField("withRope")) return k.get();
    }
    return nullptr;
}
}  // namespace

void EndRope::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* o = other->gameObject();
    if (o->name() == "car" || go || justrope) return;
    eng::Component* rig = RigOf(o);
    if (!rig) return;
    go = true;
    const eng::TypeInfo& type = rig->type();
    const eng::ObjectView view = eng::ObjectView::Of(rig);
    const eng::FieldInfo* rope = type.FindField("rope");
    if (rope->cppType == typeid(eng::Ref<eng::GameObject>))
        view.Set(*rope, eng::Ref<eng::GameObject>(gameObject()));
    else if (rope->cppType == typeid(eng::GameObject*))
        view.Set(*rope, gameObject());
    view.Set(*type.FindField("withRope"), true);
}
