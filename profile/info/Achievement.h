#pragma once
// An achievement; keys "achievement01" to "achievement27". Stores have and complete.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Achievement {
public:
    Achievement();
    FileUtils* file;
    std::string key;
    std::string name;
    std::string description;
    int reward = 0;    // diamonds when the reward is claimed
    int have = 0;      // 1 once the reward has been claimed
    int complete = 0;  // 1 once reached
    std::string icon;
    int num = 0;       // progress, as refresh last computed it
    int target_num = 0;

    void save();
    void load();
    // Recomputes num and, when the target is met, complete, from the counters.
    // Changes the record in memory only.
    void refresh();
};

}  // namespace Corvel::Info
