#pragma once
// The annotations of one member, inherited ones included, by kind. Filled at
// construction with each annotation under its exact kind; a kind asked for the first
// time finds the member's one annotation of that kind or a derived kind (none when
// absent, eng::AmbiguousMatch when several, which stores nothing).
#include "engine/TypeRegistry.h"
#include "framework/reflections/AbsCache.h"

namespace Qv::Cs::Reflections {

struct AnnotationKindHash {
    size_t operator()(const eng::AnnotationKind& k) const { return k.id.hash_code(); }
};

class AttributeCache : public AbsCache<eng::AnnotationKind, const eng::Annotation*, AnnotationKindHash> {
public:
    explicit AttributeCache(const eng::MemberInfo& member);

    const eng::MemberInfo memberInfo;

protected:
    const eng::Annotation* Create(const eng::AnnotationKind& kind) override;
};

}  // namespace Qv::Cs::Reflections
