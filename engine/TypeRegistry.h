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
// Other classes with a registered base use ENG_CLASS(T, Base) (Base void for a root).
//
// Beyond the loadable fields a type can list, for run-time reflection: non-public and
// static fields, properties (getter/setter pairs, or ENG_AUTO_PROPERTY over a member),
// methods of any signature, events, and annotations: typed objects derived from
// eng::Annotation attached to the type or to a member, found by kind or derived kind
// (see MemberInfo). docs/ARCHITECTURE.md shows a complete declaration.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <shared_mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WallClock.h"

namespace eng {

using Json = nlohmann::ordered_json;

// Bad data: names the file, the key and the value.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Other: a member listed for reflection only; it has no JSON form (load and save are null).
enum class FieldKind { Bool, Int, Float, String, Enum, Vector, Color, Quaternion, ObjectRef, Asset, List, Struct, Json, Other };

enum class Access { Public, Protected, Private };

// A typed marker attached to a type or a member at registration. Subclass it; the
// annotation's own members are its values.
class Annotation {
public:
    virtual ~Annotation() = default;
    // Whether derived types, and members that override this member in a derived
    // type, carry it too.
    virtual bool Inherited() const { return true; }
};
using AnnotationPtr = std::shared_ptr<const Annotation>;
using AnnotationList = std::vector<AnnotationPtr>;

// An annotation kind with its is-a test: AnnotationKind::Of<A>() matches A and every
// kind derived from A. Two kinds are equal when they name the same class.
struct AnnotationKind {
    std::type_index id = typeid(void);
    bool (*matches)(const Annotation&) = nullptr;

    template <typename A>
    static AnnotationKind Of() {
        static_assert(std::is_base_of_v<Annotation, A>, "annotation kinds derive from eng::Annotation");
        return {typeid(A), [](const Annotation& a) { return dynamic_cast<const A*>(&a) != nullptr; }};
    }
    bool operator==(const AnnotationKind& o) const { return id == o.id; }
};

// Several annotations of a member match the asked kind.
class AmbiguousMatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    // ---- reflection ----
    // Accessors take the address of the declaring type (ObjectView::As finds it);
    // static members ignore it.
    Access access = Access::Public;
    bool isStatic = false;
    const TypeInfo* declaringType = nullptr;
    AnnotationList annotations;
    std::function<std::string(const void* self)> text;  // the value as text (ToText)
    // For fields that designate another object (Ref<T>, T*, std::shared_ptr<T>) or hold
    // a registered struct or class by value: the declared type (null when unregistered).
    std::function<const TypeInfo*()> referencedType;
    // Ref<T> and T* of engine objects: stores target (null allowed); false, and nothing
    // stored, when target is not a T.
    std::function<bool(void* self, Object* target)> assignObject;
    // Ref<T> and pointers: whether anything was ever stored (a destroyed target counts).
    std::function<bool(const void* self)> holdsReference;

    bool isPublic() const { return access == Access::Public; }
    FieldInfo& Private() { access = Access::Private; return *this; }
    FieldInfo& Protected() { access = Access::Protected; return *this; }
    FieldInfo& Annotate(AnnotationPtr a) { annotations.push_back(std::move(a)); return *this; }
    template <typename A>
        requires std::is_base_of_v<Annotation, A>
    FieldInfo& Annotate(A a) { return Annotate(std::make_shared<const A>(std::move(a))); }
};

using MessageArg = std::any;

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::map<std::string, std::string> attributes;
    // The named-message form: no argument, or one (cast from the message argument).
    std::function<void(void* self, const MessageArg&)> invoke;

    // ---- reflection ----
    Access access = Access::Public;
    const TypeInfo* declaringType = nullptr;
    AnnotationList annotations;
    std::vector<std::type_index> parameterTypes;
    std::type_index returnType = typeid(void);
    // Any signature: the arguments in order (reference parameters bind to the
    // elements); the result, empty for void. Throws std::invalid_argument on a wrong
    // count and std::bad_any_cast on a wrong type.
    std::function<std::any(void* self, std::vector<std::any>& args)> call;

    size_t arity() const { return parameterTypes.size(); }
    MethodInfo& Private() { access = Access::Private; return *this; }
    MethodInfo& Protected() { access = Access::Protected; return *this; }
    MethodInfo& Annotate(AnnotationPtr a) { annotations.push_back(std::move(a)); return *this; }
    template <typename A>
        requires std::is_base_of_v<Annotation, A>
    MethodInfo& Annotate(A a) { return Annotate(std::make_shared<const A>(std::move(a))); }
};

