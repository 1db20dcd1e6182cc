#pragma once
// Reading and writing objects through the field registry.
//
// Listing rule: the instance fields (or properties) of an object are those of its
// run-time type that are not static, of any access, the type's own first, then each
// base type's, in declaration order; private members of base types are left out, and
// a property registered again by a derived type (an override) is listed once.
// Names compare exactly. Values are read and written through eng::ObjectView, which
// gives each member the address of its declaring type:
//   auto view = eng::ObjectView::Of(obj);
//   for (const eng::FieldInfo* f : ClassHelper::GetFields(obj)) use(view.Get(*f));
#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TypeRegistry.h"

namespace Qv::Cs {

class ClassHelper {
public:
    ClassHelper() = delete;

    // The member's annotation of kind T or a kind derived from T, inherited ones
    // included; null when absent; eng::AmbiguousMatch when several match.
    template <typename T>
    static const T* GetAttribute(const eng::MemberInfo& member) {
        return member.GetAnnotation<T>(true);
    }

    static std::vector<const eng::FieldInfo*> InstanceFields(const eng::TypeInfo& type);
    static std::vector<const eng::FieldInfo*> InstanceProperties(const eng::TypeInfo& type);
    // Public properties, instance and static, own and inherited; the first of that name.
    static const eng::FieldInfo* FindPublicProperty(const eng::TypeInfo& type, const std::string& name);
    // A type by its full dotted name, or "Name, module" to search that module only.
    static const eng::TypeInfo* ResolveType(const std::string& typeName);

    // "[Foo\n    a:1\n    b:\n]"; nullopt for no object.
    template <typename T>
    static std::optional<std::string> ToString(const T* t) {
        if (!t) return std::nullopt;
        return ToString(eng::ObjectView::Of(t));
    }
    static std::optional<std::string> ToString(const eng::ObjectView& view);

    // The first instance field of that name; empty for no object, an empty name or no match.
    template <typename T>
    static std::any GetValue(const T* t, std::string_view fieldName) {
        if (!t || fieldName.empty()) return {};
        return GetValue(eng::ObjectView::Of(t), fieldName);
    }
    static std::any GetValue(const eng::ObjectView& view, std::string_view fieldName);

    // std::invalid_argument for no object or an unregistered type.
    template <typename T>
    static std::vector<const eng::FieldInfo*> GetFields(const T* t) {
        return InstanceFields(TypeOf(t, "GetFields"));
    }
    template <typename T>
    static std::vector<const eng::FieldInfo*> GetProperties(const T* t) {
        return InstanceProperties(TypeOf(t, "GetProperties"));
    }
    // Of a new T; std::logic_error when T cannot be made without arguments.
    template <typename T>
    static std::vector<const eng::FieldInfo*> GetFields() {
        return InstanceFields(TypeOfNew<T>("GetFields"));
    }
    template <typename T>
    static std::vector<const eng::FieldInfo*> GetProperties() {
        return InstanceProperties(TypeOfNew<T>("GetProperties"));
    }

    // Writes the public property (instance or static) of T on obj. Never throws: an
    // error (no such property, a value of another type, the setter's own error) is
    // logged with Dev::Log::E and false returned.
    template <typename T>
    static bool SetProperty(T* obj, const std::string& propertyName, const std::any& value) {
        const eng::TypeInfo* type = eng::detail::TypeOf<std::remove_cv_t<T>>();
        if (!type) return Fail("SetProperty: " + eng::CppTypeName(typeid(T)) + " is not a registered type");
        return SetProperty(*type, const_cast<std::remove_cv_t<T>*>(obj), propertyName, value);
    }
    // obj is the address of an instance of type (null for a static property).
    static bool SetProperty(const eng::TypeInfo& type, void* obj, const std::string& propertyName, const std::any& value);
    // Resolves the type by name and follows a dotted path of properties: for "a.b" it
    // reads a, sets b on a's value (a reference, or a copy for a registered value
    // type) and writes a back, so paths through value types change obj.
    static bool SetProperty(const std::string& typeName, void* obj, const std::string& propertyPath, const std::any& value);

private:
    template <typename T>
    static const eng::TypeInfo& TypeOf(const T* t, const char* op) {
        if (!t) throw std::invalid_argument(std::string(op) + ": no object");
        eng::ObjectView v = eng::ObjectView::Of(t);
        if (!v) throw std::invalid_argument(std::string(op) + ": " + eng::CppTypeName(typeid(T)) + " is not a registered type");
        return *v.type;
    }
    template <typename T>
    static const eng::TypeInfo& TypeOfNew(const char* op) {
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            throw std::logic_error(std::string(op) + ": " + eng::CppTypeName(typeid(T)) + " has no parameterless constructor");
        } else if constexpr (std::is_base_of_v<eng::Object, T>) {
            // A new engine object's run-time type is T; none is made, since scenes own them.
            return T::StaticType();
        } else {
            T t{};
            return TypeOf(&t, op);
        }
    }
    static bool Fail(const std::string& message);
};

}  // namespace Qv::Cs
