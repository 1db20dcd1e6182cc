/*
 * Runs the toolkit's part of each frame: pointer events are gathered and processed first, so what
 * their handlers change already shows in the list drawn that frame. With a sink set, the widgets
 * under the roots are then sorted into one back-to-front order, filled at their on-screen scale,
 * and turned into clipped screen-space quads. A root not seen before is readied ahead of that,
 * using the same scale and fill steps. Without a sink the frame ends after input.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/UiRenderBridge.h"

namespace eng::ui {

UiSystem::UiSystem() : screenW_(Screen::width()), screenH_(Screen::height()) {}

UiSystem& UiSystem::Ensure() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetModule<UiSystem>()) return *s;
    // The module is registered before the bridges are installed, because they attach to the
    // current engine's toolkit and need to find it there.
    auto* s = static_cast<UiSystem*>(e.AddModule(std::make_unique<UiSystem>()));
    // Connected to the engine's renderer and input when they are installed.
    UiRenderBridge::InstallIfRendering();
    UiInputBridge::InstallIfInput();
    return *s;
}

// Unlike Ensure, this makes nothing: it gives null when there is no current engine or the engine
// has no toolkit yet.
UiSystem* UiSystem::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<UiSystem>() : nullptr;
}

bool UiSystem::CheckScreenSize() {
    if (Screen::width() == screenW_ && Screen::height() == screenH_) return false;
    // The new size is stored before anyone is told, so a subscriber that calls this again gets
    // false instead of starting a second round. Roots rescale before the notice, so subscribers
    // see the new scale.
    screenW_ = Screen::width();
    screenH_ = Screen::height();
    for (UIRoot* r : UIRoot::All()) r->UpdateScale();
    UIRoot::onScreenResize()();
    return true;
}

void UiSystem::FrameBegin() {
    CheckScreenSize();
}

void UiSystem::UpdateUi(float) {
    ProcessInput();
    // The render module draws its 2D layer at the render step, so it is filled here.
    if (sink_) {
        // Roots are remembered by id, and ids whose object is gone are dropped, so the list does
        // not grow as scenes come and go.
        std::erase_if(prepared_, [](ObjectId id) { return !Object::Lookup(id); });
        for (UIRoot* r : UIRoot::All())
            if (std::find(prepared_.begin(), prepared_.end(), r->id()) == prepared_.end()) {
                prepared_.push_back(r->id());
                Prepare(*r);
            }
        BuildDrawList(frameList_);
        sink_->DrawUi(frameList_, Screen::width(), Screen::height());
    }
}

void UiSystem::AddSource(PointerSource* s) {
    // Null is ignored, and so is a source already listed, which would otherwise be polled twice a
    // step.
    if (s && std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void UiSystem::RemoveSource(PointerSource* s) {
    std::erase(sources_, s);
}

void UiSystem::ProcessInput() {
    // Events are collected in full before the first is processed, so a handler may add or remove
    // sources, or push to the queue, without disturbing the loops here. Sources come in the order
    // they were added, pushed events last.
    std::vector<PointerEvent> events;
    for (PointerSource* s : sources_) s->Poll(events);
    queue_.Poll(events);
    for (const PointerEvent& e : events) events_.Process(e);
}

// Nothing to do at this step: UpdateUi has already handed the list to the sink.
void UiSystem::Render() {}

void UiSystem::SceneUnloaded(Scene&) {
    events_.Reset();
}

// Keys are compared in the order camera depth, panel depth, panel index, widget depth, hierarchy
// index. A widget of depth 0 in a panel of depth 1 therefore draws over a widget of depth 9 in a
// panel of depth 0 under the same camera.
std::vector<UiSystem::DrawItem> UiSystem::DrawOrder() const {
    struct Entry {
        DrawItem item;
        int camDepth, panelDepth, panelIndex, widgetDepth, index;
    };
    std::vector<Entry> entries;
    std::map<const UIPanel*, int> panelIndex;
    int index = 0;
    for (UIRoot* root : UIRoot::All()) {
        root->gameObject()->VisitHierarchy(false, [&](GameObject& g) {
            // The count runs on across roots, so it ranks objects of different roots too. Widgets
            // on one object share it, and the stable sort keeps them in component order.
            ++index;
            if (auto* p = g.GetComponent<UIPanel>(); p && !panelIndex.count(p)) panelIndex[p] = index;
            for (UIWidget* w : g.GetComponents<UIWidget>()) {
                if (!w->enabled()) continue;
                UICamera* cam = UICamera::FindForLayer(g.layer());
                if (!cam) continue;
                UIPanel* p = w->panel();
                if (p && !p->enabled()) continue;
                // A widget without a panel counts as panel depth 0 with index -1: it draws after
                // panels of negative depth and before the panels of depth 0.
                int pi = p && panelIndex.count(p) ? panelIndex[p] : -1;
                entries.push_back({{w, p, cam}, cam->depth, p ? p->depth : 0, pi, w->depth, index});
            }
            return true;
        });
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.camDepth != b.camDepth) return a.camDepth < b.camDepth;
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panelIndex != b.panelIndex) return a.panelIndex < b.panelIndex;
        if (a.widgetDepth != b.widgetDepth) return a.widgetDepth < b.widgetDepth;
        return a.index < b.index;
    });
    std::vector<DrawItem> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.item);
    return out;
}

ClipRect UiSystem::ClipFor(const UIWidget& w, const UICamera& cam) {
    ClipRect clip;
    for (UIPanel* p = w.panel(); p;) {
        if (p->hasClipping()) {
            auto c = p->worldCorners();
            ClipRect r;
            r.enabled = true;
            // The bounds start inside out so that the first corner sets all four. Corners at x 100
            // and 300 end as x0 = 100 and x1 = 300. A rotated panel clips to its upright bounding
            // rectangle.
            r.x0 = r.y0 = 1e30f;
            r.x1 = r.y1 = -1e30f;
            for (auto& v : c) {
                Vector2 s = cam.WorldToScreen(v);
                r.x0 = std::min(r.x0, s.x), r.y0 = std::min(r.y0, s.y);
                r.x1 = std::max(r.x1, s.x), r.y1 = std::max(r.y1, s.y);
            }
            // Nested panels narrow the clip: 0..200 with 100..300 leaves 100..200.
            clip = clip.Intersect(r);
        }
        Transform* up = p->transform()->parent();
        // The search goes on from the parent, since starting at the panel's own object could find
        // the same panel again and never end.
        p = up ? up->gameObject()->GetComponentInParent<UIPanel>(true) : nullptr;
    }
    return clip;
}

void UiSystem::Prepare(UIRoot& root) {
    if (!sink_ || !sink_->Prepares()) return;
    // A set, so an image shared by many widgets is handed to the sink once.
    std::set<const Image*> images;
    root.gameObject()->VisitHierarchy(true, [&](GameObject& g) {
        UICamera* cam = UICamera::FindForLayer(g.layer());
        if (!cam) return true;
        const Transform& t = *g.transform();
        Vector2 o = cam->WorldToScreen(t.TransformPoint({0, 0, 0}));
        Vector2 x = cam->WorldToScreen(t.TransformPoint({1, 0, 0}));
        FillContext ctx;
        // Screen length of one local unit along x, which holds under rotation: an origin at (100,
        // 50) and a unit point at (100, 52) give 2.
        ctx.pixelsPerUnit = glm::length(x - o);
        // A widget scaled to nothing (a page that grows in) gets its size when it grows.
        if (ctx.pixelsPerUnit < 1e-3f) return true;
        for (UIWidget* w : g.GetComponents<UIWidget>()) {
            if (!w->enabled()) continue;
            WidgetGeometry geometry;
            w->OnFill(ctx, geometry);  // bakes a label's glyphs at this size
            if (geometry.image) images.insert(geometry.image);
        }
        return true;
    });
    // Copies wait until every widget is filled, so glyphs baked into a shared image late in the
    // walk are in them too.
    for (const Image* image : images) sink_->Prepare(*image);
}

void UiSystem::BuildDrawList(DrawList& out) const {
    out.Clear();
    for (const DrawItem& item : DrawOrder()) {
        UIWidget& w = *item.widget;
        // Tested before OnFill, so an invisible widget costs no geometry. Prepare has no such
        // test, as it also readies what is still faded out.
        if (w.finalAlpha() <= 0.001f) continue;
        const Transform& t = *w.transform();
        FillContext ctx;
        Vector2 o = item.camera->WorldToScreen(t.TransformPoint({0, 0, 0}));
        Vector2 x = item.camera->WorldToScreen(t.TransformPoint({1, 0, 0}));
        ctx.pixelsPerUnit = glm::length(x - o);
        WidgetGeometry g;
        w.OnFill(ctx, g);
        if (g.vertices.empty()) continue;
        ClipRect clip = ClipFor(w, *item.camera);
        const std::string& name = w.gameObject()->name();
        auto toScreen = [&](const WidgetGeometry::Vertex& v) {
            return DrawVertex{item.camera->WorldToScreen(t.TransformPoint(v.position)), v.uv, v.color};
        };
        if (g.isText) out.BeginText(g.image, clip, g.run, name);
        // Four vertices make a quad, and an incomplete last group is ignored: 10 vertices give
        // quads at 0 and 4. Writing i + 3 on the left avoids the unsigned wrap that size() - 3
        // would have on a short list.
        for (size_t i = 0; i + 3 < g.vertices.size(); i += 4) {
            DrawVertex q[4] = {toScreen(g.vertices[i]), toScreen(g.vertices[i + 1]), toScreen(g.vertices[i + 2]),
                               toScreen(g.vertices[i + 3])};
            if (g.isText)
                out.AddGlyph(q);
            else
                out.AddQuad(g.image, clip, q, name);
        }
    }
}

}  // namespace eng::ui
