#pragma once
// One template to load into a scene: where it comes from, the copy's name, the scene
// object it hangs under, and how its meshes are merged.
#include <string>

namespace Qv::Scenes {

class PrefabInfo {
public:
    enum class MergeType {
        None = 0,   // not merged
        All = 1,    // merged with every other All copy of the same load, after the last entry
        Alone = 2,  // merged by itself, at once
    };

    std::string path;
    std::string name;
    std::string parentName;
    MergeType mergeType = MergeType::None;
};

}  // namespace Qv::Scenes
