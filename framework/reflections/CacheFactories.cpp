/*
 * Keeps the two process-wide factories in function-local statics, each starting with a default
 * factory on first use. Access is by atomic load and store, so one thread may replace a factory
 * while others look things up.
 */
#include "framework/reflections/CacheFactories.h"

#include <atomic>

namespace Qv::Cs::Reflections {

namespace {

std::atomic<std::shared_ptr<TypeInfoCacheFactory>>& typeFactory() {
    static std::atomic<std::shared_ptr<TypeInfoCacheFactory>> f{std::make_shared<TypeInfoCacheFactory>()};
    return f;
}

std::atomic<std::shared_ptr<AttributeCacheCacheFactory>>& attributeFactory() {
    static std::atomic<std::shared_ptr<AttributeCacheCacheFactory>> f{std::make_shared<AttributeCacheCacheFactory>()};
    return f;
}

}  // namespace

// The caller's shared_ptr keeps the factory alive even if another is stored meanwhile.
std::shared_ptr<TypeInfoCacheFactory> CacheFactories::TypeInfoCacheFactory() { return typeFactory().load(); }
// Entries cached by the old factory are not carried over.
void CacheFactories::SetTypeInfoCacheFactory(std::shared_ptr<Reflections::TypeInfoCacheFactory> f) { typeFactory().store(std::move(f)); }
std::shared_ptr<AttributeCacheCacheFactory> CacheFactories::AttributeCacheCacheFactory() { return attributeFactory().load(); }
void CacheFactories::SetAttributeCacheCacheFactory(std::shared_ptr<Reflections::AttributeCacheCacheFactory> f) {
    attributeFactory().store(std::move(f));
}

}  // namespace Qv::Cs::Reflections
