/*
 * Keeps each object's components, activation state and place in the scene tree consistent.
 * Attaching a component or switching an object on leads to Awake and then OnEnable; switching it
 * off leads to OnDisable and stops its routines, and the change passes down to the children.
 * Callbacks may alter the object while this happens, so the walks use snapshots of handles and
 * test the state again at each step. Lookups go through the engine's loaded scenes, and
 * destruction is handed to the current engine.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/ChangeClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Scene.h"

namespace eng {

// Each property writes through its setter, so a layer set this way is still range checked and a
// change of active still runs the callbacks.
ENG_REGISTER(GameObject) {
    eng_builder.Property("tag", &GameObject::tag, &GameObject::setTag);
    eng_builder.Property("layer", &GameObject::layer, &GameObject::setLayer);
    eng_builder.Property("active", &GameObject::activeSelf, &GameObject::SetActive);
}

GameObject::GameObject(std::string name) {
    setName(std::move(name));
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
    // With an engine current, the active scene takes ownership of this very object, so it must
    // come from new and the caller must not delete it.
    if (Engine::HasCurrent()) {
        Scene* s = Engine::Current().activeScene();
        s->Adopt(std::unique_ptr<GameObject>(this));
        s->roots_.push_back(transform_);
    }
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int l) {
    if (l < 0 || l > 31) {
        Log::error("engine", "layer " + std::to_string(l) + " of " + name() + " is outside 0..31");
        return;
    }
    // Setting the layer it already has leaves the clock alone.
    if (l != layer_) ChangeClock::Advance();
    layer_ = l;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    bool now = activeInHierarchy();
    // Callbacks follow the effective state, not the flag. Under an inactive parent,
    // SetActive(true) gives was = false and now = false, so nothing runs until the parent is
    // switched on.
    if (was != now) PropagateActivation(now);
}

// Expects activeSelf_ to be updated already. Handles this object's components first, then recurses
// into the children.
void GameObject::PropagateActivation(bool nowActive) {
    if (destroyPending()) return;
    // A callback below may add or remove components: walk a snapshot of handles.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_) snapshot.emplace_back(c.get());
    Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        if (!c || c->destroyPending()) continue;
        // Each step re-checks: a callback may have switched the object off again.
        if (nowActive) {
            if (!activeInHierarchy()) return;
            if (!c->awoken_) {
                // Set before the call, so a nested activation from inside Awake cannot wake the
                // component twice.
                c->awoken_ = true;
                if (engine) engine->ComponentAwoken(c);
                Engine::Guard(c, "Awake", [c] { c->Awake(); });
            }
            // Tested again after Awake, which may have disabled the component, switched the object
            // off, or already caused OnEnable through a nested activation.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy() && !c->destroyPending()) {
                c->enabledCalled_ = true;
                Engine::Guard(c, "OnEnable", [c] { c->OnEnable(); });
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Engine::Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    // Runs after all the OnDisable calls and covers disabled components too, since the test here
    // is only that the handle still resolves.
    if (!nowActive && engine) {
        for (auto& ref : snapshot)
            if (Component* c = ref.get()) engine->routines().StopAll(c);
    }
    std::vector<Ref<Transform>> kids(transform_->children().begin(), transform_->children().end());
    for (auto& k : kids) {
        Transform* t = k.get();
        // A child with its own flag off was inactive before and stays so, and its subtree with it.
        if (!t || !t->gameObject()->activeSelf_) continue;
        // A callback has flipped this object back. That nested change did its own walk over the
        // children, so going on would send them the outdated state.
        if (nowActive != activeInHierarchy()) break;
        t->gameObject()->PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // On an inactive object Awake waits until PropagateActivation(true) finds awoken_ still false.
    if (!activeInHierarchy() || destroyPending()) return;
    raw->awoken_ = true;
    if (Engine::HasCurrent()) Engine::Current().ComponentAwoken(raw);
    // Taken before Awake so that the check below can tell whether the component survived its own
    // callback.
    Ref<Component> ref(raw);
    Engine::Guard(raw, "Awake", [raw] { raw->Awake(); });
    if (ref && raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy() && !raw->destroyPending()) {
        raw->enabledCalled_ = true;
        Engine::Guard(raw, "OnEnable", [raw] { raw->OnEnable(); });
    }
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* t = TypeRegistry::Get().Find(typeName);
    // Transform is refused because the constructor already gives each object one. The IsA test is
    // also what makes the static_cast below valid.
    if (!t || !t->create || !t->IsA(Component::StaticType()) || t == &Transform::StaticType()) {
        Log::error("engine", "AddComponent: no component type \"" + typeName + "\" on " + name());
        return nullptr;
    }
    std::unique_ptr<Object> o = t->create();
    auto* c = static_cast<Component*>(o.release());
    Attach(std::unique_ptr<Component>(c));
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyPending() && c->type().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    const TypeInfo* t = TypeRegistry::Get().Find(typeName);
    return t ? GetComponent(*t) : nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    VisitHierarchy(includeInactive, [&](GameObject& g) {
        found = g.GetComponent(type);
        return found == nullptr;
    });
    return found;
}

// The stack holds raw pointers, so f must not free objects still waiting to be visited. Children
// are read after f returns, so ones it adds are visited too.
void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& f) const {
    // Depth-first, self first. An inactive object hides its whole subtree.
    std::vector<const Transform*> stack{transform_};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* g = t->gameObject();
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (!f(*g)) return;
        const auto& kids = t->children();
        // Pushed in reverse so the first child is popped first: for children A and B, B goes in,
        // then A, and A's whole subtree is visited before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}

// Disabled components are passed over, as the call goes through ForEachCallbackTarget.
void GameObject::SendMessage(const std::string& method, const MessageArg& arg) {
    ForEachCallbackTarget(method.c_str(), [&](Component& c) {
        const TypeInfo& t = c.type();
        if (const MethodInfo* m = t.FindMethod(method)) m->invoke(t.downcast(&c), arg);
    });
}

void GameObject::ForEachCallbackTarget(const char* callbackName, const std::function<void(Component&)>& f) {
    if (destroyPending() || !activeInHierarchy()) return;
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        // Checked for each component, since an earlier call may have destroyed or disabled this
        // one or switched the object off.
        if (!c || c->destroyPending() || !c->enabled_ || !activeInHierarchy()) continue;
        Engine::Guard(c, callbackName, [&] { f(*c); });
    }
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (!Engine::HasCurrent() || nameOrPath.empty()) return nullptr;
    std::string first = nameOrPath, rest;
    bool isPath = false;
    if (auto slash = nameOrPath.find('/'); slash != std::string::npos) {
        isPath = true;
        first = nameOrPath.substr(0, slash);
        // "Door/Handle/Knob" splits into first = "Door" and rest = "Handle/Knob"; rest is then
        // looked up from the root's Transform.
        rest = nameOrPath.substr(slash + 1);
    }
    for (Scene* s : Engine::Current().loadedScenes()) {
        for (auto& up : s->objects()) {
            GameObject* g = up.get();
            if (g->destroyPending() || g->name() != first || !g->activeInHierarchy()) continue;
            if (isPath && g->transform()->parent()) continue;
            if (!isPath) return g;
            Transform* t = g->transform()->Find(rest);
            // If the path fails or ends at an inactive object, the search goes on to the next root
            // of the same name.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (!Engine::HasCurrent()) return out;
    for (Scene* s : Engine::Current().loadedScenes())
        for (auto& up : s->objects())
            if (!up->destroyPending() && up->tag() == tag && up->activeInHierarchy()) out.push_back(up.get());
    return out;
}

void Destroy(Object* object, float delaySeconds) {
    if (!object || !Engine::HasCurrent()) return;
    Engine::Current().MarkDestroyed(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (!object || !Engine::HasCurrent()) return;
    Engine::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* g) {
    if (!g || !Engine::HasCurrent()) return;
    Transform* root = g->transform()->root();
    if (root != g->transform()) {
        Log::warn("engine", "DontDestroyOnLoad works on root objects; keeping the root of " + g->name());
    }
    Engine& e = Engine::Current();
    Scene* from = root->gameObject()->scene();
    Scene* to = e.persistentScene();
    // Already persistent, or in no scene: nothing to move, so repeated calls do no harm.
    if (from == to || !from) return;
    auto& r = from->roots_;
    // The root list and the ownership of objects are separate, so both have to be moved.
    r.erase(std::remove(r.begin(), r.end(), root), r.end());
    to->roots_.push_back(root);
    // Inactive descendants are included; otherwise they would stay owned by the old scene and go
    // with it.
    root->gameObject()->VisitHierarchy(true, [&](GameObject& o) {
        to->Adopt(from->Release(&o));
        return true;
    });
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy = ObjectBuilder::Clone(original, parent);
    return copy;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return ObjectBuilder::Clone(original, parent, &position, &rotation);
}

}  // namespace eng
