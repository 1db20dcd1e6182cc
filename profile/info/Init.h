#pragma once
// The built-in catalogue: 134 records of eleven kinds in one table from key to
// record. Each record gets its built-in values and then loads the player's stored
// fields over them, so the table holds the current state of every entry.
#include <string>
#include <unordered_map>
#include <variant>

#include "profile/info/Achievement.h"
#include "profile/info/Buck.h"
#include "profile/info/Character.h"
#include "profile/info/Clothes.h"
#include "profile/info/Coin.h"
#include "profile/info/DateAward.h"
#include "profile/info/Item.h"
#include "profile/info/Level.h"
#include "profile/info/MyRank.h"
#include "profile/info/Scene.h"
#include "profile/info/Tips.h"

namespace Corvel::Info {

using Record = std::variant<Item, Clothes, Character, Scene, Level, Coin, Buck, MyRank, DateAward, Achievement, Tips>;

class Init {
public:
    Init();
    // Nodes of an unordered_map stay put, so references to records stay valid.
    std::unordered_map<std::string, Record> hash;

    // The record under key when it is of kind T, else null.
    template <typename T>
    T* find(const std::string& key) {
        auto it = hash.find(key);
        return it == hash.end() ? nullptr : std::get_if<T>(&it->second);
    }

private:
    template <typename T>
    T& add(T record, bool load = true);
};

}  // namespace Corvel::Info