// An event: handlers added and removed through the type's own pair of operations.
struct EventInfo {
    std::string name;
    std::type_index handlerType = typeid(void);
    Access access = Access::Public;
    const TypeInfo* declaringType = nullptr;
    AnnotationList annotations;
    // Throw std::bad_any_cast when the handler is not a handlerType.
    std::function<void(void* self, const std::any& handler)> add;
    std::function<void(void* self, const std::any& handler)> remove;

    EventInfo& Private() { access = Access::Private; return *this; }
    EventInfo& Annotate(AnnotationPtr a) { annotations.push_back(std::move(a)); return *this; }
    template <typename A>
        requires std::is_base_of_v<Annotation, A>
    EventInfo& Annotate(A a) { return Annotate(std::make_shared<const A>(std::move(a))); }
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

    // ---- reflection ----
    // The library that registered the type: "td_engine", "td_framework"... and
    // "<folder>_tests" for test binaries.
    std::string module;
    std::vector<EventInfo> events;  // this type's own, in declaration order
    AnnotationList annotations;
    bool isPolymorphic = false;
    bool isAbstract = false;
    // A new default-made instance of a type that is no engine object (those are made
    // with create, since scenes own them); null when the type cannot be made.
    std::function<std::shared_ptr<void>()> construct;
    // This type's address to its base's.
    std::function<void*(void*)> toBase;

    // "Qv.Cs.Foo, td_framework".
    std::string QualifiedName() const { return module.empty() ? name : name + ", " + module; }
    // self, the address of an instance of this type, as the address of type to; null
    // when this type is not a to.
    void* Upcast(void* self, const TypeInfo& to) const;
    const void* Upcast(const void* self, const TypeInfo& to) const { return Upcast(const_cast<void*>(self), to); }
    const EventInfo* FindEvent(const std::string& n) const;
};

struct ObjectView;

class TypeRegistry {
public:
    static TypeRegistry& Get();
    // Exact name, or the short name when only one type carries it.
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index t) const;
    std::vector<const TypeInfo*> All() const;

    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    // "Ns.Name, module" (only that module is searched) or a plain name as Find takes it.
    const TypeInfo* FindQualified(const std::string& qualifiedName) const;
    const TypeInfo* FindInModule(const std::string& name, const std::string& module) const;

    // How a std::any holding a T, T*, const T*, std::shared_ptr<T> or Ref<T> of a
    // registered T designates its object; RegisterType fills it in.
    using ViewFn = std::function<ObjectView(const std::any&)>;
    void AddView(std::type_index held, ViewFn view);
    const ViewFn* FindView(std::type_index held) const;

private:
    // Types may register lazily (first StaticType call) while other threads look up.
    mutable std::shared_mutex mutex_;
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::multimap<std::string, TypeInfo*> byShortName_;
    std::map<std::type_index, TypeInfo*> byCpp_;
    std::unordered_map<std::type_index, ViewFn> views_;
};

enum class MemberKind { Type, Field, Property, Method, Event };

// Any registered member, or a type, by identity: the key of member tables and the
// place where annotations are looked up, inherited ones included.
class MemberInfo {
public:
    MemberInfo() = default;
    MemberInfo(const TypeInfo& t) : kind_(MemberKind::Type), ptr_(&t) {}
    MemberInfo(const FieldInfo& f) : kind_(f.isProperty ? MemberKind::Property : MemberKind::Field), ptr_(&f) {}
    MemberInfo(const MethodInfo& m) : kind_(MemberKind::Method), ptr_(&m) {}
    MemberInfo(const EventInfo& e) : kind_(MemberKind::Event), ptr_(&e) {}

