// Dev's on-screen text and debug lines.
#include <stdexcept>

#include "engine/render/DebugDraw.h"
#include "framework/Dev.h"
#include "framework/components/ComponentHelper.h"
#include "framework/devs/DevText.h"
#include "framework/gameobjects/GameObjectHelper.h"

namespace {

// The text component last used; found again once its object is gone.
eng::Ref<Qv::Devs::DevText> g_text;

}  // namespace

void Dev::LogGUI(std::string_view message) {
    try {
        // The reference gives null once its object is gone, as after a scene change, and the
        // lookup below then runs again.
        Qv::Devs::DevText* text = g_text.get();
        if (!text) {
            eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew(DEV);
            text = Qv::Components::ComponentHelper::Get<Qv::Devs::DevText>(holder);
            // Thrown only as far as the catch below, which logs it, so the caller sees no
            // exception.
            if (!text) throw std::runtime_error(std::string("Dev.LogGUI: no on-screen text on ") + DEV);
            g_text = text;
        }
        // Replaces the text shown before; messages do not add up.
        text->text = std::string(message);
    } catch (const std::exception& e) {
        Log::E(e);
    }
}

void Dev::LogGUI(const char* message) {
    // Stopped here because a string_view cannot be built from null.
    if (!message) {
        Log::E("Dev.LogGUI: the message is null");
        return;
    }
    LogGUI(std::string_view(message));
}

void Dev::DrawLine(const eng::Vector3& start, const eng::Vector3& end) { DrawLine(start, end, eng::Color{}); }

void Dev::DrawLine(const eng::Vector3& start, const eng::Vector3& end, const eng::Color& color) {
    eng::DebugDraw::DrawLine(start, end, color);
}

void Dev::DrawRay(const eng::Vector3& start, const eng::Vector3& direction, const eng::Color& color) {
    // The direction is an offset, not an end point: from (1, 0, 0) along (0, 2, 0) the line ends
    // at (1, 2, 0).
    DrawLine(start, start + direction, color);
}
