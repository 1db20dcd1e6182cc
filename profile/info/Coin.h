#pragma once
// A coin pack bought with diamonds; keys "coin1" to "coin6". Stores coin.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Coin {
public:
    Coin();
    FileUtils* file;
    std::string key;
    int cost_diamond = 0;
    std::string tips;  // the coin amount as text
    int coin = 0;

    void save();
    void load();
};

}  // namespace Corvel::Info
