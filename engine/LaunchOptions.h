#pragma once
// The options the game was started with (--tier, --seed ...), readable by game code
// that must honour them (the device tier, for one).
#include <map>
#include <optional>
#include <string>

namespace eng {

class LaunchOptions {
public:
    static void Set(const std::string& key, const std::string& value) { values()[key] = value; }
    static void Clear() { values().clear(); }
    static std::optional<std::string> Get(const std::string& key) {
        auto it = values().find(key);
        if (it == values().end()) return std::nullopt;
        return it->second;
    }

private:
    static std::map<std::string, std::string>& values() {
        static std::map<std::string, std::string> v;
        return v;
    }
};

}  // namespace eng