    explicit operator bool() const { return ptr_ != nullptr; }
    MemberKind kind() const { return kind_; }
    const void* identity() const { return ptr_; }
    const std::string& name() const;
    // The type that registered the member (for a type: its base).
    const TypeInfo* declaringType() const;
    const TypeInfo* asType() const { return kind_ == MemberKind::Type ? static_cast<const TypeInfo*>(ptr_) : nullptr; }
    const FieldInfo* asField() const;
    const MethodInfo* asMethod() const { return kind_ == MemberKind::Method ? static_cast<const MethodInfo*>(ptr_) : nullptr; }
    const EventInfo* asEvent() const { return kind_ == MemberKind::Event ? static_cast<const EventInfo*>(ptr_) : nullptr; }

    const AnnotationList& OwnAnnotations() const;
    // Own annotations in registration order, then, when inherit is set, the inherited
    // ones: for a type those of its base types, for a property, method or event those
    // of the same-named member of a base type (the member it overrides). Fields
    // inherit nothing. An inherited annotation is left out when one of its exact kind
    // is already listed.
    AnnotationList Annotations(bool inherit = true) const;
    // The one annotation of that kind or a derived kind; null when none; AmbiguousMatch
    // when several match.
    const Annotation* FindAnnotation(const AnnotationKind& kind, bool inherit = true) const;
    template <typename A>
    const A* GetAnnotation(bool inherit = true) const {
        return static_cast<const A*>(FindAnnotation(AnnotationKind::Of<A>(), inherit));
    }
    template <typename A>
    std::vector<const A*> GetAnnotations(bool inherit = true) const {
        std::vector<const A*> out;
        for (const auto& a : Annotations(inherit))
            if (auto* x = dynamic_cast<const A*>(a.get())) out.push_back(x);
        return out;
    }
    template <typename A>
    bool HasAnnotation(bool inherit = true) const { return !GetAnnotations<A>(inherit).empty(); }

    bool operator==(const MemberInfo& o) const { return ptr_ == o.ptr_; }
    struct Hash {
        size_t operator()(const MemberInfo& m) const { return std::hash<const void*>()(m.ptr_); }
    };

private:
    MemberKind kind_ = MemberKind::Type;
    const void* ptr_ = nullptr;
};

// An instance seen through the registry: its address as its registered run-time type.
struct ObjectView {
    void* self = nullptr;
    const TypeInfo* type = nullptr;

    explicit operator bool() const { return self && type; }

    // The run-time type when it is registered (engine objects, polymorphic classes),
    // else T's own.
    template <typename T>
    static ObjectView Of(T* p);
    // A value of a registered type held by value, pointer, shared_ptr or Ref; empty
    // for anything else and for null pointers. A view of a by-value any points into it.
    static ObjectView FromAny(const std::any& value);

    void* As(const TypeInfo& t) const { return type && self ? type->Upcast(self, t) : nullptr; }
    // Member access with the right address for the member's declaring type.
    // std::invalid_argument when the member belongs to no type of this view.
    std::any Get(const FieldInfo& f) const;
    void Set(const FieldInfo& f, const std::any& value) const;
    std::string Text(const FieldInfo& f) const;
    std::any Call(const MethodInfo& m, std::vector<std::any>& args) const;
    void* AddressFor(const TypeInfo* declaring, bool isStatic, const std::string& member) const;
};

std::string TypeNameFromCpp(const char* spelled);  // "Qv::Cs::Foo" -> "Qv.Cs.Foo"
// The dotted name of a C++ type from its type_info; usable while types still register.
std::string CppTypeName(const std::type_info& t);

// ---- value traits: how one C++ type reads from and writes to JSON ----

template <typename T, typename Enable = void>
struct FieldTraits;  // no trait: the field's type is not loadable; register it with Json or a struct

template <typename T>
concept HasStaticType = requires { { T::StaticType() } -> std::same_as<const TypeInfo&>; };

// ---- text forms ----

// A value as text: "True"/"False", shortest round-trip numbers, text as it is, "" for
// a null reference, an engine object as "name (Type.Name)", vectors as "(x, y, z)",
// dates "yyyy-mm-dd hh:mm:ss", registered classes by their type name.
std::string AnyToText(const std::any& value);
std::string ObjectText(const Object* o);

