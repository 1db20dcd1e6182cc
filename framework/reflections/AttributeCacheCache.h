/*
 * Maps a member to its own annotation cache, built on the first request and shared by later ones.
 */
#pragma once
#include <memory>

#include "framework/reflections/AttributeCache.h"

namespace Qv::Cs::Reflections {

class AttributeCacheCache : public AbsCache<eng::MemberInfo, std::shared_ptr<AttributeCache>, eng::MemberInfo::Hash> {
protected:
    // Runs under the outer cache's lock.
    std::shared_ptr<AttributeCache> Create(const eng::MemberInfo& member) override { return std::make_shared<AttributeCache>(member); }
};

}  // namespace Qv::Cs::Reflections
