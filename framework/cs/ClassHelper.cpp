/*
 * Lists, prints, reads and writes an object's registered members by name. Listing walks from the
 * given type up through its bases, and both ToString and GetValue build on it. Writing goes
 * through two SetProperty overloads: the one taking a type name resolves it, peels the first name
 * off a dotted path and calls itself for the rest, while the one taking a TypeInfo sets the last
 * name. Errors met while setting end in Fail, which logs them and gives false.
 */
#include "framework/cs/ClassHelper.h"

#include "framework/Dev.h"

namespace Qv::Cs {

namespace {

// A property that a derived type registers again overrides the base's and is listed
// once, as the derived one; fields of the same name are distinct members.
std::vector<const eng::FieldInfo*> Listing(const eng::TypeInfo& type, bool properties) {
    std::vector<const eng::FieldInfo*> out;
    auto overridden = [&](const eng::FieldInfo& f) {
        if (!properties) return false;
        for (const eng::FieldInfo* o : out)
            if (o->name == f.name) return true;
        return false;
    };
    // The walk starts at the most derived type, so when a base registers a property whose name is
    // already in out, the derived entry stays and the base one is skipped.
    for (const eng::TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.isProperty == properties && !f.isStatic && (t == &type || f.access != eng::Access::Private) && !overridden(f))
                out.push_back(&f);
    return out;
}

template <typename... F>
std::string TraitName(const std::any& v) {
    // Types are compared exactly, so at most one of the listed types fills out; an unlisted type
    // leaves it empty, which tells the caller to try the registry.
    std::string out;
    ((v.type() == typeid(F) ? (out = eng::FieldTraits<F>::name(), 0) : 0), ...);
    return out;
}

std::string TypeNameOfAny(const std::any& v) {
    if (!v.has_value()) return "nothing";
    std::string n = TraitName<bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double,
                              std::string, eng::Vector2, eng::Vector3, eng::Vector4, eng::Color, eng::Quaternion>(v);
    if (!n.empty()) return n;
    if (const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(std::type_index(v.type()))) return t->name;
    return eng::CppTypeName(v.type());
}

}  // namespace

std::vector<const eng::FieldInfo*> ClassHelper::InstanceFields(const eng::TypeInfo& type) { return Listing(type, false); }
std::vector<const eng::FieldInfo*> ClassHelper::InstanceProperties(const eng::TypeInfo& type) { return Listing(type, true); }

const eng::FieldInfo* ClassHelper::FindPublicProperty(const eng::TypeInfo& type, const std::string& name) {
    // Starting at the derived type lets its property win over a base's of the same name. A
    // non-public match does not end the search, which goes on upward.
    for (const eng::TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.isProperty && f.isPublic() && f.name == name) return &f;
    return nullptr;
}

const eng::TypeInfo* ClassHelper::ResolveType(const std::string& typeName) {
    // A comma marks the qualified form, which is left to FindQualified and skips the full-name
    // check below.
    if (typeName.find(',') != std::string::npos) return eng::TypeRegistry::Get().FindQualified(typeName);
    const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(typeName);
    // Find also takes a unique short name; a type name here is the full one.
    return t && t->name == typeName ? t : nullptr;
}

std::optional<std::string> ClassHelper::ToString(const eng::ObjectView& view) {
    if (!view) return std::nullopt;
    std::string out = "[" + view.type->shortName + "\n";
    for (const eng::FieldInfo* f : InstanceFields(*view.type)) out += "    " + f->name + ":" + view.Text(*f) + "\n";
    return out + "]";
}

std::any ClassHelper::GetValue(const eng::ObjectView& view, std::string_view fieldName) {
    if (!view || fieldName.empty()) return {};
    // The first match ends the search, so a derived field hides a base field of the same name, and
    // a match without a getter gives an empty any instead of the base's value.
    for (const eng::FieldInfo* f : InstanceFields(*view.type))
        if (f->name == fieldName) return f->get ? view.Get(*f) : std::any{};
    return {};
}

bool ClassHelper::Fail(const std::string& message) {
    Dev::Log::E(message);
    return false;
}

bool ClassHelper::SetProperty(const eng::TypeInfo& type, void* obj, const std::string& propertyName, const std::any& value) {
    try {
        const eng::FieldInfo* p = FindPublicProperty(type, propertyName);
        if (!p) return Fail("SetProperty: " + type.name + " has no public property " + propertyName);
        if (!p->set) return Fail("SetProperty: " + type.name + "." + propertyName + " is read-only");
        // The held type must match exactly, as nothing is converted: std::any(1) holds an int and
        // is refused for a float property, and std::any("x") holds a const char*, not a
        // std::string.
        if (value.type() != p->cppType)
            return Fail("SetProperty: " + type.name + "." + propertyName + " holds " + p->typeName + ", not " + TypeNameOfAny(value));
        if (!obj && !p->isStatic) return Fail("SetProperty: no object to set " + type.name + "." + propertyName + " on");
        eng::ObjectView{obj, &type}.Set(*p, value);
        return true;
    } catch (const std::exception& e) {
        return Fail("SetProperty: " + type.name + "." + propertyName + ": " + e.what());
    } catch (...) {
        return Fail("SetProperty: " + type.name + "." + propertyName + ": unknown error");
    }
}

bool ClassHelper::SetProperty(const std::string& typeName, void* obj, const std::string& propertyPath, const std::any& value) {
    try {
        Dev::Log::D("name:" + typeName);
        const eng::TypeInfo* type = ResolveType(typeName);
        if (!type) return Fail("SetProperty: no type named " + typeName);
        auto dot = propertyPath.find('.');
        if (dot == std::string::npos) return SetProperty(*type, obj, propertyPath, value);

        // For "a.b.c" the dot is at index 1, so head is "a" and the nested call gets "b.c", which
        // it splits again until no dot is left.
        std::string head = propertyPath.substr(0, dot);
        const eng::FieldInfo* p = FindPublicProperty(*type, head);
        if (!p) return Fail("SetProperty: " + type->name + " has no public property " + head);
        if (!obj && !p->isStatic) return Fail("SetProperty: no object to read " + type->name + "." + head + " on");
        eng::ObjectView outer{obj, type};
        std::any current = outer.Get(*p);
        // A by-value struct is changed in this copy, then written back.
        eng::ObjectView inner = eng::ObjectView::FromAny(current);
        // The property's declared type decides which names the rest of the path can use; the
        // value's run-time type serves only when none is declared.
        const eng::TypeInfo* declared = p->referencedType ? p->referencedType() : nullptr;
        if (!declared && inner) declared = inner.type;
        bool ok;
        if (!declared) {
            ok = Fail("SetProperty: " + type->name + "." + head + " holds " + p->typeName + ", which has no registered properties");
        } else {
            // With no inner object the pointer is null, and the nested call can then reach only a
            // static property.
            void* innerObj = inner ? inner.As(*declared) : nullptr;
            ok = SetProperty(declared->name, innerObj, propertyPath.substr(dot + 1), value);
        }
        // True when the any holds the struct itself and not a reference to it: the nested write
        // has then changed only current, and obj keeps its old value until the setter runs.
        bool byValue = inner && current.type() == inner.type->cppType;
        if (p->set) {
            outer.Set(*p, current);
        } else if (byValue) {
            // A reference needs no setter because the nested write went to the object it refers
            // to. A changed copy would be lost, so this fails even when ok is true.
            return Fail("SetProperty: " + type->name + "." + head + " is read-only; the change cannot be written back");
        }
        // A nested failure was logged where it happened, so only its result is passed on.
        return ok;
    } catch (const std::exception& e) {
        return Fail("SetProperty: " + typeName + "." + propertyPath + ": " + e.what());
    } catch (...) {
        return Fail("SetProperty: " + typeName + "." + propertyPath + ": unknown error");
    }
}

}  // namespace Qv::Cs
