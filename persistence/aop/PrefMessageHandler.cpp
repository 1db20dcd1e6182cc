/*
 * Backs properties with the preference store. SyncPostprocess receives a property call with its
 * result: for a getter, Get replaces the result with the stored value, and for a setter, Set
 * stores the argument. Both use GetKey for the name and StoredForm for the format, so the two
 * switches must stay matched, or a saved value can no longer be read. Exceptions from either end
 * in SyncPostprocess, which logs them.
 */
#include "persistence/aop/PrefMessageHandler.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "engine/WallClock.h"
#include "engine/prefs/PrefStore.h"
#include "framework/Dev.h"
#include "framework/aop/AopAttributeHelper.h"
#include "framework/aop/ReturnMessage.h"
#include "persistence/aop/AopPrefAttribute.h"

ENG_REGISTER(PrefMessageHandler) {}

using Qv::Aop::AopAttributeHelper;
using Qv::Aop::AopPrefAttribute;
using Qv::Aop::MethodCallMessage;

namespace {

// How a property is kept. Int64 and Date are stored as text and Bool as the number 1 or 0; None
// means the property is not stored at all.
enum class Stored { Text, Int32, Int64, Float, Bool, Date, None };

// The match is on the exact type, so a double, for example, gives None.
Stored StoredForm(const eng::FieldInfo& p) {
    const std::type_index t = p.cppType;
    if (t == typeid(std::string)) return Stored::Text;
    if (t == typeid(int32_t)) return Stored::Int32;
    if (t == typeid(int64_t)) return Stored::Int64;
    if (t == typeid(float)) return Stored::Float;
    if (t == typeid(bool)) return Stored::Bool;
    if (t == typeid(eng::DateTime)) return Stored::Date;
    return Stored::None;
}

// any_cast does not convert, so a default of 1.0 (a double) on a float property throws. Get calls
// this before reading the store, so a wrong default fails even when a value is stored.
template <typename T>
T DefaultAs(const std::any& d, T none, const std::string& key, const char* type) {
    if (!d.has_value()) return none;
    if (const T* v = std::any_cast<T>(&d)) return *v;
    throw std::invalid_argument("the default value of " + key + " is no " + type);
}

// The whole text must be the number: "12x" stops at the x and throws, as do an empty text and a
// value outside 64 bits.
int64_t ParseInt64(const std::string& text, const std::string& key) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("stored value of " + key + " \"" + text + "\" is no 64-bit integer");
    return v;
}

// The extra %c catches trailing text: "2024-01-05 10:20:30x" fills seven fields instead of six.
// Comparing with toString also rejects any spelling that Set would not have written.
eng::DateTime ParseDate(const std::string& text, const std::string& key) {
    eng::DateTime d;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second, &tail) != 6 ||
        !d.valid() || d.toString() != text)
        throw std::invalid_argument("stored value of " + key + " \"" + text + "\" is no date and time");
    return d;
}

}  // namespace

// A key in the annotation wins. Otherwise type "Game.Profile, Main" and method "getGold" give
// "Game.Profile_Gold". Renaming the type or property therefore loses sight of the saved value
// unless the annotation names a key.
std::string PrefMessageHandler::GetKey(const MethodCallMessage& call, const eng::FieldInfo& property) {
    std::string typeName = call.TypeName();
    try {
        if (const auto* a = eng::MemberInfo(property).GetAnnotation<AopPrefAttribute>(); a && !a->Key.empty()) return a->Key;
        typeName = typeName.substr(0, typeName.find(','));
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
    // Only the leading accessor word goes, so "Offset" keeps its "set".
    std::string rest = call.MethodName();
    if (rest.rfind("get", 0) == 0 || rest.rfind("set", 0) == 0) rest.erase(0, 3);
    return typeName + "_" + rest;
}

void PrefMessageHandler::SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessage>& result) {
    try {
        auto* call = dynamic_cast<const MethodCallMessage*>(msg.get());
        if (!call) return;
        // A getter is answered from the store only if its result is a ReturnMessage; any other
        // result is passed on unchanged.
        if (dynamic_cast<const Qv::Aop::ReturnMessage*>(result.get()) && AopAttributeHelper::IsGetMethod(*msg)) Get(msg, result);
        else if (AopAttributeHelper::IsSetMethod(*msg)) Set(*call);
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
}

// The result is replaced only at the very end, so a parse error, a wrong default or an unsupported
// type leaves the getter's own result in place.
void PrefMessageHandler::Get(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessage>& result) {
    const auto& call = dynamic_cast<const MethodCallMessage&>(*msg);
    const eng::FieldInfo* p = AopAttributeHelper::GetPropertyInfo(call);
    if (!p) return;
    const auto* mark = eng::MemberInfo(*p).GetAnnotation<AopPrefAttribute>();
    const std::any def = mark ? mark->DefaultValue : std::any{};
    const std::string defText = def.has_value() ? eng::AnyToText(def) : std::string();
    const std::string key = GetKey(call, *p);
    auto& store = eng::PrefStore::global();
    std::any value;
    switch (StoredForm(*p)) {
    case Stored::Text: value = store.getString(key, defText); break;
    case Stored::Int32: value = static_cast<int32_t>(store.getInt(key, DefaultAs<int32_t>(def, 0, key, "32-bit integer"))); break;
    // With nothing stored, the default goes through the same parser as a stored text, so it must
    // be written in the same form.
    case Stored::Int64: value = ParseInt64(store.getString(key, defText), key); break;
    case Stored::Float: value = store.getFloat(key, DefaultAs<float>(def, 0.0f, key, "float")); break;
    // Only a stored 1 reads as true; any other number is false.
    case Stored::Bool: value = store.getInt(key, DefaultAs<bool>(def, false, key, "bool") ? 1 : 0) == 1; break;
    case Stored::Date: value = ParseDate(store.getString(key, defText), key); break;
    case Stored::None: return;
    }
    // The new message keeps the arguments and context of the call, so only the value differs for
    // the caller.
    result = std::make_shared<Qv::Aop::ReturnMessage>(std::move(value), call.Args(), call.ArgCount(), call.CallContext(),
                                                      std::dynamic_pointer_cast<const MethodCallMessage>(msg));
}

void PrefMessageHandler::Set(const MethodCallMessage& call) {
    // Held until the method returns, so one setter at a time works out its key and writes.
    std::lock_guard lock(lockObj);
    const eng::FieldInfo* p = AopAttributeHelper::GetPropertyInfo(call);
    if (!p) return;
    if (call.ArgCount() < 1) throw std::invalid_argument(call.MethodName() + " without a value");
    const std::any& v = call.GetArg(0);
    const std::string key = GetKey(call, *p);
    auto& store = eng::PrefStore::global();
    // Each any_cast needs the exact type of the property; an argument of another type throws
    // before the store is touched, so the old value stays.
    switch (StoredForm(*p)) {
    case Stored::Text: store.setString(key, std::any_cast<const std::string&>(v)); break;
    case Stored::Int32: store.setInt(key, std::any_cast<int32_t>(v)); break;
    case Stored::Int64: store.setString(key, std::to_string(std::any_cast<int64_t>(v))); break;
    case Stored::Float: store.setFloat(key, std::any_cast<float>(v)); break;
    case Stored::Bool: store.setInt(key, std::any_cast<bool>(v) ? 1 : 0); break;
    case Stored::Date: store.setString(key, std::any_cast<const eng::DateTime&>(v).toString()); break;
    case Stored::None: break;
    }
}
