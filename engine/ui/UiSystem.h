#pragma once
// The toolkit's place in the frame. At the start of a frame it notices a new
// screen size (roots rescale, anchors and stretches hear onScreenResize); at the
// UI step it feeds the frame's pointer events to the event system, then builds
// the draw list and hands it to the sink (the render module's 2D layer, drawn
// after the 3D pass). Headless runs have no sink, and layout, hit tests and
// events work the same.
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIEventSystem.h"

namespace eng::ui {

class UIWidget;
class UIPanel;
class UICamera;
class UIRoot;

class UiSystem : public EngineModule {
public:
    UiSystem();
    const char* moduleName() const override { return "ui"; }
    int order() const override { return 50; }

    // The current engine's toolkit, added to it when missing.
    static UiSystem& Ensure();
    static UiSystem* Get();

    void FrameBegin() override;
    void UpdateUi(float dt) override;
    void Render() override;
    void SceneUnloaded(Scene& scene) override;

    // Events pushed here are handled at the next UI step, or by ProcessInput.
    PointerQueue& queue() { return queue_; }
    void AddSource(PointerSource* source);
    void RemoveSource(PointerSource* source);
    // Handles every pending pointer event now.
    void ProcessInput();
    UIEventSystem& events() { return events_; }

    // A new sink readies every root again.
    void setDrawSink(DrawSink* sink) {
        sink_ = sink;
        prepared_.clear();
    }
    // A sink the toolkit keeps (the renderer's bridge).
    void setOwnedDrawSink(std::unique_ptr<DrawSink> sink) {
        ownedSink_ = std::move(sink);
        setDrawSink(ownedSink_.get());
    }
    void setOwnedSource(std::unique_ptr<PointerSource> source) {
        ownedSource_ = std::move(source);
        AddSource(ownedSource_.get());
    }
    DrawSink* drawSink() const { return sink_; }

    struct DrawItem {
        UIWidget* widget = nullptr;
        UIPanel* panel = nullptr;
        UICamera* camera = nullptr;
    };
    // Every widget that draws this frame, first drawn first.
    std::vector<DrawItem> DrawOrder() const;
    void BuildDrawList(DrawList& out) const;
    // Screen rectangle a widget is clipped to by the panels above it.
    static ClipRect ClipFor(const UIWidget& w, const UICamera& cam);
    // Checks the screen size now; true when it changed (and the notice went out).
    bool CheckScreenSize();
    // Readies what every widget under the root would draw at its present size, shown
    // or hidden: the glyph bakes of its labels and the sink's copies of its images.
    // A root is readied once, at the first UI step it is up, so that pages it shows
    // later (a level's pause and result pages) do not stall the frame they open in.
    void Prepare(UIRoot& root);

private:
    PointerQueue queue_;
    std::vector<PointerSource*> sources_;
    UIEventSystem events_;
    DrawSink* sink_ = nullptr;
    std::unique_ptr<DrawSink> ownedSink_;
    std::unique_ptr<PointerSource> ownedSource_;
    DrawList frameList_;
    std::vector<ObjectId> prepared_;  // roots readied, while they live
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace eng::ui