namespace detail {
std::string NumberText(double v, bool single);
void AddTextForm(std::type_index t, std::function<std::string(const std::any&)> f);
template <typename>
struct IsRef : std::false_type {};
template <typename U>
struct IsRef<Ref<U>> : std::true_type {
    using target = U;
};
template <typename>
struct IsSharedPtr : std::false_type {};
template <typename U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    using target = U;
};
template <typename F>
concept Streamable = requires(std::ostream& o, const F& v) { o << v; };
}  // namespace detail

template <typename F>
std::string ToText(const F& v) {
    if constexpr (std::is_same_v<F, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_same_v<F, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<F, const char*> || std::is_same_v<F, char*>) {
        return v ? std::string(v) : std::string();
    } else if constexpr (std::is_floating_point_v<F>) {
        return detail::NumberText(static_cast<double>(v), sizeof(F) == 4);
    } else if constexpr (std::is_same_v<F, char>) {
        return std::string(1, v);
    } else if constexpr (std::is_integral_v<F>) {
        return std::to_string(v);
    } else if constexpr (std::is_enum_v<F>) {
        return std::to_string(static_cast<std::underlying_type_t<F>>(v));
    } else if constexpr (detail::IsRef<F>::value) {
        return ObjectText(v.get());
    } else if constexpr (std::is_pointer_v<F>) {
        using U = std::remove_cv_t<std::remove_pointer_t<F>>;
        if (!v) return {};
        if constexpr (std::is_base_of_v<Object, U>) return ObjectText(v);
        else if constexpr (!std::is_void_v<U> && !std::is_function_v<U>) return ToText(*v);
        else return CppTypeName(typeid(F));
    } else if constexpr (detail::IsSharedPtr<F>::value) {
        if (!v) return {};
        if constexpr (std::is_base_of_v<Object, typename detail::IsSharedPtr<F>::target>) return ObjectText(v.get());
        else return ToText(*v);
    } else if constexpr (std::is_same_v<F, DateTime>) {
        return v.toString();
    } else if constexpr (std::is_same_v<F, Vector2>) {
        return "(" + ToText(v.x) + ", " + ToText(v.y) + ")";
    } else if constexpr (std::is_same_v<F, Vector3>) {
        return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ")";
    } else if constexpr (std::is_same_v<F, Vector4> || std::is_same_v<F, Quaternion>) {
        return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ", " + ToText(v.w) + ")";
    } else if constexpr (std::is_same_v<F, Color>) {
        return "RGBA(" + ToText(v.r) + ", " + ToText(v.g) + ", " + ToText(v.b) + ", " + ToText(v.a) + ")";
    } else if constexpr (std::is_base_of_v<Object, F>) {
        return ObjectText(&v);
    } else if constexpr (HasStaticType<F>) {
        return F::StaticType().name;
    } else if constexpr (detail::Streamable<F>) {
        std::ostringstream s;
        s << v;
        return s.str();
    } else {
        return CppTypeName(typeid(F));
    }
}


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

