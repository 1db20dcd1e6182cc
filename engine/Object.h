#pragma once
// Base of everything the engine hands out by handle: scene objects, components and
// assets. Each object owns a slot in a global table; the slot's generation moves on
// when the object dies, so a Ref taken earlier reads as null from then on, even
// after the slot is reused.
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

struct TypeInfo;
template <typename T>
class TypeBuilder;

struct ObjectId {
    uint32_t slot = 0;  // 0 is never used
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    using Self = Object;
    static const TypeInfo& StaticType();
    static void RegisterMembers(TypeBuilder<Object>& builder);
    virtual const TypeInfo& type() const;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    ObjectId id() const { return id_; }

    // True from Destroy until the object is swept at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Whether the object with this id still exists.
    static bool Alive(ObjectId id);
    static Object* Lookup(ObjectId id);
    static size_t LiveCount();

protected:
    bool destroyPending_ = false;
    friend class Engine;

private:
    std::string name_;
    ObjectId id_;
};

// A handle to an object that reads as null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && Object::Lookup(id_) == static_cast<const Object*>(ptr_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    ObjectId id() const { return id_; }

    template <typename U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

// The alive test for raw pointers: set, and the engine has not destroyed it.
inline bool IsAlive(const Object* o) { return o && Object::Lookup(o->id()) == o; }

}  // namespace eng
