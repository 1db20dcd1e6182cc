#pragma once
// What a clip does at its end.

namespace eng {

enum class WrapMode {
    Default,       // the animation component's mode, else Once
    Once,          // stops at the end (the last key is shown, then the clip is no longer playing)
    Loop,          // starts again from the beginning
    PingPong,      // runs backward to the beginning, then forward again
    ClampForever,  // holds the last key and stays playing
};

}  // namespace eng
