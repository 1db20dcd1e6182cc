/*
 * Plays clips on an object by feeding its public fields into an AnimationMixer and writing the
 * resulting pose to transforms and float fields. Calls that use the mixer run Sync() first, so
 * changes to wrapMode and newly assigned clips are picked up without notice. Animate() advances
 * the mixer, then Apply() binds the targets that carry weight and writes their blended values;
 * Sample() does the same without moving time.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <any>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/AnimationModule.h"

namespace eng {

ENG_REGISTER(Animation) {
    ENG_FIELD(clip);
    ENG_FIELD(clips);
    ENG_FIELD(playAutomatically);
    ENG_FIELD(wrapMode);
}

Animation::~Animation() {
    if (AnimationModule* m = AnimationModule::Current()) m->Remove(this);
}

void Animation::Awake() {
    if (AnimationModule* m = AnimationModule::Current()) {
        m->Add(this);
        return;
    }
    // Shared by all instances, so a missing module is logged once however many animations wake up.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::error("animation",
                   "an animation is used but the engine has no animation module (AnimationModule::Install)");
    }
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

AnimationMixer& Animation::mixer() {
    Sync();
    return mixer_;
}

void Animation::Sync() {
    mixer_.defaultWrapMode = wrapMode;
    auto add = [this](const std::shared_ptr<AnimationClip>& c) {
        // synced_ remembers the clips already offered, including those removed since, so the next
        // Sync() does not undo RemoveClip().
        if (!c || std::find(synced_.begin(), synced_.end(), c.get()) != synced_.end()) return;
        synced_.push_back(c.get());
        // The first clip to use a name keeps it, and the default clip is offered before the list.
        if (!mixer_.Find(c->clipName())) mixer_.Add(c, c->clipName());
    };
    add(clip);
    for (auto& c : clips) add(c);
}

bool Animation::Play() {
    return clip ? Play(clip->clipName()) : false;
}
bool Animation::Play(const std::string& name) {
    return mixer().Play(name);
}
bool Animation::CrossFade(const std::string& name, float fadeLength) {
    return mixer().CrossFade(name, fadeLength);
}
bool Animation::Blend(const std::string& name, float w, float fadeLength) {
    return mixer().Blend(name, w, fadeLength);
}
void Animation::Stop() {
    mixer().Stop();
}
void Animation::Stop(const std::string& name) {
    mixer().Stop(name);
}
bool Animation::IsPlaying(const std::string& name) {
    return mixer().IsPlaying(name);
}
bool Animation::isPlaying() {
    return mixer().isPlaying();
}
AnimationState* Animation::state(const std::string& name) {
    return mixer().Find(name);
}
int Animation::GetClipCount() {
    return static_cast<int>(mixer().count());
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = state(name)) s->Rewind();
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    Sync();
    mixer_.Add(c, name.empty() ? c->clipName() : name);
}

void Animation::RemoveClip(const std::string& name) {
    // Must come before Remove(): a clip not yet synced would otherwise be added by the next
    // Sync(), after its removal.
    Sync();
    mixer_.Remove(name);
}

void Animation::Animate(float dt) {
    Sync();
    mixer_.Update(dt, &pose_);
    Apply();
}

void Animation::Sample() {
    Sync();
    mixer_.Sample(pose_);
    Apply();
}

bool Animation::Bind(size_t i) {
    Binding& b = bindings_[i];
    // A finished binding is reused until its transform or, for a float target, its component is
    // gone; then the lookup and the rest value are taken afresh.
    if (b.bound && b.transform && (b.field == nullptr || b.component)) return true;
    const AnimationTarget& t = mixer_.targets()[i];
    auto report = [&](const std::string& why) {
        if (!b.reported)
            Log::warn("animation",
                      gameObject()->name() + ": animated value \"" + t.path + "\" " + why + "; it is left alone");
        // bound stays false, so the next Apply() tries again and a child added later is found,
        // while reported limits the target to one warning.
        b.reported = true;
        b.bound = false;
        return false;
    };
    Transform* tr = t.path.empty() ? transform() : transform()->Find(t.path);
    if (!tr) return report("has no object at that path");
    b.transform = tr;
    if (t.property == AnimatedProperty::Float) {
        Component* c = tr->gameObject()->GetComponent(t.component);
        if (!c) return report("has no " + t.component + " component");
        const FieldInfo* f = c->type().FindField(t.field);
        // The any_cast below throws on a type other than float, hence the exact check. Both
        // accessors are needed: get for the rest value, set for each write.
        if (!f || f->cppType != typeid(float) || !f->get || !f->set)
            return report("has no float field " + t.component + "." + t.field);
        b.component = c;
        b.field = f;
        b.restScalar = std::any_cast<float>(f->get(c));
    } else {
        // Captured at binding, before Apply() writes this target, and later passed to the pose's
        // Blend calls as the rest value.
        b.restVector = t.property == AnimatedProperty::Scale ? tr->localScale() : tr->localPosition();
        b.restRotation = tr->localRotation();
    }
    b.bound = true;
    return true;
}

void Animation::Apply() {
    const auto& targets = mixer_.targets();
    // Binding i belongs to target i and resize() keeps the earlier entries, so a target must keep
    // its index once it has appeared.
    bindings_.resize(targets.size());
    for (size_t i = 0; i < targets.size() && i < pose_.size(); ++i) {
        // A target without weight is neither looked up nor written, so it keeps its current value.
        if (pose_.value(i).weight <= 0) continue;
        if (!Bind(i)) continue;
        Binding& b = bindings_[i];
        Transform* tr = b.transform.get();
        switch (targets[i].property) {
            case AnimatedProperty::Position:
                tr->setLocalPosition(pose_.BlendVector(i, b.restVector));
                break;
            case AnimatedProperty::Scale:
                tr->setLocalScale(pose_.BlendVector(i, b.restVector));
                break;
            case AnimatedProperty::Rotation:
            case AnimatedProperty::EulerAngles:
                tr->setLocalRotation(pose_.BlendRotation(i, b.restRotation));
                break;
            case AnimatedProperty::Float:
                b.field->set(b.component.get(), std::any(pose_.BlendScalar(i, b.restScalar)));
                break;
        }
    }
}

}  // namespace eng
