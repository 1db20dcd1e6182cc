#pragma once
// A playable character; keys "char_1" to "char_4". Stores have.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Character {
public:
    Character();
    FileUtils* file;
    std::string key;
    std::string name;
    int have = 0;
    float jump = 0;
    float speed = 0;
    int life = 0;
    int char_coin = 0;
    int char_diamond = 0;

    void save();
    void load();
};

}  // namespace Corvel::Info
