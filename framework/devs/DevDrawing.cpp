/*
 * Holds the current text binding and line sink in one shared state, which the setters replace and
 * the getters return by reference.
 */
#include "framework/devs/DevDrawing.h"

#include "framework/devs/DevText.h"

namespace Qv::Devs {
namespace {

DevDrawing::ScreenText defaultText() {
    // The cast relies on setText being given only components of the type named beside it.
    return {&DevText::StaticType(), [](eng::Component& c, const std::string& text) { static_cast<DevText&>(c).text = text; }};
}

struct State {
    DevDrawing::ScreenText text = defaultText();
    DevDrawing::LineSink lines;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void DevDrawing::SetScreenText(ScreenText binding) {
    // A binding with just one of its two parts counts as empty.
    state().text = binding.type && binding.setText ? std::move(binding) : defaultText();
}

const DevDrawing::ScreenText& DevDrawing::screenText() { return state().text; }

void DevDrawing::SetLineSink(LineSink sink) { state().lines = std::move(sink); }

const DevDrawing::LineSink& DevDrawing::lineSink() { return state().lines; }

}  // namespace Qv::Devs
