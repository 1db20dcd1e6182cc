#pragma once
// Base of every behaviour attached to a scene object. The engine calls these at
// fixed moments of the frame (see Engine::Tick):
//   Awake       once, when the object is first active (synchronously inside
//               Instantiate, AddComponent or SetActive, even nested)
//   OnEnable    each time the component becomes enabled and active
//   Start       once, before the first Update of this component
//   FixedUpdate each fixed step, before physics
//   Update      every frame
//   LateUpdate  every frame, after routines and animation
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   when it is swept at the end of the frame it was destroyed in
// An exception thrown by a callback ends that callback only; the engine logs it.
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
    ENG_OBJECT(Component, Object)

    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Components are enabled unless switched off; a Transform ignores the flag.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Routines run on this component: stopped when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The tag and the name of the owning object (empty when detached).
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace eng
