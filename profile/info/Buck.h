#pragma once
// A diamond pack bought with real money; keys "diamond1" to "diamond6". Stores diamond.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Buck {
public:
    Buck();
    FileUtils* file;
    std::string key;
    float cost = 0;    // dollars
    std::string tips;  // the diamond amount as text
    int diamond = 0;

    void save();
    void load();
};

}  // namespace Corvel::Info
