#pragma once
// A view of the scene drawn into a normalised rectangle of the screen. Cameras
// draw in order of depth (lower first); each sees the layers of its culling mask.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderView.h"

namespace eng {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    ENG_OBJECT(Camera, Component)

    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;  // Skybox: the atmosphere's sky, else the colour
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect;                      // viewport in screen fractions
    float depth = 0.0f;
    int cullingMask = -1;           // bit n: layer n is drawn

    Camera() = default;
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, by depth.
    static std::vector<Camera*> allCameras();

    // Viewport in screen pixels (may reach outside the screen).
    Rect pixelRect() const;
    float aspect() const;
    bool seesLayer(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // Screen points are pixels from the lower-left; z is the distance along the
    // camera's forward in world units. Viewport points are fractions of the rect.
    Vector3 WorldToScreenPoint(const Vector3& p) const;
    Vector3 WorldToViewportPoint(const Vector3& p) const;
    Vector3 ScreenToWorldPoint(const Vector3& p) const;
    Vector3 ViewportToWorldPoint(const Vector3& p) const;

    RenderView makeView(int index) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
