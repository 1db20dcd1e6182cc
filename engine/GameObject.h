#pragma once
// A scene object: a name, a tag, a layer, an active flag and an ordered set of
// components, the first of which is always its Transform. Objects belong to a
// scene; the scene owns them. Destroy is deferred to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
    ENG_OBJECT(GameObject, Object)

    // Made in the active scene (or detached when none is loaded yet).
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);  // 0..31

    // The editor's static flag: the object never moves, so bakers may merge its mesh.
    bool isStatic() const { return isStatic_; }
    void setStatic(bool on) { isStatic_ = on; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    // ---- components ----
    template <typename T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // By registered type name; null (and an error in the log) when unknown.
    Component* AddComponent(const std::string& typeName);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
        return out;
    }
    // The first component whose type is or derives from the named type.
    Component* GetComponent(const std::string& typeName) const;
    Component* GetComponent(const TypeInfo& type) const;

    // Self first, then descendants depth-first; active objects only unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then each ancestor.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (T* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Takes a component made elsewhere (by type name, by a loader); Awake runs now when active.
    Component* AddComponent(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // For loaders building a tree that goes live later: sets the flag with no callbacks.
    void setActiveSelfSilently(bool on) { activeSelf_ = on; }

    // Calls the method of that name (registered with ENG_METHOD) on every component
    // of this object that has one; no receiver is required.
    void SendMessage(const std::string& method, const MessageArg& arg = {});

    // Runs f on each live, enabled component of an active object; an exception
    // ends that one call and is logged with the component and the callback name.
    void ForEachCallbackTarget(const char* callbackName, const std::function<void(Component&)>& f);

    // ---- finding and making ----
    // The active object of this name (or slash path from a root), in any loaded scene.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Depth-first walk; f returns false to stop.
    void VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& f) const;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    // The object became active in the hierarchy or stopped being it.
    void PropagateActivation(bool nowActive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool isStatic_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred: the object (with its children) or the component is swept at the end of
// the frame; a delay in scaled seconds postpones it.
void Destroy(Object* object, float delaySeconds = 0);
// Now, for tools and tests; never from inside that object's own callbacks.
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) through scene loads.
void DontDestroyOnLoad(GameObject* object);

// Copies. The copy's name is the original's with "(Clone)" appended.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace eng
