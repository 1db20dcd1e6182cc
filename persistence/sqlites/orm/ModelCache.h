#pragma once
// The records of each type as a model last read or wrote them, keyed by the
// record type. Records are held as shared pointers to instances of their type;
// each list is shared, so one handed out outlives its entry being dropped.
#include <cstddef>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Qv::Datas::Sqlites::Orm {

class ModelCache {
public:
    using List = std::vector<std::shared_ptr<void>>;

    // The stored list of one record type seen as T: the list itself, not a copy, so
    // what is changed through it is changed in the cache.
    template <typename T>
    class ListOf {
    public:
        explicit ListOf(std::shared_ptr<List> list) : list_(std::move(list)) {}
        size_t size() const { return list_->size(); }
        bool empty() const { return list_->empty(); }
        T& operator[](size_t i) const { return *static_cast<T*>((*list_)[i].get()); }
        T& at(size_t i) const { return *static_cast<T*>(list_->at(i).get()); }
        void push_back(const T& t) const { list_->push_back(std::make_shared<T>(t)); }
        void erase(size_t i) const { list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i)); }
        void clear() const { list_->clear(); }

    private:
        std::shared_ptr<List> list_;
    };

    // Null when no list is stored for the type.
    List* Get(std::type_index type);
    std::shared_ptr<List> GetShared(std::type_index type);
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
    std::unordered_map<std::type_index, std::shared_ptr<List>> caches;
};

}  // namespace Qv::Datas::Sqlites::Orm
