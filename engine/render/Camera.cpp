/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. The
 * screen conversions go through the viewport ones, and those build their matrices from the
 * transform and fields on each call, so a change takes effect at once. makeView gathers the same
 * matrices into one record for drawing.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/RenderMath.h"

namespace eng {

ENG_REGISTER(Camera) {
    ENG_FIELD(clearFlags);
    ENG_FIELD(backgroundColor);
    ENG_FIELD(orthographic);
    ENG_FIELD(orthographicSize);
    ENG_FIELD(fieldOfView);
    ENG_FIELD(nearClipPlane);
    ENG_FIELD(farClipPlane);
    ENG_FIELD(rect);
    ENG_FIELD(depth);
    ENG_FIELD(cullingMask);
}

namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> v;
    return v;
}
// Called on enable, disable and destruction, so the list holds no camera twice and none that is
// gone.
void forget(Camera* c) {
    auto& v = enabledCameras();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

Camera::~Camera() { forget(this); }

void Camera::OnEnable() {
    forget(this);
    enabledCameras().push_back(this);
}

void Camera::OnDisable() { forget(this); }

// Returns a fresh copy, so enabling or disabling cameras while walking the result does not disturb
// the walk.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : enabledCameras())
        if (c->isActiveAndEnabled() && !c->destroyPending()) out.push_back(c);
    // Stable: equal depths keep the order they were enabled in.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Searches in depth order, so among several tagged cameras the lowest depth wins, then the one
// enabled first.
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const { return RenderMath::viewMatrix(transform()->localToWorldMatrix()); }

Matrix4 Camera::projectionMatrix() const {
    // The planes are adjusted here and the fields left alone: a near plane of 0 becomes 0.0001,
    // and a far plane at or before the near one moves 0.001 past it.
    float nearC = std::max(nearClipPlane, 1e-4f);
    float farC = std::max(farClipPlane, nearC + 1e-3f);
    return orthographic ? RenderMath::orthographic(orthographicSize, aspect(), nearC, farC)
                        : RenderMath::perspective(fieldOfView, aspect(), nearC, farC);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(p, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    // Keeps the division finite for a point level with the camera, where a perspective w is 0.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    // Clip coordinates run from -1 to 1, so 0 lands at 0.5. The camera looks down negative z in
    // eye space, hence the sign: points behind it get a negative distance.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Vector3 v = WorldToViewportPoint(p);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    // The point at distance p.z along the view through the viewport point.
    glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    glm::vec2 ndc(p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f);
    // Two points on the line through the viewport point, at clip depths -1 and 1; each needs its
    // own divide by w.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 nearP = glm::vec3(a) / a.w, farP = glm::vec3(b) / b.w;
    glm::vec3 fwd = transform()->forward();
    glm::vec3 camPos = transform()->position();
    float dn = glm::dot(nearP - camPos, fwd), df = glm::dot(farP - camPos, fwd);
    // Distance along forward changes linearly on that line. With ends at 0.3 and 1000, a p.z of 10
    // gives t = 9.7 / 999.7, about 0.0097. t is not clamped, so distances outside the clip planes
    // work too.
    float t = std::abs(df - dn) > 1e-8f ? (p.z - dn) / (df - dn) : 0.0f;
    return nearP + (farP - nearP) * t;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    Rect r = pixelRect();
    // An empty viewport maps to fraction 0 instead of dividing by zero.
    float vx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f, vy = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    return ViewportToWorldPoint({vx, vy, p.z});
}

// A snapshot: later changes to the camera do not reach it, but it points back to the camera and
// must not be used after the camera is destroyed.
RenderView Camera::makeView(int index) const {
    RenderView v;
    v.camera = this;
    v.index = index;
    const Transform* t = transform();
    v.position = t->position();
    v.forward = t->forward();
    v.up = t->up();
    v.right = t->right();
    v.view = worldToCameraMatrix();
    v.projection = projectionMatrix();
    // Projection times view takes world points straight to clip space; the order cannot be
    // swapped.
    v.frustum = Frustum(v.projection * v.view);
    v.orthographic = orthographic;
    return v;
}

}  // namespace eng
