#pragma once
// One day of the seven-day daily reward; keys "date_award_1" to "date_award_7".
// Nothing of it is stored.
#include <string>

class FileUtils;

namespace Corvel::Info {

class DateAward {
public:
    DateAward();
    FileUtils* file;
    std::string key;
    int cash = 0;
    std::string tips;

    void save() {}
    void load() {}
};

}  // namespace Corvel::Info
