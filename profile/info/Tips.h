#pragma once
// A tip text; keys "Tip_1" to "Tip_14". Nothing of it is stored.
#include <string>

class FileUtils;

namespace Corvel::Info {

class Tips {
public:
    Tips();
    FileUtils* file;
    std::string key;
    std::string text;

    void save() {}
    void load() {}
};

}  // namespace Corvel::Info
