#include "framework/reflections/FieldInfoCache.h"

namespace Qv::Cs::Reflections {

namespace {
bool IsPublicField(const eng::FieldInfo& f) { return !f.isProperty && f.isPublic(); }
}  // namespace

FieldInfoCache::FieldInfoCache(const eng::TypeInfo& t) : type(&t) {
    // Base first, so that a later (more derived) field replaces a hidden one.
    for (const eng::FieldInfo* f : t.AllFields())
        if (IsPublicField(*f)) cache[f->name] = f;
}

const eng::FieldInfo* FieldInfoCache::Create(const std::string& name) {
    for (const eng::TypeInfo* t = type; t; t = t->base)
        for (const auto& f : t->fields)
            if (IsPublicField(f) && f.name == name) return &f;
    return nullptr;
}

}  // namespace Qv::Cs::Reflections
