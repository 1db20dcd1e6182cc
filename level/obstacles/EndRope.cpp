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
// The rig's body part leads to the rig: its BodyTrigger's `car` object holds the
// CarController. Both belong to the rig, reached through the field registry so that
// the rope does not depend on the rig's headers.
eng::Component* RigOf(eng::GameObject* part) {
    eng::Component* trigger = part->GetComponent("BodyTrigger");
    if (!trigger) return nullptr;
    const eng::FieldInfo* car = trigger->type().FindField("car");
    if (!car) return nullptr;
    auto ref = std::any_cast<eng::Ref<eng::GameObject>>(eng::ObjectView::Of(trigger).Get(*car));
    return ref ? ref->GetComponent("CarController") : nullptr;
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
    if (const eng::FieldInfo* rope = type.FindField("rope")) view.Set(*rope, eng::Ref<eng::GameObject>(gameObject()));
    if (const eng::FieldInfo* with = type.FindField("withRope")) view.Set(*with, true);
}
