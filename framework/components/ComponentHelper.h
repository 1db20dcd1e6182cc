#pragma once
// Getting, adding and setting components. Get is the basis of every component
// singleton: the object's component of that type, added when it has none.
#include <any>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "framework/Dev.h"

namespace Qv::Components {

class ComponentHelper {
public:
    // Null only for an object that is not alive.
    template <typename T>
    static T* Get(eng::GameObject* gameObject) {
        if (!eng::IsAlive(gameObject)) return nullptr;
        if (T* c = gameObject->GetComponent<T>()) return c;
        return gameObject->AddComponent<T>();
    }
    // The same for a type known at run time; null (logged) when the type cannot be made.
    static eng::Component* Get(eng::GameObject* gameObject, const eng::TypeInfo& type);

    // The object at the slash path below go, or null.
    static eng::GameObject* GetChild(eng::GameObject* go, const std::string& path);
    template <typename T>
    static T* GetChild(eng::GameObject* go, const std::string& path) {
        eng::GameObject* child = GetChild(go, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // The T of the object at the path, added when missing; null when there is no such object.
    template <typename T>
    static T* GetChildOrNew(eng::GameObject* go, const std::string& path) {
        return Get<T>(GetChild(go, path));
    }

    // Set a registered property (ENG_PROPERTY) or field (ENG_FIELD) through the type's
    // field list. The value must be of the member's exact type. A failure (no component,
    // no such member, a value of another type) is written with Dev::Log::E and ends the
    // call; components handled before it keep their new values.
    template <typename T, typename V>
    static void SetProperty(eng::GameObject* gameObject, const std::string& propertyName, const V& value) {
        try {
            T* c = gameObject ? gameObject->GetComponent<T>() : nullptr;
            if (!c) throw std::invalid_argument("SetProperty: no " + T::StaticType().name + " on " + NameOf(gameObject));
            SetMember(T::StaticType(), c, propertyName, true, std::any(value));
        } catch (const std::exception& e) {
            Dev::Log::E(Describe(e));
        }
    }
    template <typename T, typename V>
    static void SetPropertyInChildren(eng::GameObject* gameObject, const std::string& propertyName, const V& value) {
        SetInChildren<T>(gameObject, propertyName, true, std::any(value));
    }
    template <typename T, typename V>
    static void SetFieldInChildren(eng::GameObject* gameObject, const std::string& fieldName, const V& value) {
        SetInChildren<T>(gameObject, fieldName, false, std::any(value));
    }

private:
    template <typename T>
    static void SetInChildren(eng::GameObject* gameObject, const std::string& member, bool property, const std::any& value) {
        try {
            if (!gameObject) throw std::invalid_argument("no object to search for " + T::StaticType().name);
            for (T* c : gameObject->GetComponentsInChildren<T>()) SetMember(T::StaticType(), c, member, property, value);
        } catch (const std::exception& e) {
            Dev::Log::E(Describe(e));
        }
    }
    // Throws std::invalid_argument for a missing member, std::bad_any_cast for a wrong value.
    static void SetMember(const eng::TypeInfo& type, eng::Object* target, const std::string& member, bool property,
                          const std::any& value);
    static std::string NameOf(const eng::GameObject* g);
    // The error's full text: its type and message.
    static std::string Describe(const std::exception& e);
};

}  // namespace Qv::Components
