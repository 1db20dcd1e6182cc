/*
 * Draws the component's text line by line after the frame's updates, using a font shared by its
 * instances. Without a render module, text or font, LateUpdate returns before drawing.
 */
#include "framework/devs/DevText.h"

#include <memory>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"

namespace Qv::Devs {
namespace {

std::shared_ptr<eng::Font> font() {
    // The weak pointer reuses a font while something else holds it, without keeping it loaded.
    static std::weak_ptr<eng::Font> cached;
    static bool reported = false;
    if (auto f = cached.lock()) return f;
    auto f = eng::Resources::Load<eng::Font>("Fonts/DejaVuSans");
    if (!f && !reported) {
        reported = true;
        eng::Log::warn("Dev", "no font Resources/Fonts/DejaVuSans.ttf: the on-screen log text is not drawn");
    }
    cached = f;
    return f;
}

}  // namespace

ENG_REGISTER(DevText) {
    ENG_FIELD(text);
    ENG_FIELD(pixelHeight);
}

void DevText::LateUpdate() {
    eng::RenderModule* render = eng::RenderModule::current();
    if (!render || text.empty()) return;
    auto f = font();
    if (!f) return;
    // y falls with each line: at height 600 and pixelHeight 20 the lines start at 576, then 552.
    float y = static_cast<float>(eng::Screen::height()) - pixelHeight * 1.2f;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line); y -= pixelHeight * 1.2f) render->sprites().DrawText(*f, line, 8, y, pixelHeight);
}

}  // namespace Qv::Devs
