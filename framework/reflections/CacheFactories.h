#pragma once
// The process-wide factories behind ReflectionExtentions. Assigning another factory
// makes every later lookup use that factory's cache.
#include <memory>

#include "framework/reflections/AttributeCacheCacheFactory.h"
#include "framework/reflections/TypeInfoCacheFactory.h"

namespace Qv::Cs::Reflections {

class CacheFactories {
public:
    CacheFactories() = delete;

    static std::shared_ptr<Reflections::TypeInfoCacheFactory> TypeInfoCacheFactory();
    static void SetTypeInfoCacheFactory(std::shared_ptr<Reflections::TypeInfoCacheFactory> factory);
    static std::shared_ptr<Reflections::AttributeCacheCacheFactory> AttributeCacheCacheFactory();
    static void SetAttributeCacheCacheFactory(std::shared_ptr<Reflections::AttributeCacheCacheFactory> factory);
};

}  // namespace Qv::Cs::Reflections
