#pragma once
// One field list per type. It drives loading scenes and templates from JSON, saving
// live objects (for Instantiate), type names, is-a tests and run-time type
// information for the framework's reflection.
//
//   class Spinner : public eng::Component {
//       ENG_OBJECT(Spinner, eng::Component)
//       float speed = 90;            // degrees per second
//       eng::Ref<eng::Transform> pivot;
//   };
//   ENG_REGISTER(Spinner) { ENG_FIELD(speed); ENG_FIELD(pivot); }   // in the .cpp
//
// Plain structs use ENG_STRUCT(T) instead of ENG_OBJECT; they load as JSON objects.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

using Json = nlohmann::ordered_json;

// Bad data: names the file, the key and the value.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldKind { Bool, Int, Float, String, Enum, Vector, Color, Quaternion, ObjectRef, Asset, List, Struct, Json };

class Asset;

// What a field loader needs from the file being read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    std::string file;   // the data file, for messages
    std::string where;  // object path and component, for messages

    // A reference to another object of the same file, resolved after every object
    // is built. targetType is the declared type (GameObject, a component type...).
    virtual void DeferRef(const Json& value, const TypeInfo& targetType, std::function<void(Object*)> assign);
    // A resource path by default; copies of live objects pass their assets by identity.
    virtual std::shared_ptr<Asset> ResolveAsset(const Json& value, const TypeInfo& type, const std::string& key);
    [[noreturn]] void Fail(const std::string& key, const Json& value, const std::string& what) const;
};

class SaveContext {
public:
    virtual ~SaveContext() = default;
    // How a reference to target is written; objects outside what is saved keep
    // their identity through an opaque id.
    virtual Json RefToJson(const Object* target);
    virtual Json AssetToJson(const std::shared_ptr<Asset>& asset);
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    FieldKind kind = FieldKind::Json;
    std::type_index cppType = typeid(void);
    bool isProperty = false;  // a getter/setter pair rather than a stored member
    std::map<std::string, std::string> attributes;

    std::function<void(void* self, const Json&, LoadContext&)> load;
    std::function<Json(const void* self, SaveContext&)> save;
    std::function<void*(void* self)> address;  // null for properties
    std::function<std::any(const void* self)> get;
    std::function<void(void* self, const std::any&)> set;  // throws std::bad_any_cast on a wrong type

    bool HasAttribute(const std::string& key) const { return attributes.count(key) != 0; }
};

using MessageArg = std::any;

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::map<std::string, std::string> attributes;
    std::function<void(void* self, const MessageArg&)> invoke;
};

struct TypeInfo {
    std::string name;       // "Qv.Cs.Foo" for Qv::Cs::Foo
    std::string shortName;  // "Foo"
    const TypeInfo* base = nullptr;
    bool isObject = false;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Object>()> create;  // objects that can be made by name
    std::function<void*(Object*)> downcast;            // Object* to this type's address
    std::vector<FieldInfo> fields;                     // this type's own, in declaration order
    std::vector<MethodInfo> methods;
    std::map<std::string, std::string> attributes;

    bool IsA(const TypeInfo& other) const;
    // Own and inherited, base first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    bool HasAttribute(const std::string& key) const { return attributes.count(key) != 0; }
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    // Exact name, or the short name when only one type carries it.
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index t) const;
    std::vector<const TypeInfo*> All() const;

    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::multimap<std::string, TypeInfo*> byShortName_;
    std::map<std::type_index, TypeInfo*> byCpp_;
};

std::string TypeNameFromCpp(const char* spelled);  // "Qv::Cs::Foo" -> "Qv.Cs.Foo"
// The dotted name of a C++ type from its type_info; usable while types still register.
std::string CppTypeName(const std::type_info& t);

// ---- value traits: how one C++ type reads from and writes to JSON ----

template <typename T, typename Enable = void>
struct FieldTraits;  // no trait: the field's type is not loadable; register it with Json or a struct

template <typename T>
concept HasStaticType = requires { { T::StaticType() } -> std::same_as<const TypeInfo&>; };

std::shared_ptr<Asset> LoadAssetForField(const TypeInfo& type, const std::string& path);
const std::string& AssetPathOf(const Asset& asset);

