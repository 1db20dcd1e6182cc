#pragma once
// Makes a GL backend drawing into a hidden window's off-screen target. Without a
// display (the plain test run) the GL tests skip; under the Xvfb run, which sets
// TD_REQUIRE_GL, a missing context is a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/gl/GlBackend.h"

namespace rendertest {

inline std::unique_ptr<eng::GlBackend> makeGl(int width, int height, std::string& why) {
    eng::GlBackendDesc d;
    d.window.hidden = true;
    d.window.vsync = false;
    d.window.width = width;
    d.window.height = height;
    d.targetWidth = width;
    d.targetHeight = height;
    d.present = false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "dummy")) {
        why = "no display";
        return nullptr;
    }
    try {
        return std::make_unique<eng::GlBackend>(d);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

inline bool glRequired() { return std::getenv("TD_REQUIRE_GL") != nullptr; }

// Pixel (x, y) from the bottom-left of an RGBA buffer.
struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::array<int, 4> at(int x, int y) const {
        size_t o = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]};
    }
};

}  // namespace rendertest

#define RENDERTEST_GL_OR_SKIP(var, w, h)                                   \
    std::string why_##var;                                                 \
    auto var = rendertest::makeGl(w, h, why_##var);                        \
    if (!var) {                                                            \
        if (rendertest::glRequired()) FAIL() << "no GL: " << why_##var;    \
        GTEST_SKIP() << "no GL context here: " << why_##var;               \
    }
