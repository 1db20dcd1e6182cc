/*
 * Reads a fixed number of trailing digits from a name.
 */
#include "ui/common/UiNames.h"

#include <cctype>

int UiNames::LastDigits(const std::string& name, int count) {
    if (count <= 0 || name.size() < static_cast<size_t>(count)) return -1;
    int v = 0;
    for (size_t i = name.size() - static_cast<size_t>(count); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        // "Lock12" with count 2 gives 1, then 1 * 10 + 2 = 12.
        v = v * 10 + (name[i] - '0');
    }
    return v;
}
