#pragma once
// The renderer as an engine module, at the draw step of the frame:
//   1. every enabled renderer prepares its frame (skinning, particle and trail
//      geometry, world bounds);
//   2. each is tested against every camera (culling mask, frustum); a change
//      sends OnBecameVisible / OnBecameInvisible to the object's components;
//   3. each camera, by depth, gets its draw list and the backend draws it;
//   4. the 2D batch goes on top; debug lines that are due are dropped.
// Steps 1, 2 and the lists run the same headless; only the backend differs.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RimJoints.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/WindowDesc.h"

namespace eng {

class Mesh;

struct RenderStats {
    int cameras = 0;
    int visibleRenderers = 0;
    int drawItems = 0;
    uint64_t frames = 0;
};

struct RenderConfig {
    bool headless = true;
    WindowDesc window;
    int headlessWidth = 1280;
    int headlessHeight = 720;
};

class RenderModule : public EngineModule {
public:
    explicit RenderModule(std::unique_ptr<RenderBackend> backend);
    // The GL backend with a window, or the headless one; throws when a window
    // was asked for and none can be made.
    static std::unique_ptr<RenderModule> Create(const RenderConfig& config);
    // The render module of the current engine, or null.
    static RenderModule* current();

    const char* moduleName() const override { return "render"; }
    int order() const override { return 0; }
    void Render() override;

    RenderBackend& backend() { return *backend_; }
    SpriteBatch& sprites() { return sprites_; }
    const RenderStats& stats() const { return stats_; }

    // Writes the frame to a PNG once `afterFrames` more frames have been drawn
    // (0: the next one). Logs and does nothing when the backend draws no pixels.
    void RequestScreenshot(std::string file, int afterFrames = 0);
    bool screenshotPending() const { return screenshotAt_ > 0; }
    // Writes the last frame now; false (logged) when there is nothing to read.
    bool SaveScreenshot(const std::string& file);

private:
    std::unique_ptr<RenderBackend> backend_;
    SpriteBatch sprites_;
    RenderStats stats_;
    std::vector<std::shared_ptr<Mesh>> lineMeshes_;  // one per camera
    std::vector<RimBox> rimJoints_;                  // the last boxes joined, with their closed sides
    std::string screenshotFile_;
    uint64_t screenshotAt_ = 0;
};

}  // namespace eng
