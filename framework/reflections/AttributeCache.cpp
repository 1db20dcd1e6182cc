/*
 * Prefills one member's annotation table by exact kind; Create answers the other kinds on a miss.
 */
#include "framework/reflections/AttributeCache.h"

namespace Qv::Cs::Reflections {

AttributeCache::AttributeCache(const eng::MemberInfo& member) : memberInfo(member) {
    // Raw pointers are stored, so the annotations must outlive this cache.
    for (const auto& a : member.Annotations(true)) cache[eng::AnnotationKind{typeid(*a), nullptr}] = a.get();
}

const eng::Annotation* AttributeCache::Create(const eng::AnnotationKind& kind) { return memberInfo.FindAnnotation(kind, true); }

}  // namespace Qv::Cs::Reflections
