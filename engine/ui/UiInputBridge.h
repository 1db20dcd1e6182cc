#pragma once
// Feeds the toolkit from the input module: each frame's touches (the mouse comes
// in as a touch there) become pointer events, and a mouse that moves with no
// touch down becomes hover. Touch and screen positions share their origin at the
// bottom-left corner.
#include <map>

#include "engine/ui/PointerEvent.h"

namespace eng::ui {

class UiInputBridge : public PointerSource {
public:
    void Poll(std::vector<PointerEvent>& out) override;
    // Installs a bridge on the current engine's toolkit when it has an input module.
    static void InstallIfInput();

private:
    std::map<int, Vector2> down_;  // finger id -> last position sent
    Vector2 lastMouse_{-1, -1};
};

}  // namespace eng::ui
