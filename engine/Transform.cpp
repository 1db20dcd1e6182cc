/*
 * Stores only local position, rotation and scale, and derives world values by walking the parent
 * pointers on each call; the world setters convert into the parent's space and end in the local
 * setters. Those stamp the transform from a shared clock, and version takes the newest stamp up
 * the chain, so a parent's move shows in its children. SetParent keeps the parent link, sibling
 * lists, owning scene and active state in step. The pointers between transforms own nothing;
 * ownership lies with the scenes.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/ChangeClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

namespace ChangeClock {
namespace {
// One counter for all transforms and scenes, so stamps taken from different objects can be
// compared.
uint64_t g_changeClock = 0;
}
uint64_t Now() { return g_changeClock; }
uint64_t Advance() { return ++g_changeClock; }
}  // namespace ChangeClock

ENG_REGISTER(Transform) {
    eng_builder.Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition);
    eng_builder.Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation);
    eng_builder.Property("localScale", &Transform::localScale, &Transform::setLocalScale);
}

void Transform::touch() { version_ = ChangeClock::Advance(); }

uint64_t Transform::version() const {
    uint64_t v = 0;
    // With an own stamp of 5 and a parent's of 9 the version is 9. The next change to either gets
    // a stamp above both, so the result is sure to differ.
    for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Normalized on each store, so rounding errors do not build up over many small turns.
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    touch();
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = Math::TRS(localPosition_, localRotation_, localScale_);
    // Each parent multiplies from the left: a point passes through this transform's own values
    // first and the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) m = Math::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
    return m;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

void Transform::setPosition(const Vector3& p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    setLocalPosition(Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)));
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return glm::normalize(q);
}

void Transform::setRotation(const Quaternion& q) {
    if (!parent_) {
        setLocalRotation(q);
        return;
    }
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
// A w of 0 cancels the translation column; the 1 used for points keeps it.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Math::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Math::AngleAxis(degrees, axis));
    else
        setRotation(Math::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Math::AngleAxis(degrees, axis);
    // The offset from the point is turned first, then the object by the same angle, so it keeps
    // the same side towards the point.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // A point at the object's own position gives no direction to look in, so the rotation stays.
    if (glm::length(d) < 1e-7f) return;
    setRotation(Math::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    const Transform* cur = this;
    size_t start = 0;
    // For "Arm/Hand" end is 3 and then 8; start goes 0, 4, 9, and 9 is past the size of 8, which
    // ends the loop. A segment that is not found makes cur null and ends it early.
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        const Transform* next = nullptr;
        if (seg.size() > 1 && seg[0] == '#') {
            // "#3": the child at that index (used by saved copies, where names may repeat).
            try {
                // stoi throws when no number follows the '#' or it is too large; that counts as
                // not found and is not tried as a name.
                next = cur->GetChild(std::stoi(seg.substr(1)));
            } catch (...) {
                next = nullptr;
            }
        } else {
            for (Transform* c : cur->children_)
                if (c->gameObject()->name() == seg) {
                    next = c;
                    break;
                }
        }
        cur = next;
        start = end + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    // Without a parent or a scene the transform's own children stand in as the list; it is not
    // among them, so the answer is 0.
    const auto& list = parent_ ? parent_->children_ : (gameObject()->scene() ? gameObject()->scene()->roots_ : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (gameObject()->scene() ? &gameObject()->scene()->roots_ : nullptr);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // Clamped after the erase, when the list is one shorter: with three siblings two remain, and 0
    // to 2 are the valid places.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

// Larger than any real list; SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
    return p;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself, so this refuses self-parenting too. A cycle
    // would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::error("engine", "SetParent: " + Path() + " cannot become a child of its own descendant");
        return;
    }
    GameObject* self = gameObject();
    // The active state and world pose must be read before the links change, since both are
    // compared with or restored to the old ones below.
    bool wasActive = self->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    Scene* oldScene = self->scene();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (oldScene) {
        auto& r = oldScene->roots_;
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    parent_ = newParent;
    // Detaching from a parent leaves the object in its scene, where it becomes the last root.
    Scene* newScene = newParent ? newParent->gameObject()->scene() : oldScene;
    if (newParent)
        newParent->children_.push_back(this);
    else if (newScene)
        newScene->roots_.push_back(this);
    if (newScene != oldScene && oldScene && newScene) {
        // Ownership follows the hierarchy: move this object and its descendants.
        self->VisitHierarchy(true, [&](GameObject& g) {
            newScene->Adopt(oldScene->Release(&g));
            return true;
        });
    }

    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1};
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's is 0,
        // the world value is kept as the local one.
        setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    } else {
        touch();
    }
    bool nowActive = self->activeInHierarchy();
    if (wasActive != nowActive) self->PropagateActivation(nowActive);
}

}  // namespace eng