namespace detail {
const std::string& JsonTypeName(const Json& j);
double ReadNumber(const Json& j, LoadContext& c, const std::string& key);
template <int N>
std::array<float, N> ReadFloats(const Json& j, LoadContext& c, const std::string& key) {
    if (!j.is_array() || j.size() != N) c.Fail(key, j, "expected an array of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i) out[i] = static_cast<float>(ReadNumber(j[i], c, key));
    return out;
}
Color ReadColor(const Json& j, LoadContext& c, const std::string& key);
void LoadStruct(const TypeInfo& t, void* self, const Json& j, LoadContext& c, const std::string& key);
Json SaveStruct(const TypeInfo& t, const void* self, SaveContext& c);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string name() { return "bool"; }
    static void load(bool& v, const Json& j, LoadContext& c, const std::string& key) {
        if (!j.is_boolean()) c.Fail(key, j, "expected true or false");
        v = j.get<bool>();
    }
    static Json save(const bool& v, SaveContext&) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string name() { return std::is_signed_v<T> ? "int" + std::to_string(sizeof(T) * 8) : "uint" + std::to_string(sizeof(T) * 8); }
    static void load(T& v, const Json& j, LoadContext& c, const std::string& key) {
        if (j.is_number_integer()) {
            auto x = j.get<int64_t>();
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                c.Fail(key, j, "out of range");
            if (!j.is_number_unsigned() && (x < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                                            (x > 0 && static_cast<uint64_t>(x) > static_cast<uint64_t>(std::numeric_limits<T>::max()))))
                c.Fail(key, j, "out of range");
            v = static_cast<T>(x);
            return;
        }
        c.Fail(key, j, "expected a whole number");
    }
    static Json save(const T& v, SaveContext&) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string name() { return sizeof(T) == 4 ? "float" : "double"; }
    static void load(T& v, const Json& j, LoadContext& c, const std::string& key) { v = static_cast<T>(detail::ReadNumber(j, c, key)); }
    static Json save(const T& v, SaveContext&) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string name() { return "enum"; }
    static void load(T& v, const Json& j, LoadContext& c, const std::string& key) {
        if (!j.is_number_integer()) c.Fail(key, j, "expected a whole number");
        v = static_cast<T>(j.get<int64_t>());
    }
    static Json save(const T& v, SaveContext&) { return static_cast<int64_t>(v); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string name() { return "string"; }
    static void load(std::string& v, const Json& j, LoadContext& c, const std::string& key) {
        if (j.is_null()) { v.clear(); return; }
        if (!j.is_string()) c.Fail(key, j, "expected a text");
        v = j.get<std::string>();
    }
    static Json save(const std::string& v, SaveContext&) { return v; }
};

template <>
struct FieldTraits<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static std::string name() { return "Vector2"; }
    static void load(Vector2& v, const Json& j, LoadContext& c, const std::string& key) { auto a = detail::ReadFloats<2>(j, c, key); v = {a[0], a[1]}; }
    static Json save(const Vector2& v, SaveContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static std::string name() { return "Vector3"; }
    static void load(Vector3& v, const Json& j, LoadContext& c, const std::string& key) { auto a = detail::ReadFloats<3>(j, c, key); v = {a[0], a[1], a[2]}; }
    static Json save(const Vector3& v, SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Vector4> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static std::string name() { return "Vector4"; }
    static void load(Vector4& v, const Json& j, LoadContext& c, const std::string& key) { auto a = detail::ReadFloats<4>(j, c, key); v = {a[0], a[1], a[2], a[3]}; }
    static Json save(const Vector4& v, SaveContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string name() { return "Color"; }
    static void load(Color& v, const Json& j, LoadContext& c, const std::string& key) { v = detail::ReadColor(j, c, key); }
    static Json save(const Color& v, SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Rotations are written as Euler degrees [x, y, z]; four numbers are read as x, y, z, w.
template <>
struct FieldTraits<Quaternion> {
    static constexpr FieldKind kind = FieldKind::Quaternion;
    static std::string name() { return "Quaternion"; }
    static void load(Quaternion& v, const Json& j, LoadContext& c, const std::string& key) {
        if (j.is_array() && j.size() == 4) {
            auto a = detail::ReadFloats<4>(j, c, key);
            v = glm::normalize(Quaternion{a[3], a[0], a[1], a[2]});
        } else {
            auto a = detail::ReadFloats<3>(j, c, key);
            v = Math::Euler(a[0], a[1], a[2]);
        }
    }
    static Json save(const Quaternion& v, SaveContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldTraits<Json> {
    static constexpr FieldKind kind = FieldKind::Json;
    static std::string name() { return "json"; }
    static void load(Json& v, const Json& j, LoadContext&, const std::string&) { v = j; }
    static Json save(const Json& v, SaveContext&) { return v; }
};

// {"ref": "Child/Path"} or {"ref": "Child/Path", "component": "Type"}; null for none.
template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static std::string name() { return "Ref<" + CppTypeName(typeid(T)) + ">"; }
    static void load(Ref<T>& v, const Json& j, LoadContext& c, const std::string& key) {
        if (j.is_null()) { v = nullptr; return; }
        Ref<T>* target = &v;
        c.DeferRef(j, T::StaticType(), [target](Object* o) { *target = o ? dynamic_cast<T*>(o) : nullptr; });
    }
    static Json save(const Ref<T>& v, SaveContext& c) { return v ? c.RefToJson(v.get()) : Json(nullptr); }
};

// Assets are written by their resource path.
template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string name() { return "Asset<" + CppTypeName(typeid(T)) + ">"; }
    static void load(std::shared_ptr<T>& v, const Json& j, LoadContext& c, const std::string& key) {
        if (j.is_null()) { v.reset(); return; }
        v = std::dynamic_pointer_cast<T>(c.ResolveAsset(j, T::StaticType(), key));
        if (!v) c.Fail(key, j, "no " + T::StaticType().name + " resource at this path");
    }
    static Json save(const std::shared_ptr<T>& v, SaveContext& c) { return v ? c.AssetToJson(v) : Json(nullptr); }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string name() { return "list<" + FieldTraits<T>::name() + ">"; }
    static void load(std::vector<T>& v, const Json& j, LoadContext& c, const std::string& key) {
        if (j.is_null()) { v.clear(); return; }
        if (!j.is_array()) c.Fail(key, j, "expected an array");
        // Sized first: element loaders may keep the address of their element.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::load(v[i], j[i], c, key + "[" + std::to_string(i) + "]");
    }
    static Json save(const std::vector<T>& v, SaveContext& c) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldTraits<T>::save(e, c));
        return out;
    }
};

template <typename T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string name() { return "array<" + FieldTraits<T>::name() + "," + std::to_string(N) + ">"; }
    static void load(std::array<T, N>& v, const Json& j, LoadContext& c, const std::string& key) {
        if (!j.is_array() || j.size() > N) c.Fail(key, j, "expected an array of at most " + std::to_string(N) + " entries");
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::load(v[i], j[i], c, key + "[" + std::to_string(i) + "]");
    }
    static Json save(const std::array<T, N>& v, SaveContext& c) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldTraits<T>::save(e, c));
        return out;
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<HasStaticType<T> && !std::is_base_of_v<Object, T>>> {
    static constexpr FieldKind kind = FieldKind::Struct;
    static std::string name() { return CppTypeName(typeid(T)); }
    static void load(T& v, const Json& j, LoadContext& c, const std::string& key) { detail::LoadStruct(T::StaticType(), &v, j, c, key); }
    static Json save(const T& v, SaveContext& c) { return detail::SaveStruct(T::StaticType(), &v, c); }
};

// ---- registration ----

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename F, typename C>
    FieldInfo& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<F>::name();
        f.kind = FieldTraits<F>::kind;
        f.cppType = typeid(F);
        f.load = [member, n = f.name](void* self, const Json& j, LoadContext& c) {
            FieldTraits<F>::load(static_cast<T*>(self)->*member, j, c, n);
        };
        f.save = [member](const void* self, SaveContext& c) { return FieldTraits<F>::save(static_cast<const T*>(self)->*member, c); };
        f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        f.get = [member](const void* self) -> std::any { return static_cast<const T*>(self)->*member; };
        f.set = [member](void* self, const std::any& v) { static_cast<T*>(self)->*member = std::any_cast<F>(v); };
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    // A getter/setter pair (the setter may be null for a read-only property).
    template <typename G, typename C, typename S>
    FieldInfo& Property(const char* name, G (C::*getter)() const, void (C::*setter)(S)) {
        using F = std::decay_t<G>;
        FieldInfo f;
        f.name = name;
        f.isProperty = true;
        f.typeName = FieldTraits<F>::name();
        f.kind = FieldTraits<F>::kind;
        f.cppType = typeid(F);
        f.save = [getter](const void* self, SaveContext& c) { return FieldTraits<F>::save((static_cast<const T*>(self)->*getter)(), c); };
        f.get = [getter](const void* self) -> std::any { return F((static_cast<const T*>(self)->*getter)()); };
        if (setter) {
            f.load = [getter, setter, n = f.name](void* self, const Json& j, LoadContext& c) {
                F v = (static_cast<T*>(self)->*getter)();
                FieldTraits<F>::load(v, j, c, n);
                (static_cast<T*>(self)->*setter)(v);
            };
            f.set = [setter](void* self, const std::any& v) { (static_cast<T*>(self)->*setter)(std::any_cast<F>(v)); };
        }
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    template <typename C>
    MethodInfo& Method(const char* name, void (C::*m)()) {
        MethodInfo mi{name, false, {}, [m](void* self, const MessageArg&) { (static_cast<T*>(self)->*m)(); }};
        info_.methods.push_back(std::move(mi));
        return info_.methods.back();
    }
    template <typename C>
    MethodInfo& Method(const char* name, void (C::*m)(const MessageArg&)) {
        MethodInfo mi{name, true, {}, [m](void* self, const MessageArg& a) { (static_cast<T*>(self)->*m)(a); }};
        info_.methods.push_back(std::move(mi));
        return info_.methods.back();
    }

    void Attribute(const std::string& key, const std::string& value = "") { info_.attributes[key] = value; }
    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

template <typename T>
const TypeInfo& RegisterType(const char* spelled) {
    auto info = std::make_unique<TypeInfo>();
    info->name = TypeNameFromCpp(spelled);
    auto dot = info->name.rfind('.');
    info->shortName = dot == std::string::npos ? info->name : info->name.substr(dot + 1);
    info->cppType = typeid(T);
    if constexpr (std::is_base_of_v<Object, T>) {
        info->isObject = true;
        if constexpr (!std::is_same_v<T, Object>) info->base = &T::Super::StaticType();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Object>(new T()); };
        info->downcast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    }
    TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
    TypeBuilder<T> b(added);
    T::RegisterMembers(b);
    return added;
}

}  // namespace eng

#define ENG_OBJECT(T, Base)                                                   \
public:                                                                       \
    using Self = T;                                                           \
    using Super = Base;                                                       \
    static const ::eng::TypeInfo& StaticType();                               \
    const ::eng::TypeInfo& type() const override { return StaticType(); }     \
    static void RegisterMembers(::eng::TypeBuilder<T>& eng_builder);          \
                                                                              \
public:

#define ENG_STRUCT(T)                                                         \
public:                                                                       \
    using Self = T;                                                           \
    static const ::eng::TypeInfo& StaticType();                               \
    static void RegisterMembers(::eng::TypeBuilder<T>& eng_builder);          \
                                                                              \
public:

#define ENG_CONCAT_(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_(a, b)

// Registers T at start-up and opens the body that lists its members.
#define ENG_REGISTER(T)                                                                      \
    const ::eng::TypeInfo& T::StaticType() {                                                 \
        static const ::eng::TypeInfo& info = ::eng::RegisterType<T>(#T);                     \
        return info;                                                                         \
    }                                                                                        \
    namespace {                                                                              \
    [[maybe_unused]] const ::eng::TypeInfo& ENG_CONCAT(eng_registered_, __LINE__) = T::StaticType(); \
    }                                                                                        \
    void T::RegisterMembers([[maybe_unused]] ::eng::TypeBuilder<T>& eng_builder)

#define ENG_FIELD(name) eng_builder.Field(#name, &Self::name)
#define ENG_PROPERTY(name, getter, setter) eng_builder.Property(#name, &Self::getter, &Self::setter)
#define ENG_METHOD(name) eng_builder.Method(#name, &Self::name)
