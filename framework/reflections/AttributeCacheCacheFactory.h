/*
 * Supplies the table of per-member annotation caches, made on the first Get and then handed to
 * later callers.
 */
#pragma once
#include "framework/reflections/AbsCacheFactory.h"
#include "framework/reflections/AttributeCacheCache.h"

namespace Qv::Cs::Reflections {

class AttributeCacheCacheFactory : public AbsCacheFactory<AttributeCacheCache> {
protected:
    std::shared_ptr<AttributeCacheCache> Create() override { return std::make_shared<AttributeCacheCache>(); }
};

}  // namespace Qv::Cs::Reflections
