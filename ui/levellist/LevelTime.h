#pragma once
// A best time in whole seconds as the level tiles show it: "mm:ss", a level
// never finished reading 00:00.
#include <string>

class LevelTime {
public:
    static std::string Format(int seconds);
    // "scene-level", as 2-7.
    static std::string Caption(int scene, int lv) { return std::to_string(scene) + "-" + std::to_string(lv); }
};
