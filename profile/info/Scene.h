#pragma once
// A scene of ten levels; keys "scene_1" to "scene_4". Stores have and complete.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Scene {
public:
    Scene();
    FileUtils* file;
    std::string key;
    int have = 0;          // 1 when open
    int star = 0;          // star total at which the scene opens by itself
    int cost_diamond = 0;
    int num = 0;           // 1 to 4
    int complete = 0;      // bit (level - 1) set at a level's first win; 1023 = all ten

    void save();
    void load();
};

}  // namespace Corvel::Info
