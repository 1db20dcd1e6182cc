#pragma once
// Draws the frame with OpenGL 3.3 core, into the window's back buffer or (for
// tests and off-screen use) into an off-screen target of a fixed size. GPU copies of meshes and textures follow their
// revisions and are dropped once their CPU objects are gone.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlStateCache.h"

namespace eng {

struct ShaderDesc;

struct GlBackendDesc {
    WindowDesc window;
    // Fixed target size; 0 follows the window's drawable size.
    int targetWidth = 0;
    int targetHeight = 0;
    // Draw into the window and swap; off: draw into an off-screen target of the
    // size above, which readPixels reads at any time.
    bool present = true;
};

class GlBackend : public RenderBackend {
public:
    // Throws std::runtime_error when no GL 3.3 context can be had.
    explicit GlBackend(const GlBackendDesc& desc);
    ~GlBackend() override;

    const char* name() const override { return "gl"; }
    bool drawsPixels() const override { return true; }
    FrameInfo beginFrame() override;
    void drawCamera(const CameraPass& pass) override;
    void drawSprites(const std::vector<SpriteQuad>& quads) override;
    void preloadTextures(const std::vector<std::shared_ptr<const Texture2D>>& textures) override;
    void endFrame() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void captureFrame() override { captureNext_ = true; }

    void windowEvent(const SDL_Event& e) override { window_->handleEvent(e); }
    void setFullscreen(bool on) override { window_->setFullscreen(on); }
    bool fullscreen() const override { return window_->fullscreen(); }
    void setVsync(bool on) override { window_->setVsync(on); }

    Window& window() { return *window_; }
    size_t cachedMeshes() const { return meshes_.size(); }
    size_t cachedTextures() const { return textures_.size(); }
    // State calls made and skipped since the backend was made.
    const GlStateCache::Counts& stateCounts() const { return state_.counts(); }
    // Draw calls of the last 2D layer: one a run of one texture and one blending.
    int spriteDraws() const { return spriteDraws_; }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        uint64_t revision = 0, indexRevision = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        std::vector<std::pair<size_t, size_t>> ranges;  // first index, count per sub-mesh
        size_t vertexCapacity = 0, indexCapacity = 0;
        size_t floatsPerVertex = 0;  // of the layout the vertex array was set up for
    };
    struct TextureEntry {
        std::weak_ptr<const Texture2D> owner;
        uint64_t revision = 0, samplerRevision = 0;
        GLuint id = 0;
    };

    MeshEntry& meshFor(const std::shared_ptr<const Mesh>& mesh);
    GLuint textureFor(const std::shared_ptr<const Texture2D>& tex);
    GlProgram& programFor(const ShaderDesc& d, bool textured, bool rim, bool baked);
    void drawItems(const CameraPass& pass);
    void drawSky(const CameraPass& pass);
    void blurInto(const CameraPass& pass, int vx, int vy, int vw, int vh);
    void sweep();
    void readTarget(std::vector<uint8_t>& rgba, int& width, int& height);

    std::unique_ptr<Window> window_;
    int spriteDraws_ = 0;
    GlStateCache state_;
    GlBackendDesc desc_;
    GlRenderTarget frame_;  // the frame when not presenting
    GLuint target_ = 0;     // framebuffer the frame is drawn into (0: the window)
    bool captureNext_ = false;
    std::vector<uint8_t> captured_;
    int capturedWidth_ = 0, capturedHeight_ = 0;
    GlRenderTarget blurA_, blurB_;
    int width_ = 0, height_ = 0;
    uint64_t frameNumber_ = 0;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    std::map<std::tuple<bool, bool, bool, bool, bool, bool>, std::unique_ptr<GlProgram>> programs_;
    std::unique_ptr<GlProgram> spriteProgram_;
    std::unique_ptr<GlProgram> blurProgram_;
    std::unique_ptr<GlProgram> skyProgram_;
    GLuint whiteTexture_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0;
    GLuint emptyVao_ = 0;
};

}  // namespace eng
