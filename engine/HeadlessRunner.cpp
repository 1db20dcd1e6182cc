/*
 * Drives a headless engine with the standard modules for scripted runs. Input is queued on the
 * script first, and a step of the engine then takes it in.
 */
#include "engine/HeadlessRunner.h"

#include <sstream>

#include "engine/Scene.h"
#include "engine/StandardModules.h"
#include "engine/input/InputModule.h"
#include "engine/Time.h"

namespace eng {

HeadlessRunner::HeadlessRunner(EngineConfig config) {
    // Overrides whatever the caller passed.
    config.headless = true;
    engine_ = std::make_unique<Engine>(config);
    InstallStandardModules(*engine_);
}

ScriptedInput& HeadlessRunner::input() { return engine_->GetModule<InputModule>()->script(); }

void HeadlessRunner::Tap(Vector2 pixel, int finger) {
    input().TouchDown(finger, pixel);
    // The touch needs a frame of its own before the release is queued.
    engine_->Step(1);
    input().TouchUp(finger, pixel);
    engine_->Step(1);
}

bool HeadlessRunner::LoadScene(const std::string& name) {
    engine_->LoadScene(name);
    // A requested load happens at the end of a frame, so one step carries it out.
    engine_->Step(1);
    return engine_->activeScene()->name() == name;
}

// Counts cover all loaded scenes, while the name is the active scene's.
std::string HeadlessRunner::Summary() const {
    size_t objects = 0, components = 0;
    for (Scene* s : engine_->loadedScenes()) {
        objects += s->objectCount();
        for (auto& g : s->objects()) components += g->components().size();
    }
    std::ostringstream out;
    out << "scene \"" << engine_->activeScene()->name() << "\": " << Time::frameCount() << " frames, "
        << Time::time() << " s of game time, " << objects << " objects, " << components << " components";
    return out.str();
}

}  // namespace eng