namespace detail {
template <typename F>
struct Loadable : std::bool_constant<requires { FieldTraits<F>::kind; }> {};
template <typename X>
struct Loadable<std::vector<X>> : Loadable<X> {};
template <typename X, size_t N>
struct Loadable<std::array<X, N>> : Loadable<X> {};

std::string ModuleOfFile(const char* file);

template <typename F>
void EnsureTextForm() {
    if constexpr (std::is_copy_constructible_v<F>) {
        static const bool once = (AddTextForm(typeid(F), [](const std::any& a) { return ToText(std::any_cast<const F&>(a)); }), true);
        (void)once;
    }
}

template <typename U>
const TypeInfo* TypeOf() {
    if constexpr (HasStaticType<U>) return &U::StaticType();
    else return TypeRegistry::Get().Find(typeid(U));
}

// What a value of type F refers to: Ref<U>, U*, std::shared_ptr<U>, or itself when F is
// a registered class.
template <typename F>
struct Referenced {
    using type = void;
};
template <typename U>
struct Referenced<Ref<U>> {
    using type = U;
};
template <typename U>
struct Referenced<U*> {
    using type = std::remove_cv_t<U>;
};
template <typename U>
struct Referenced<std::shared_ptr<U>> {
    using type = std::remove_cv_t<U>;
};

// Fills typeName, kind, cppType, referencedType and the text form for a value of F.
template <typename F>
void DescribeValue(FieldInfo& f) {
    f.cppType = typeid(F);
    if constexpr (Loadable<F>::value) {
        f.typeName = FieldTraits<F>::name();
        f.kind = FieldTraits<F>::kind;
    } else {
        f.typeName = CppTypeName(typeid(F));
        f.kind = FieldKind::Other;
    }
    using U = typename Referenced<F>::type;
    if constexpr (!std::is_void_v<U> && std::is_class_v<U>) f.referencedType = [] { return TypeOf<U>(); };
    else if constexpr (HasStaticType<F>) f.referencedType = [] { return &F::StaticType(); };
    EnsureTextForm<F>();
}

// Object-reference helpers for Ref<U> and U* of engine objects; get(self) yields the
// value, put(self, value) stores it.
template <typename F, typename Get, typename Put>
void DescribeReference(FieldInfo& f, Get get, Put put) {
    using U = typename Referenced<F>::type;
    if constexpr (IsRef<F>::value || std::is_pointer_v<F>) {
        if constexpr (IsRef<F>::value) f.holdsReference = [get](const void* self) { return static_cast<bool>(get(self).id()); };
        else f.holdsReference = [get](const void* self) { return get(self) != nullptr; };
        if constexpr (std::is_base_of_v<Object, U> && !std::is_same_v<Put, std::nullptr_t>) {
            f.assignObject = [put](void* self, Object* target) {
                U* u = target ? dynamic_cast<U*>(target) : nullptr;
                if (target && !u) return false;
                put(self, F(u));
                return true;
            };
        }
    }
}

template <typename R, typename... A, typename Fn, size_t... I>
std::any CallWith(const Fn& fn, void* self, std::vector<std::any>& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        fn(self, std::any_cast<std::decay_t<A>&>(args[I])...);
        return {};
    } else {
        return std::any(fn(self, std::any_cast<std::decay_t<A>&>(args[I])...));
    }
}
}  // namespace detail

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename F, typename C>
    FieldInfo& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.declaringType = &info_;
        detail::DescribeValue<F>(f);
        auto ref = [member](const void* self) -> const F& { return static_cast<const T*>(self)->*member; };
        if constexpr (detail::Loadable<F>::value) {
            if constexpr (!std::is_const_v<F>)
                f.load = [member, n = f.name](void* self, const Json& j, LoadContext& c) {
                    FieldTraits<F>::load(static_cast<T*>(self)->*member, j, c, n);
                };
            f.save = [member](const void* self, SaveContext& c) { return FieldTraits<F>::save(static_cast<const T*>(self)->*member, c); };
        }
        f.address = [member](void* self) -> void* { return const_cast<std::remove_const_t<F>*>(&(static_cast<T*>(self)->*member)); };
        f.text = [ref](const void* self) { return ToText(ref(self)); };
        if constexpr (std::is_copy_constructible_v<F>)
            f.get = [member](const void* self) -> std::any { return static_cast<const T*>(self)->*member; };
        if constexpr (std::is_copy_assignable_v<F>) {
            f.set = [member](void* self, const std::any& v) { static_cast<T*>(self)->*member = std::any_cast<F>(v); };
            detail::DescribeReference<F>(f, ref, [member](void* self, F v) { static_cast<T*>(self)->*member = std::move(v); });
        } else {
            detail::DescribeReference<F>(f, ref, nullptr);
        }
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    // A static data member: listed and read like a field, never loaded from data.
    template <typename F>
    FieldInfo& Field(const char* name, F* member) {
        FieldInfo f;
        f.name = name;
        f.isStatic = true;
        f.declaringType = &info_;
        detail::DescribeValue<F>(f);
        auto ref = [member](const void*) -> const F& { return *member; };
        f.address = [member](void*) -> void* { return const_cast<std::remove_const_t<F>*>(member); };
        f.text = [ref](const void* self) { return ToText(ref(self)); };
        if constexpr (std::is_copy_constructible_v<F>) f.get = [member](const void*) -> std::any { return *member; };
        if constexpr (std::is_copy_assignable_v<F>) {
            f.set = [member](void*, const std::any& v) { *member = std::any_cast<F>(v); };
            detail::DescribeReference<F>(f, ref, [member](void*, F v) { *member = std::move(v); });
        } else {
            detail::DescribeReference<F>(f, ref, nullptr);
        }
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    // A property stored in a member (the member is its backing field).
    template <typename F, typename C>
    FieldInfo& MemberProperty(const char* name, F C::*member) {
        FieldInfo& f = Field(name, member);
        f.isProperty = true;
        f.address = nullptr;
        return f;
    }

    // A getter/setter pair (the setter may be null for a read-only property).
    template <typename G, typename C, typename S>
    FieldInfo& Property(const char* name, G (C::*getter)() const, void (C::*setter)(S)) {
        using F = std::decay_t<G>;
        auto get = [getter](const void* self) -> F { return F((static_cast<const T*>(self)->*getter)()); };
        if (!setter) return AddProperty<F>(name, get, nullptr, false);
        return AddProperty<F>(name, get, [setter](void* self, F v) { (static_cast<T*>(self)->*setter)(std::move(v)); }, false);
    }
    template <typename G, typename C>
    FieldInfo& Property(const char* name, G (C::*getter)() const) {
        using F = std::decay_t<G>;
        return AddProperty<F>(name, [getter](const void* self) -> F { return F((static_cast<const T*>(self)->*getter)()); }, nullptr, false);
    }
    // Static properties.
    template <typename G, typename S>
    FieldInfo& Property(const char* name, G (*getter)(), void (*setter)(S)) {
        using F = std::decay_t<G>;
        auto get = [getter](const void*) -> F { return F(getter()); };
        if (!setter) return AddProperty<F>(name, get, nullptr, true);
        return AddProperty<F>(name, get, [setter](void*, F v) { setter(std::move(v)); }, true);
    }
    template <typename G>
    FieldInfo& Property(const char* name, G (*getter)()) {
        using F = std::decay_t<G>;
        return AddProperty<F>(name, [getter](const void*) -> F { return F(getter()); }, nullptr, true);
    }

    template <typename C>
    MethodInfo& Method(const char* name, void (C::*m)()) {
        MethodInfo mi{name, false, {}, [m](void* self, const MessageArg&) { (static_cast<T*>(self)->*m)(); }};
        mi.call = [m](void* self, std::vector<std::any>& args) -> std::any {
            if (!args.empty()) throw std::invalid_argument("method takes no argument");
            (static_cast<T*>(self)->*m)();
            return {};
        };
        return AddMethod(std::move(mi));
    }
    template <typename C>
    MethodInfo& Method(const char* name, void (C::*m)(const MessageArg&)) {
        MethodInfo mi{name, true, {}, [m](void* self, const MessageArg& a) { (static_cast<T*>(self)->*m)(a); }};
        mi.parameterTypes = {typeid(MessageArg)};
        mi.call = [m](void* self, std::vector<std::any>& args) -> std::any {
            if (args.size() != 1) throw std::invalid_argument("method takes one argument");
            (static_cast<T*>(self)->*m)(args[0]);
            return {};
        };
        return AddMethod(std::move(mi));
    }
    // Any other signature; arguments are cast from std::any by their decayed types.
    template <typename R, typename C, typename... A>
    MethodInfo& Method(const char* name, R (C::*m)(A...)) {
        return GeneralMethod<R, A...>(name, [m](void* self, auto&&... a) -> R { return (static_cast<T*>(self)->*m)(std::forward<decltype(a)>(a)...); });
    }
    template <typename R, typename C, typename... A>
    MethodInfo& Method(const char* name, R (C::*m)(A...) const) {
        return GeneralMethod<R, A...>(name, [m](void* self, auto&&... a) -> R { return (static_cast<const T*>(self)->*m)(std::forward<decltype(a)>(a)...); });
    }

    // An event with its add and remove operations, each taking one handler.
    template <typename H, typename C>
    EventInfo& Event(const char* name, void (C::*add)(H), void (C::*remove)(H)) {
        using D = std::decay_t<H>;
        EventInfo e;
        e.name = name;
        e.handlerType = typeid(D);
        e.declaringType = &info_;
        e.add = [add](void* self, const std::any& h) { (static_cast<T*>(self)->*add)(std::any_cast<D>(h)); };
        e.remove = [remove](void* self, const std::any& h) { (static_cast<T*>(self)->*remove)(std::any_cast<D>(h)); };
        info_.events.push_back(std::move(e));
        return info_.events.back();
    }

    void Attribute(const std::string& key, const std::string& value = "") { info_.attributes[key] = value; }
    void Annotate(AnnotationPtr a) { info_.annotations.push_back(std::move(a)); }
    template <typename A>
        requires std::is_base_of_v<Annotation, A>
    void Annotate(A a) { Annotate(std::make_shared<const A>(std::move(a))); }
    TypeInfo& info() { return info_; }

private:
    template <typename F, typename Get, typename Set>
    FieldInfo& AddProperty(const char* name, Get get, Set set, bool isStatic) {
        FieldInfo f;
        f.name = name;
        f.isProperty = true;
        f.isStatic = isStatic;
        f.declaringType = &info_;
        detail::DescribeValue<F>(f);
        if constexpr (detail::Loadable<F>::value) f.save = [get](const void* self, SaveContext& c) { return FieldTraits<F>::save(get(self), c); };
        f.get = [get](const void* self) -> std::any { return get(self); };
        f.text = [get](const void* self) { return ToText(get(self)); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>) {
            if constexpr (detail::Loadable<F>::value)
                if (!isStatic)
                    f.load = [get, set, n = f.name](void* self, const Json& j, LoadContext& c) {
                        F v = get(self);
                        FieldTraits<F>::load(v, j, c, n);
                        set(self, v);
                    };
            f.set = [set](void* self, const std::any& v) { set(self, std::any_cast<F>(v)); };
        }
        detail::DescribeReference<F>(f, get, set);
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }
    MethodInfo& AddMethod(MethodInfo mi) {
        mi.declaringType = &info_;
        info_.methods.push_back(std::move(mi));
        return info_.methods.back();
    }

    template <typename R, typename... A, typename Fn>
    MethodInfo& GeneralMethod(const char* name, Fn fn) {
        MethodInfo mi;
        mi.name = name;
        mi.takesArgument = sizeof...(A) == 1;
        mi.parameterTypes = {std::type_index(typeid(std::decay_t<A>))...};
        mi.returnType = typeid(std::decay_t<R>);
        mi.call = [fn, n = std::string(name)](void* self, std::vector<std::any>& args) -> std::any {
            if (args.size() != sizeof...(A))
                throw std::invalid_argument(n + " takes " + std::to_string(sizeof...(A)) + " arguments, given " + std::to_string(args.size()));
            return detail::CallWith<R, A...>(fn, self, args, std::index_sequence_for<A...>{});
        };
        mi.invoke = [call = mi.call](void* self, const MessageArg& a) {
            std::vector<std::any> args;
            if constexpr (sizeof...(A) == 1) args.push_back(a);
            call(self, args);
        };
        return AddMethod(std::move(mi));
    }

    TypeInfo& info_;
};

