#pragma once
// A leaderboard row; keys "rank1" to "rank10". Stores time, name, meter and num.
#include <string>

class FileUtils;

namespace Corvel::Info {

class MyRank {
public:
    MyRank();
    FileUtils* file;
    std::string key;
    int time = 0;
    std::string name;
    int meter = 0;
    int num = 0;

    void save();
    void load();
};

}  // namespace Corvel::Info
