#pragma once
// An ordered key-to-value table kept as two parallel lists, so a data file can store
// and edit it: {"keys": [...], "values": [...]}. Entry i of keys belongs to entry i of
// values. Keys are unique when added through Add; a stored table may hold anything,
// and one whose lists disagree in length is treated as damaged and emptied by the
// next TryGetValue. Keys are searched linearly with ==, the first match wins.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"

template <typename Key, typename Value>
class TarnelDictionary {
public:
    TarnelDictionary() = default;

    // A key already present keeps its first value.
    void Add(const Key& key, const Value& value) {
        if (IndexOf(key) != kMissing) return;
        keys.push_back(key);
        values.push_back(value);
    }
    void Remove(const Key& key) {
        size_t i = IndexOf(key);
        if (i == kMissing) return;
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < values.size()) values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Hands back the key's value, or Value{} and false when the key is absent or the
    // lists disagree in length (then both are emptied).
    bool TryGetValue(const Key& key, Value& value) {
        if (keys.size() != values.size()) {
            keys.clear();
            values.clear();
            value = Value{};
            return false;
        }
        size_t i = IndexOf(key);
        if (i == kMissing) {
            value = Value{};
            return false;
        }
        value = values[i];
        return true;
    }
    // Replaces the value of a present key; an absent key adds nothing.
    void ChangeValue(const Key& key, const Value& value) {
        size_t i = IndexOf(key);
        if (i != kMissing && i < values.size()) values[i] = value;
    }

    const std::vector<Key>& Keys() const { return keys; }
    const std::vector<Value>& Values() const { return values; }

protected:
    std::vector<Key> keys;
    std::vector<Value> values;

private:
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    size_t IndexOf(const Key& key) const {
        auto it = std::find(keys.begin(), keys.end(), key);
        return it == keys.end() ? kMissing : static_cast<size_t>(it - keys.begin());
    }

    template <typename, typename>
    friend struct eng::FieldTraits;
};

// Stored as {"keys": [...], "values": [...]}; any other key is an error.
template <typename Key, typename Value>
struct eng::FieldTraits<TarnelDictionary<Key, Value>> {
    static constexpr FieldKind kind = FieldKind::Struct;
    static std::string name() { return "TarnelDictionary<" + FieldTraits<Key>::name() + "," + FieldTraits<Value>::name() + ">"; }
    static void load(TarnelDictionary<Key, Value>& v, const Json& j, LoadContext& c, const std::string& key) {
        if (!j.is_object()) c.Fail(key, j, "expected {\"keys\": [...], \"values\": [...]}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "keys" && it.key() != "values") c.Fail(key + "." + it.key(), it.value(), "unknown key");
        v.keys.clear();
        v.values.clear();
        if (j.contains("keys")) LoadList(v.keys, j.at("keys"), c, key + ".keys");
        if (j.contains("values")) LoadList(v.values, j.at("values"), c, key + ".values");
    }
    // std::vector<bool> hands out proxies, not bool&: its entries are read one by one.
    template <typename T>
    static void LoadList(std::vector<T>& list, const Json& j, LoadContext& c, const std::string& key) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_array()) c.Fail(key, j, "expected an array");
            list.clear();
            for (size_t i = 0; i < j.size(); ++i) {
                bool b = false;
                FieldTraits<bool>::load(b, j[i], c, key + "[" + std::to_string(i) + "]");
                list.push_back(b);
            }
        } else {
            FieldTraits<std::vector<T>>::load(list, j, c, key);
        }
    }
    static Json save(const TarnelDictionary<Key, Value>& v, SaveContext& c) {
        return Json{{"keys", FieldTraits<std::vector<Key>>::save(v.keys, c)}, {"values", FieldTraits<std::vector<Value>>::save(v.values, c)}};
    }
};
