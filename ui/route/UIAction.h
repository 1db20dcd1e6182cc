#pragma once
// The built-in action of a clickable widget, carried out by the click router when
// no page listener handles the click. Stored as a 32-bit integer in scene data.
#include <cstdint>

namespace Qv::UI {

enum class UIAction : int32_t {
    Custom = 0,     // none; only the page listeners act
    ShowPanel = 1,  // show the panel named by actionValue, hide the other panels
    HidePanel = 2,
    ShowPopup = 3,
    HidePopup = 4,
    OpenScene = 5,  // load the scene named by actionValue asynchronously
};

}  // namespace Qv::UI
