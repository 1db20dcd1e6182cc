#pragma once
// The draggable camera with one change: it settles into its bounds once when it
// starts, on its first unpressed frame, even without momentum (a camera placed
// outside the widgets comes back without being touched). Everything else is the
// draggable camera's. Driven by UIDragCamera2.
#include "engine/ui/UIDraggableCamera.h"

namespace eng::ui {

class UIDraggableCamera2 : public UIDraggableCamera {
    ENG_OBJECT(UIDraggableCamera2, UIDraggableCamera)

    bool start = true;  // cleared after the first unpressed frame

    void Update() override;
};

}  // namespace eng::ui
