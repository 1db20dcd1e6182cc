#pragma once
// A booster; keys "item01" to "item04". Only count is stored.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Item {
public:
    Item();
    FileUtils* file;
    std::string key;
    std::string item_name;
    int item_coin = 0;
    int item_diamond = 0;
    std::string tips;
    float speed = 0;  // added to the running speed while active
    float jump = 0;   // added to the jump height while active
    float time = 0;   // seconds active
    int count = 0;    // boosters owned
    std::string icon;

    void save();
    void load();
};

}  // namespace Corvel::Info
