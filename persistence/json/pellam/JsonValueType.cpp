/*
 * Holds the process-wide table from C++ type to JSON translation, which Of<T>() fills and the
 * mapping searches by run-time type. Lookups share the lock and additions take it alone. Entries
 * are neither removed nor replaced, so pointers handed out, element pointers included, stay good
 * after the lock is released.
 */
#include "persistence/json/pellam/JsonValueType.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace JsonPellam {

namespace {

struct Table {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<JsonValueType>> types;
};

Table& table() {
    // Made on first call, so a JSONPELLAM_TYPE in another .cpp can register during static
    // initialisation before builtIns has run.
    static Table t;
    return t;
}

template <typename T>
void WithContainers() {
    JsonValueType::Of<T>();
    JsonValueType::Of<std::vector<T>>();
    JsonValueType::Of<std::map<std::string, T>>();
}

// Known from the start, so that records' properties of these types map without
// their types having been named in a template.
[[maybe_unused]] const bool builtIns = [] {
    WithContainers<bool>();
    WithContainers<char>();
    WithContainers<signed char>();
    WithContainers<unsigned char>();
    WithContainers<short>();
    WithContainers<unsigned short>();
    WithContainers<int>();
    WithContainers<unsigned int>();
    WithContainers<long>();
    WithContainers<unsigned long>();
    WithContainers<long long>();
    WithContainers<unsigned long long>();
    WithContainers<float>();
    WithContainers<double>();
    WithContainers<std::string>();
    WithContainers<eng::DateTime>();
    WithContainers<Json>();
    return true;
}();

}  // namespace

const JsonValueType* JsonValueType::Find(std::type_index t) {
    Table& tab = table();
    std::shared_lock lock(tab.mutex);
    auto it = tab.types.find(t);
    return it == tab.types.end() ? nullptr : it->second.get();
}

const JsonValueType& JsonValueType::Add(JsonValueType t) {
    Table& tab = table();
    std::unique_lock lock(tab.mutex);
    auto& slot = tab.types[t.type];
    // Two threads can both miss in Find and build the same entry; the first stays and the later
    // one is dropped.
    if (!slot) slot = std::make_unique<JsonValueType>(std::move(t));
    return *slot;
}

}  // namespace JsonPellam
