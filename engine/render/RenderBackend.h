#pragma once
// Where a frame's draw lists go. Chosen once at start-up: the GL backend draws,
// the headless one draws nothing. Everything before this point (visibility,
// particles, trails, skinning, the lists themselves) runs the same for both.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

union SDL_Event;

namespace eng {

class Material;
class Mesh;
class Texture2D;

struct RimBox;

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float viewDepth = 0.0f;   // distance along the view, for sorting
    uint8_t closedSides = 0;  // RimSide bits: sides of the box that draw no rim (RimJoints.h)
    // A merged mesh's rimmed boxes, world space (StaticBatch.h): they close the rims
    // of other pieces but have theirs in the vertices already.
    const std::vector<RimBox>* rimBoxes = nullptr;
};

struct DirectionalLight {
    bool enabled = false;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels, world space
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
};

struct ImageBlur {
    int iterations = 0;   // 0: no blur
    float spread = 1.0f;  // texels between taps, grows with each iteration
};

// Drawn behind everything in place of the clear colour: colours by the height of the
// view ray (world y of its unit direction).
struct SkyGradient {
    bool enabled = false;
    Color zenith{0.35f, 0.6f, 0.95f, 1.0f};
    Color horizon{0.8f, 0.9f, 1.0f, 1.0f};
    Color ground{0.55f, 0.65f, 0.75f, 1.0f};
    float horizonHeight = 0.0f;
};

// Linear fog by distance along the view, world units.
struct FogRange {
    bool enabled = false;
    Color color{0.8f, 0.9f, 1.0f, 1.0f};
    float start = 40.0f;
    float end = 160.0f;
};

struct CameraPass {
    // Pixels of the target; may reach outside it (the part outside is cut off).
    int x = 0, y = 0, width = 0, height = 0;
    bool clearColor = true;
    bool clearDepth = true;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // Opaque first (front to back), then transparent (back to front): DrawOrder.h.
    std::vector<DrawItem> items;
    DirectionalLight light;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    ImageBlur blur;
    SkyGradient sky;
    FogRange fog;
};

// One textured, tinted quad in target pixels, (0, 0) lower-left.
struct SpriteQuad {
    std::shared_ptr<const Texture2D> texture;  // null: plain colour
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color{1, 1, 1, 1};
    // Every texel the quad samples is opaque: with a colour alpha of 1 it is drawn
    // without blending, which looks the same and costs less.
    bool opaque = false;
};

struct FrameInfo {
    int width = 0;
    int height = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool drawsPixels() const = 0;

    // The size of what the frame draws into (window or off-screen target).
    virtual FrameInfo beginFrame() = 0;
    virtual void drawCamera(const CameraPass& pass) = 0;
    // 2D after every camera: an orthographic pass over the whole target.
    virtual void drawSprites(const std::vector<SpriteQuad>& quads) = 0;
    // Uploads textures drawn later; nothing where nothing is drawn.
    virtual void preloadTextures(const std::vector<std::shared_ptr<const Texture2D>>& textures) {}
    virtual void endFrame() = 0;

    // Keep a copy of the frame being drawn when it ends (a window's frame is gone
    // after the swap).
    virtual void captureFrame() {}
    // RGBA rows from the bottom of the last frame (off-screen) or of the last
    // captured one (window); false when there is nothing to read.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // Window matters; nothing where there is no window.
    virtual void windowEvent(const SDL_Event& e) {}
    virtual void setFullscreen(bool on) {}
    virtual bool fullscreen() const { return false; }
    virtual void setVsync(bool on) {}
};

}  // namespace eng
