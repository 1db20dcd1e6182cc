#pragma once
// Components that take their number from their object's name.
#include <string>

class UiNames {
public:
    // The number written by the last `count` characters of name, or -1 when they
    // are not all digits (or the name is shorter).
    static int LastDigits(const std::string& name, int count);
};
