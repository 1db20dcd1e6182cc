// Dev's on-screen text and debug lines.
#include <stdexcept>

#include "framework/Dev.h"
#include "framework/components/ComponentHelper.h"
#include "framework/devs/DevDrawing.h"
#include "framework/gameobjects/GameObjectHelper.h"

namespace {

// The text component last used; found again once its object is gone.
eng::Ref<eng::Component> g_text;

}  // namespace

void Dev::LogGUI(std::string_view message) {
    try {
        const auto& binding = Qv::Devs::DevDrawing::screenText();
        eng::Component* text = g_text.get();
        if (!text || !text->type().IsA(*binding.type)) {
            eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew(DEV);
            text = Qv::Components::ComponentHelper::Get(holder, *binding.type);
            if (!text) throw std::runtime_error(std::string("Dev.LogGUI: no on-screen text on ") + DEV);
            g_text = text;
        }
        binding.setText(*text, std::string(message));
    } catch (const std::exception& e) {
        Log::E(e);
    }
}

void Dev::LogGUI(const char* message) {
    if (!message) {
        Log::E("Dev.LogGUI: the message is null");
        return;
    }
    LogGUI(std::string_view(message));
}

void Dev::DrawLine(const eng::Vector3& start, const eng::Vector3& end) { DrawLine(start, end, eng::Color{}); }

void Dev::DrawLine(const eng::Vector3& start, const eng::Vector3& end, const eng::Color& color) {
    if (const auto& sink = Qv::Devs::DevDrawing::lineSink()) sink(start, end, color);
}

void Dev::DrawRay(const eng::Vector3& start, const eng::Vector3& direction, const eng::Color& color) {
    DrawLine(start, start + direction, color);
}
