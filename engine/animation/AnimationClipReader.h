#pragma once
// Reads a clip data file (.anim.json):
//
//   {
//     "name": "Day1",                  optional; else the file's name
//     "wrapMode": "once",              once | loop | pingpong | clampforever | default
//     "length": 0.5,                   optional; else the last key's time
//     "curves": [
//       {"path": "", "property": "scale", "interpolation": "smooth",
//        "keys": [[0, 0, 0, 0], [0.3, 1.2, 1.2, 1.2], [0.5, 1, 1, 1]]},
//       {"path": "Arm/Hand", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
//       {"path": "", "component": "UISprite", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}
//     ]
//   }
//
// Properties: position, scale (3 numbers a key), rotation (3 Euler degrees, or a
// quaternion x, y, z, w), euler (3 degrees, interpolated as angles), or with
// "component" the name of one of its float fields (1 number). Interpolation:
// linear (default), smooth or step. Keys come in rising time order, from 0 on.
// Anything else (an unknown key, a bad value) is a DataError naming the file,
// the key and the value.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/TypeRegistry.h"
#include "engine/animation/AnimationClip.h"

namespace eng {

class AnimationClipReader {
public:
    static std::shared_ptr<AnimationClip> ReadFile(const std::filesystem::path& file);
    // `file` names the source in messages.
    static std::shared_ptr<AnimationClip> Read(const Json& root, const std::string& file);

    static WrapMode ParseWrapMode(const std::string& text, bool& ok);
};

}  // namespace eng
