#pragma once
// A level; keys "level_" + scene + "_" + level. Stores have, best_time, star, score
// and complete, in that order.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Level {
public:
    Level();
    FileUtils* file;
    std::string key;
    int have = 0;          // 1 when open for play
    int target_time = 0;   // whole seconds
    int default_time = 0;  // nothing reads it
    int best_time = 0;     // whole seconds; 0 until the first win
    int star = 0;          // best stars, 0 to 3
    int score = 0;         // never set
    int complete = 0;      // 1 once won
    int cost = 0;          // diamonds to open

    void save();
    void load();
};

}  // namespace Corvel::Info
