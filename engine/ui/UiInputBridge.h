#pragma once
// Feeds the toolkit from the input module: each frame's touches (the mouse comes
// in as a touch there) become pointer events, and a mouse that moves with no
// touch down becomes hover. Touch and screen positions share their origin at the
// bottom-left corner.
//
// It also stands behind the toolkit's on-screen keyboard: while one is open, the
// engine's keyboard is open with it, so what is typed on the real keyboard lands in
// it (Backspace deletes, Return finishes, the back key cancels and goes no further).
#include <map>
#include <memory>

#include "engine/ui/PointerEvent.h"

namespace eng {
class TouchScreenKeyboard;
}

namespace eng::ui {

class OnScreenKeyboard;

class UiInputBridge : public PointerSource {
public:
    void Poll(std::vector<PointerEvent>& out) override;
    // Installs a bridge on the current engine's toolkit when it has an input module.
    static void InstallIfInput();

private:
    void SyncKeyboard();

    std::map<int, Vector2> down_;  // finger id -> last position sent
    Vector2 lastMouse_{-1, -1};
    std::weak_ptr<OnScreenKeyboard> toolkitKeyboard_;
    std::shared_ptr<TouchScreenKeyboard> engineKeyboard_;
    std::string synced_;  // the text both held at the last sync
};

}  // namespace eng::ui