template <typename T>
ObjectView ObjectView::Of(T* p) {
    using U = std::remove_cv_t<T>;
    if (!p) return {};
    U* q = const_cast<U*>(p);
    if constexpr (std::is_base_of_v<Object, U>) {
        const TypeInfo& t = q->type();
        return {t.downcast(q), &t};
    } else {
        if constexpr (std::is_polymorphic_v<U>)
            if (const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(*q)))) return {dynamic_cast<void*>(q), t};
        if (const TypeInfo* t = detail::TypeOf<U>()) return {q, t};
        return {};
    }
}

template <typename T>
const TypeInfo& RegisterType(const char* spelled, const char* file = nullptr) {
    auto info = std::make_unique<TypeInfo>();
    // Spelled without a namespace inside one: the C++ name says where it lives.
    info->name = std::string(spelled).find("::") == std::string::npos ? CppTypeName(typeid(T)) : TypeNameFromCpp(spelled);
    auto dot = info->name.rfind('.');
    info->shortName = dot == std::string::npos ? info->name : info->name.substr(dot + 1);
    info->cppType = typeid(T);
    info->module = detail::ModuleOfFile(file);
    info->isPolymorphic = std::is_polymorphic_v<T>;
    info->isAbstract = std::is_abstract_v<T>;
    if constexpr (std::is_base_of_v<Object, T>) {
        info->isObject = true;
        if constexpr (!std::is_same_v<T, Object>) {
            info->base = &T::Super::StaticType();
            info->toBase = [](void* p) -> void* { return static_cast<typename T::Super*>(static_cast<T*>(p)); };
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Object>(new T()); };
        info->downcast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    } else {
        if constexpr (requires { typename T::Super; }) {
            if constexpr (!std::is_void_v<typename T::Super>) {
                static_assert(std::is_base_of_v<typename T::Super, T>, "the registered base must be a base class");
                info->base = &T::Super::StaticType();
                info->toBase = [](void* p) -> void* { return static_cast<typename T::Super*>(static_cast<T*>(p)); };
            }
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->construct = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
    const TypeInfo* t = &added;
    auto& reg = TypeRegistry::Get();
    if constexpr (std::is_copy_constructible_v<T>)
        reg.AddView(typeid(T), [t](const std::any& a) { return ObjectView{const_cast<T*>(std::any_cast<T>(&a)), t}; });
    reg.AddView(typeid(T*), [](const std::any& a) { return ObjectView::Of(std::any_cast<T*>(a)); });
    reg.AddView(typeid(const T*), [](const std::any& a) { return ObjectView::Of(std::any_cast<const T*>(a)); });
    reg.AddView(typeid(std::shared_ptr<T>), [](const std::any& a) { return ObjectView::Of(std::any_cast<const std::shared_ptr<T>&>(a).get()); });
    if constexpr (std::is_base_of_v<Object, T>)
        reg.AddView(typeid(Ref<T>), [](const std::any& a) { return ObjectView::Of(std::any_cast<const Ref<T>&>(a).get()); });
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
    using Super = void;                                                       \
    static const ::eng::TypeInfo& StaticType();                               \
    static void RegisterMembers(::eng::TypeBuilder<T>& eng_builder);          \
                                                                              \
public:

// A class that is no engine object, with a registered base (void for none). Its
// run-time type is found through typeid when it is polymorphic.
#define ENG_CLASS(T, Base)                                                    \
public:                                                                       \
    using Self = T;                                                           \
    using Super = Base;                                                       \
    static const ::eng::TypeInfo& StaticType();                               \
    static void RegisterMembers(::eng::TypeBuilder<T>& eng_builder);          \
                                                                              \
public:

#define ENG_CONCAT_(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_(a, b)

// Registers T at start-up and opens the body that lists its members.
#define ENG_REGISTER(T)                                                                                 \
    const ::eng::TypeInfo& T::StaticType() {                                                            \
        static const ::eng::TypeInfo& info = ::eng::RegisterType<T>(#T, __FILE__);                      \
        return info;                                                                                    \
    }                                                                                                   \
    namespace {                                                                                         \
    [[maybe_unused]] const ::eng::TypeInfo& ENG_CONCAT(eng_registered_, __COUNTER__) = T::StaticType(); \
    }                                                                                                   \
    void T::RegisterMembers([[maybe_unused]] ::eng::TypeBuilder<T>& eng_builder)

#define ENG_FIELD(name) eng_builder.Field(#name, &Self::name)
#define ENG_PROPERTY(name, getter, setter) eng_builder.Property(#name, &Self::getter, &Self::setter)
#define ENG_METHOD(name) eng_builder.Method(#name, &Self::name)
#define ENG_READONLY_PROPERTY(name, getter) eng_builder.Property(#name, &Self::getter)
// A property whose backing store is the member (read and written directly).
#define ENG_AUTO_PROPERTY(name, member) eng_builder.MemberProperty(#name, &Self::member)
#define ENG_EVENT(name, adder, remover) eng_builder.Event(#name, &Self::adder, &Self::remover)
// An annotation on the type being registered: ENG_ANNOTATE(Qv::Aop::AopClassAttribute{...}).
#define ENG_ANNOTATE(...) eng_builder.Annotate(__VA_ARGS__)
