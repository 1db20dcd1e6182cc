#pragma once
// Base of the joints: ties the Rigidbody on its object to connectedBody (or to the
// world when none). The anchor is in this object's local space; the connected side
// is fitted to where both bodies stand when the joint is made, so nothing jumps.
// The joint is (re)made at the next physics step after it is enabled or changed,
// and whenever either body is remade.
#include "engine/Component.h"
#include "engine/physics/JointDesc.h"
#include "engine/physics/PhysicsHandle.h"

namespace eng {

class PhysicsModule;
class PhysicsWorld;
class Rigidbody;
class Scene;

class Joint : public Component {
    ENG_OBJECT(Joint, Component)

    ~Joint() override;

    Rigidbody* connectedBody() const;
    void setConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void setAnchor(const Vector3& a);
    const Vector3& axis() const { return axis_; }
    void setAxis(const Vector3& a);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // The joint exists in the world now.
    bool isBuilt() const;

    void OnEnable() override;
    void OnDisable() override;

    // Kind and limits of the concrete joint.
    virtual JointDesc jointDesc() const = 0;

protected:
    void changed() { dirty_ = true; }
    PhysicsWorld* world() const { return world_; }
    JointId jointId() const { return joint_; }

private:
    friend class PhysicsModule;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;

    Scene* scene_ = nullptr;  // its object's scene when it joined
    PhysicsWorld* world_ = nullptr;
    JointId joint_;
    BodyId builtA_, builtB_;
    bool dirty_ = true;
};

}  // namespace eng
