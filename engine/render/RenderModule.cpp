/*
 * Turns the live renderers and cameras into one CameraPass per camera and hands these to the
 * backend, then the sprites, inside one beginFrame/endFrame pair. Render takes its lists of
 * renderers and cameras once. Since component callbacks run in the middle of the frame and may
 * destroy or disable things, later steps check each object again before using it. The frame
 * counter in stats_ also drives screenshots: a request stores the frame number it is due at, and
 * Render saves the picture after that frame has ended.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RimJoints.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

// Needs this frame's world bounds, so prepareFrame must have run on the renderer first. The cheap
// layer test comes before the frustum test.
bool seenBy(const Renderer& r, const RenderView& v) {
    return v.camera->seesLayer(r.gameObject()->layer()) && v.frustum.intersects(r.worldBounds());
}

// True for items whose shader draws rims on box-mapped surfaces and whose edge width is above
// zero. A material that gets this far must have a shader, as it is dereferenced without a test.
bool rimmed(const DrawItem& item) {
    return item.mesh && item.material && !item.mesh->planeUv() && item.material->shader()->desc().boxMapped &&
           item.material->getFloat("_EdgeWidth") > 0.0f;
}

// Compares exactly and in order, so the smallest move or a changed order counts as different.
// closedSides is left out because it is the result being kept, not part of the question.
bool samePlaces(const std::vector<RimBox>& a, const std::vector<RimBox>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].model != b[i].model || a[i].box.center != b[i].box.center || a[i].box.extents != b[i].box.extents)
            return false;
    return true;
}

// Rims stop where rimmed pieces join side by side. Most frames see the same pieces
// in the same places as the frame before, so the last answer is kept. Merged pieces
// have their sides in their vertices; they only close the sides of the others.
void closeRimJoints(std::vector<DrawItem>& items, std::vector<RimBox>& last) {
    // which[k] is the index of the item that boxes[k] came from. This holds for the first
    // which.size() boxes only.
    std::vector<size_t> which;
    std::vector<RimBox> boxes;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!rimmed(items[i])) continue;
        which.push_back(i);
        boxes.push_back({items[i].model, items[i].mesh->bounds()});
    }
    if (which.empty()) return;
    // Merged boxes go after the items' own boxes so that the pairing with which stays intact.
    // item.model is applied to place each box where its item is drawn.
    for (const DrawItem& item : items)
        if (item.rimBoxes)
            for (const RimBox& b : *item.rimBoxes) boxes.push_back({item.model * b.model, b.box});
    // A lone box has no neighbour to join, so its item keeps the closedSides it came with.
    if (boxes.size() < 2) return;
    if (samePlaces(boxes, last)) {
        // Copying the kept list brings its closedSides along, which is what the last loop reads.
        boxes = last;
    } else {
        CloseRimJoints(boxes, kRimJointTolerance, which.size());
        last = boxes;
    }
    for (size_t k = 0; k < which.size(); ++k) items[which[k]].closedSides = boxes[k].closedSides;
}

// Makes one flat quad per debug line, turned towards this view's camera, so the mesh suits that
// camera only. With no lines the mesh is left as it was.
void buildDebugLines(const RenderView& view, Mesh& mesh) {
    const auto& lines = DebugDraw::lines();
    if (lines.empty()) return;
    std::vector<glm::vec3> v;
    std::vector<Color> c;
    std::vector<uint32_t> idx;
    for (const auto& l : lines) {
        glm::vec3 along = l.end - l.start;
        glm::vec3 mid = (l.start + l.end) * 0.5f;
        // The cross product is at right angles to both the line and the direction to the eye, so
        // the quad shows its full width. Orthographic view rays are parallel, so one fixed
        // direction serves all lines there.
        glm::vec3 side = glm::cross(along, view.orthographic ? -view.forward : view.position - mid);
        float len = glm::length(side);
        // A line of no length, or one that points straight at the eye, has no sideways direction,
        // and the division by len below would break down.
        if (len < 1e-7f) continue;
        // About two pixels wide at 720 lines, whatever the distance.
        float dist = view.orthographic ? 1.0f : std::max(glm::length(view.position - mid), 0.01f);
        // Dividing by len makes side a unit vector before it is scaled. At distance 10 each edge
        // moves 0.03 units from the line, a width of 0.06; at distance 20 the width is 0.12.
        side *= 0.003f * dist / len;
        // Taken before the corners are added, so the indices point at this quad. The second quad
        // has base 4 and triangles 4, 5, 6 and 4, 6, 7. Skipped lines leave no gap.
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {l.start - side, l.start + side, l.end + side, l.end - side});
        c.insert(c.end(), {l.color, l.color, l.color, l.color});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.setVertices(std::move(v));
    mesh.setColors(std::move(c));
    mesh.setTriangles(std::move(idx));
}

}  // namespace

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<RenderModule> RenderModule::Create(const RenderConfig& config) {
    if (config.headless)
        return std::make_unique<RenderModule>(
            std::make_unique<HeadlessBackend>(config.headlessWidth, config.headlessHeight));
    GlBackendDesc d;
    d.window = config.window;
    return std::make_unique<RenderModule>(std::make_unique<GlBackend>(d));
}

RenderModule* RenderModule::current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<RenderModule>() : nullptr;
}

void RenderModule::Render() {
    FrameInfo frame = backend_->beginFrame();
    // A backend without pixels leaves Screen at the size it already had.
    if (backend_->drawsPixels()) Screen::setSize(frame.width, frame.height);
    // Zeroes the per-frame counts and carries on the frame number, which includes the current
    // frame: the first Render sees 1.
    stats_ = RenderStats{.frames = stats_.frames + 1};

    std::vector<Renderer*> renderers = Renderer::active();
    // Raw pointers serve until the visibility callbacks run. After that the list is walked through
    // these refs, which can tell when a renderer has been destroyed.
    std::vector<Ref<Renderer>> refs(renderers.begin(), renderers.end());
    for (Renderer* r : renderers) Engine::Guard(r, "prepareFrame", [r] { r->prepareFrame(); });

    std::vector<Camera*> cameras = Camera::allCameras();
    // views[i] belongs to cameras[i]. Keep the two lists parallel: a camera that drops out later
    // is skipped, not removed.
    std::vector<RenderView> views;
    for (size_t i = 0; i < cameras.size(); ++i) views.push_back(cameras[i]->makeView(static_cast<int>(i)));

    // Visibility first, callbacks after, so that a callback that makes or destroys
    // objects never changes the lists being walked.
    std::vector<std::pair<Ref<Renderer>, bool>> changes;
    // One camera is enough to make a renderer visible. Only a difference from the stored flag is
    // queued, so the callbacks fire on changes and not on each frame.
    for (Renderer* r : renderers) {
        bool seen = std::any_of(views.begin(), views.end(), [&](const RenderView& v) { return seenBy(*r, v); });
        if (seen) ++stats_.visibleRenderers;
        if (seen != r->isVisible()) changes.emplace_back(r, seen);
    }
    // Disabled renderers are not in the active list, so the loop above cannot report them as gone.
    // One that has been enabled again is left to that loop.
    for (auto& ref : Renderer::takeHidden())
        if (Renderer* r = ref.get(); r && r->isVisible() && !r->isActiveAndEnabled()) changes.emplace_back(r, false);
    for (auto& [ref, seen] : changes) {
        Renderer* r = ref.get();
        // An earlier callback may have destroyed this renderer or already brought its flag up to
        // date.
        if (!r || r->isVisible() == seen) continue;
        // Set before the callbacks, so that a component asking isVisible() in one gets the new
        // state.
        r->setVisibleFlag(seen);
        GameObject* g = r->gameObject();
        if (!g) continue;
        bool nowSeen = seen;
        g->ForEachCallbackTarget(seen ? "OnBecameVisible" : "OnBecameInvisible", [nowSeen](Component& c) {
            if (nowSeen)
                c.OnBecameVisible();
            else
                c.OnBecameInvisible();
        });
    }

    // Looked up after the callbacks, so a light or atmosphere they switched is the one used.
    Light* light = Light::main();
    const Atmosphere* air = Atmosphere::current();
    // Draw items hold a raw pointer to this material, so it must outlive the pass. As a local
    // static it is made on the first Render, when the shader is first needed.
    static const Material lineMaterial(Shader::find(ShaderLibrary::kLines));
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* cam = cameras[i];
        // A callback may have destroyed or disabled the camera since its view was made.
        if (!IsAlive(cam) || !cam->isActiveAndEnabled()) continue;
        const RenderView& view = views[i];
        CameraPass pass;
        Rect px = cam->pixelRect();
        // floor and not a bare cast, because a viewport may start outside the target: -10.5 must
        // become -11, while a cast would give -10.
        pass.x = static_cast<int>(std::floor(px.x));
        pass.y = static_cast<int>(std::floor(px.y));
        pass.width = static_cast<int>(std::ceil(px.width));
        pass.height = static_cast<int>(std::ceil(px.height));
        // Skybox clears to the background colour as well, since the pass has no sky when there is
        // no Atmosphere or the camera is orthographic.
        pass.clearColor =
            cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox;
        pass.clearDepth = cam->clearFlags != CameraClearFlags::Nothing;
        pass.background = cam->backgroundColor;
        pass.view = view.view;
        pass.projection = view.projection;
        pass.ambient = RenderSettings::ambientLight();
        if (light && IsAlive(light)) {
            pass.light.enabled = true;
            pass.light.direction = light->transform()->forward();
            pass.light.color = light->color;
            pass.light.intensity = light->intensity;
        }
        // The sky is coloured by the height of the view ray. Orthographic rays are all parallel,
        // so it would be one flat colour.
        if (air && !cam->orthographic) {
            pass.sky = {.enabled = cam->clearFlags == CameraClearFlags::Skybox,
                        .zenith = air->zenith,
                        .horizon = air->horizon,
                        .ground = air->ground,
                        .horizonHeight = air->horizonHeight};
            pass.fog = {.enabled = air->fog, .color = air->fogColor, .start = air->fogStart, .end = air->fogEnd};
        }
        if (auto* blur = cam->gameObject()->GetComponent<BlurEffect>(); blur && blur->isActiveAndEnabled())
            pass.blur = {std::max(blur->iterations, 0), blur->blurSpread};
        // Culled again for this camera, since the first test only told whether some camera sees
        // the renderer.
        for (auto& ref : refs) {
            Renderer* r = ref.get();
            if (!r || r->destroyPending() || !r->isActiveAndEnabled() || !seenBy(*r, view)) continue;
            Engine::Guard(r, "collect", [&] { r->collect(view, pass.items); });
        }
        if (!DebugDraw::lines().empty()) {
            // Meshes are made when a camera first needs one and then reused, one for each camera
            // index.
            if (lineMeshes_.size() <= i) lineMeshes_.resize(i + 1);
            if (!lineMeshes_[i]) lineMeshes_[i] = std::make_shared<Mesh>("debug lines");
            buildDebugLines(view, *lineMeshes_[i]);
            pass.items.push_back({lineMeshes_[i], 0, &lineMaterial, Matrix4(1.0f), 0.0f});
        }
        // Only a backend that draws reads the closed sides; headless frames skip the work.
        if (backend_->drawsPixels()) closeRimJoints(pass.items, rimJoints_);
        // Sorted after the debug lines are added, so that they take their place in the draw order
        // too.
        SortDrawItems(pass.items);
        stats_.drawItems += static_cast<int>(pass.items.size());
        ++stats_.cameras;
        backend_->drawCamera(pass);
    }
    // Textures are uploaded before the quads that may use them. The batch is then emptied, so
    // sprites must be added again for each frame.
    backend_->preloadTextures(sprites_.preloads());
    backend_->drawSprites(sprites_.quads());
    sprites_.Clear();
    bool shotDue = screenshotAt_ > 0 && stats_.frames >= screenshotAt_;
    // Must come before endFrame, as a window's picture is lost in the swap. The file is written
    // only after the frame has ended.
    if (shotDue) backend_->captureFrame();
    backend_->endFrame();
    DebugDraw::EndFrame(Time::time());

    if (shotDue) {
        // Cleared before saving, so a failed save is not tried again on each later frame.
        screenshotAt_ = 0;
        SaveScreenshot(screenshotFile_);
    }
}

// Holds a single request: a second call before the first is due replaces its file and frame.
void RenderModule::RequestScreenshot(std::string file, int afterFrames) {
    if (!backend_->drawsPixels()) {
        Log::warn("render", "screenshot " + file + ": the " + backend_->name() + " backend draws no pixels");
        return;
    }
    screenshotFile_ = std::move(file);
    // With 10 frames done, afterFrames 0 gives 11, which the next Render reaches; 5 gives 16.
    // Negative values count as 0. The result is at least 1, as 0 means no request.
    screenshotAt_ = stats_.frames + static_cast<uint64_t>(std::max(afterFrames, 0)) + 1;
}

bool RenderModule::SaveScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend_->readPixels(rgba, w, h) || w <= 0 || h <= 0) {
        Log::warn("render", "screenshot " + file + ": no frame to read");
        return false;
    }
    Texture2D shot(w, h, TextureFormat::RGBA32, false);
    // Widened before multiplying, so the product is not limited to int. The copy below relies on
    // rgba holding four bytes for each of these pixels.
    std::vector<Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(px.data(), rgba.data(), rgba.size());
    // Blending can leave any alpha in the frame, and the picture should be opaque.
    for (auto& p : px) p.a = 255;
    shot.setPixels32(px);
    auto png = shot.encodeToPng();
    // Written beside the target and renamed over it: never a half-written file.
    std::filesystem::path target(file);
    // The suffix is added to the full name, as in shot.png.tmp, which keeps both files in one
    // directory.
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is flushed and no
        // longer held open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            Log::error("render", "screenshot " + file + ": cannot write");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        Log::error("render", "screenshot " + file + ": " + ec.message());
        // Reuses ec, so the rename's message has to be logged first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    Log::info("render", "screenshot " + file + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace eng
