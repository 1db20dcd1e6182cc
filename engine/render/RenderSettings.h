/*
 * Keeps one ambient colour for the whole program, which RenderModule copies into each camera pass.
 */
#pragma once
// Scene-wide drawing settings.
#include "engine/Math.h"

namespace eng {

class RenderSettings {
public:
    static Color ambientLight() { return ambient_; }
    static void setAmbientLight(const Color& c) { ambient_ = c; }

private:
    inline static Color ambient_{0.35f, 0.35f, 0.4f, 1.0f};
};

}  // namespace eng
