#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the
// ordered list of its children. Every scene object has exactly one, its first
// component. World values are worked out through the parent chain on demand.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

enum class Space { Self, World };

class Transform : public Component {
    ENG_OBJECT(Transform, Component)

    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Math::Euler(e)); }

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(Math::Euler(e)); }
    // World scale, ignoring shear.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    void setForward(const Vector3& f) { setRotation(Math::LookRotation(f, Vector3{0, 1, 0})); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only: scale does not change the length.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3{0, 1, 0});
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3{0, 1, 0}) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a slash path of names ("Arm/Hand").
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Path of names from the root, "Root/Arm/Hand".
    std::string Path() const;

    // Bumped on every change of this transform or of any ancestor; lets caches see moves.
    uint64_t version() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void touch();

    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
};

}  // namespace eng
