#pragma once
// The window of a screenshot tool: 1280x720 unless "--size WxH" names another, so
// that the screens can be looked at in any window shape.
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/render/RenderModule.h"

namespace shots {

struct WindowSize {
    int width = 1280;
    int height = 720;
};

// Reads "WxH" (both at least 1); false for anything else.
inline bool ParseSize(const std::string& text, WindowSize& size) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 1 || h < 1) return false;
    size = {w, h};
    return true;
}

// Opens the window, before the standard modules would open their default one.
inline void OpenWindow(eng::Engine& engine, WindowSize size) {
    engine.AddModule(
        eng::RenderModule::Create({.headless = false, .window = {.width = size.width, .height = size.height}}));
}

}  // namespace shots
