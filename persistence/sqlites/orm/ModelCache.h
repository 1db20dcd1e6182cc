#pragma once
// The records of each type as a model last read or wrote them, keyed by the
// record type. Records are held as shared pointers to instances of their type.
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Qv::Datas::Sqlites::Orm {

class ModelCache {
public:
    using List = std::vector<std::shared_ptr<void>>;

    // Null when no list is stored for the type.
    List* Get(std::type_index type);
    void Set(std::type_index type, List list);
    void Remove(std::type_index type);

    // Copies of the records stored for T; nullopt when none are.
    template <typename T>
    std::optional<std::vector<T>> Get() {
        List* list = Get(typeid(T));
        if (!list) return std::nullopt;
        std::vector<T> out;
        for (const auto& r : *list) out.push_back(*static_cast<const T*>(r.get()));
        return out;
    }
    template <typename T>
    void Set(const std::vector<T>& list) {
        List stored;
        for (const T& t : list) stored.push_back(std::make_shared<T>(t));
        Set(typeid(T), std::move(stored));
    }
    template <typename T>
    void Remove() {
        Remove(typeid(T));
    }

private:
    std::unordered_map<std::type_index, List> caches;
};

}  // namespace Qv::Datas::Sqlites::Orm
