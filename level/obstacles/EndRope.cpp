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

// The component of o that can hold the rope: the one with the fields `rope` and
// `withRope`.
eng::Component* HolderOn(eng::GameObject* o) {
    for (const auto& k : o->components())
        if (k->type().FindField("rope") && k->type().FindField("withRope")) return k.get();
    return nullptr;
}

// A body part leads to what holds the rope through the `car` fields: the keyboard
// rig's part straight to the rig, a bone of the runner's ragdoll twin to the twin
// and from there to the runner. Both are reached through the field registry, so
// that the rope does not depend on their headers.
eng::Component* RigOf(eng::GameObject* part) {
    eng::GameObject* at = part;
    for (int hop = 0; hop < 3 && at; ++hop) {
        eng::GameObject* next = nullptr;
        for (const auto& c : at->components()) {
            const eng::FieldInfo* car = c->type().FindField("car");
            next = car ? ObjectIn(c.get(), *car) : nullptr;
            if (next) break;
        }
        if (!next || next == at) return nullptr;
        if (eng::Component* holder = HolderOn(next)) return holder;
        at = next;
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
