#pragma once
// Load and save of one stored record field under key + field name. A stored text
// that is not a whole number counts as absent (FileUtils logs it), so the field
// keeps its built-in value.
#include <string>
#include <string_view>

#include "persistence/FileUtils.h"

namespace Corvel::Info {

class RecordFields {
public:
    static void loadInt(const FileUtils& file, const std::string& key, std::string_view field, int& value) {
        if (auto v = file.TryReadInt(key + std::string(field))) value = *v;
    }
    static void loadText(const FileUtils& file, const std::string& key, std::string_view field, std::string& value) {
        if (auto v = file.ReadFile(key + std::string(field))) value = *v;
    }
    template <typename T>
    static void save(const FileUtils& file, const std::string& key, std::string_view field, const T& value) {
        file.WriteFile(key + std::string(field), value);
    }
};

}  // namespace Corvel::Info
