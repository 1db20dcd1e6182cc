#pragma once
// A cloth of one character; keys "cloth_" + character + "_" + cloth. Stores have.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Clothes {
public:
    Clothes();
    FileUtils* file;
    std::string key;
    std::string item_name;
    std::string char_id;  // "1" to "4"; nothing reads it
    int item_coin = 0;
    int item_diamond = 0;
    std::string tips;     // empty for every cloth
    int have = 0;

    void save();
    void load();
};

}  // namespace Corvel::Info
