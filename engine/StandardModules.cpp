/*
 * Fills an engine with its standard modules: rendering first, then input, whose event pump is tied
 * to the screen size, the quit request and the render backend, then the others, with the UI system
 * last. The modules added here directly are left out when the engine already has one, so a caller
 * can put in its own beforehand.
 */
#include "engine/StandardModules.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/gui/GuiModule.h"
#include "engine/host/HostMessageModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/PrefFlushModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void InstallStandardModules(Engine& engine) {
    // The window first: a windowed engine that cannot get one stops here (throws).
    if (!engine.GetModule<RenderModule>()) {
        const auto& c = engine.config();
        engine.AddModule(RenderModule::Create(
            {.headless = c.headless, .headlessWidth = c.screenWidth, .headlessHeight = c.screenHeight}));
    }
    InputModule::Install(engine);
    // Without a pump there are no window events to pass on, so no hooks are set.
    if (InputModule* input = engine.GetModule<InputModule>(); input && input->pump()) {
        // The raw hook captures this plain pointer, so the render module must outlive the hooks.
        RenderModule* render = engine.GetModule<RenderModule>();
        input->pump()->setHooks({.resized = [](int w, int h) { Screen::setSize(w, h); },
                                 .quit = [] { Engine::Current().RequestQuit(); },
                                 .raw = [render](const SDL_Event& e) { render->backend().windowEvent(e); }});
    }
    if (!engine.GetModule<HostMessageModule>()) engine.AddModule(std::make_unique<HostMessageModule>());
    PhysicsModule::Install(engine);
    AnimationModule::Install(engine);
    AudioModule::Install(engine);
    GuiModule::Install(engine);
    if (!engine.GetModule<PrefFlushModule>()) engine.AddModule(std::make_unique<PrefFlushModule>());
    ui::UiSystem::Ensure();  // after render and input: it connects to both
}

}  // namespace eng
