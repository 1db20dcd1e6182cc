/*
 * Looks up, replaces and drops cached lists by record type, taking no lock.
 */
#include "persistence/sqlites/orm/ModelCache.h"

namespace Qv::Datas::Sqlites::Orm {

ModelCache::List* ModelCache::Get(std::type_index type) {
    // The raw pointer lasts only while the list is owned: Set or Remove frees it unless someone
    // holds the pointer from GetShared.
    return GetShared(type).get();
}

std::shared_ptr<ModelCache::List> ModelCache::GetShared(std::type_index type) {
    auto it = caches.find(type);
    return it == caches.end() ? nullptr : it->second;
}

void ModelCache::Set(std::type_index type, List list) {
    caches[type] = std::make_shared<List>(std::move(list));
}

void ModelCache::Remove(std::type_index type) {
    caches.erase(type);
}

}  // namespace Qv::Datas::Sqlites::Orm
