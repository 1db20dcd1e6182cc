/*
 * Answers handler, property and annotation lookups from three process-wide tables that fill on
 * demand. An accessor message leads from its type and method name to a field, and that field's
 * identity plus an annotation kind leads to the annotation. A call that carries a method record
 * skips the field step. Messages that are no method call yield null or false, not an error.
 */
#include "framework/aop/AopAttributeHelper.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <typeindex>

namespace Qv::Aop {

namespace {

template <typename K, typename V>
class Table {
public:
    template <typename Make>
    V GetOrMake(const K& key, Make make) {
        {
            std::shared_lock read(mutex_);
            auto it = map_.find(key);
            if (it != map_.end()) return it->second;
        }
        std::unique_lock write(mutex_);
        // Looks again because another thread may have stored the key between the release of the
        // read lock and the grant of the write lock.
        auto it = map_.find(key);
        if (it != map_.end()) return it->second;
        // Runs under the exclusive lock, so make must not ask the same table again: the mutex is
        // not recursive.
        V v = make();  // an error stores nothing
        map_.emplace(key, v);
        return v;
    }

private:
    std::shared_mutex mutex_;
    std::map<K, V> map_;
};

// Made by the first use and kept for the process.
Table<const eng::TypeInfo*, std::shared_ptr<IMessageHandler>>& sMsgHandlerDict() {
    static auto* t = new Table<const eng::TypeInfo*, std::shared_ptr<IMessageHandler>>();
    return *t;
}
Table<std::pair<std::string, std::string>, const eng::FieldInfo*>& sPropDict() {
    static auto* t = new Table<std::pair<std::string, std::string>, const eng::FieldInfo*>();
    return *t;
}
Table<std::pair<const void*, std::type_index>, const eng::Annotation*>& sAttrDict() {
    static auto* t = new Table<std::pair<const void*, std::type_index>, const eng::Annotation*>();
    return *t;
}

bool HasPrefix(const IMessage& msg, const char* prefix) {
    auto* call = dynamic_cast<const MethodCallMessage*>(&msg);
    return call && call->MethodName().rfind(prefix, 0) == 0;
}

}  // namespace

std::shared_ptr<IMessageHandler> AopAttributeHelper::GetMessageHandler(const eng::TypeInfo& type) {
    return sMsgHandlerDict().GetOrMake(&type, [&]() -> std::shared_ptr<IMessageHandler> {
        if (!type.construct) throw std::runtime_error(type.name + " cannot be made without arguments");
        std::shared_ptr<void> made = type.construct();
        void* h = type.Upcast(made.get(), IMessageHandler::StaticType());
        // A null result is stored as well, so a type that is no handler is constructed once and
        // not on each request.
        if (!h) return nullptr;
        // Shares ownership with made but points at its IMessageHandler part, whose address may
        // differ from that of the whole object.
        return std::shared_ptr<IMessageHandler>(made, static_cast<IMessageHandler*>(h));
    });
}

const eng::FieldInfo* AopAttributeHelper::GetPropertyInfo(const IMessage& msg) {
    auto* call = dynamic_cast<const MethodCallMessage*>(&msg);
    if (!call) return nullptr;
    const std::string& method = call->MethodName();
    if (method.size() < 4) throw std::out_of_range("GetPropertyInfo: method name \"" + method + "\" is no accessor name");
    return sPropDict().GetOrMake({call->TypeName(), method}, [&]() -> const eng::FieldInfo* {
        const eng::TypeInfo* type = eng::TypeRegistry::Get().FindQualified(call->TypeName());
        if (!type) return nullptr;
        // "get_Coins" gives "Coins". The four characters dropped are not checked, and a name of
        // exactly four leaves an empty property name.
        std::string name = method.substr(4);
        // Walks from the called type towards its bases, so a property redeclared in a derived
        // class hides the inherited one.
        for (const eng::TypeInfo* t = type; t; t = t->base)
            for (const auto& f : t->fields)
                if (f.isProperty && f.name == name) return &f;
        return nullptr;
    });
}

const AopMethodAttribute* AopAttributeHelper::GetMethodAttr(const IMessage& msg) {
    auto* call = dynamic_cast<const MethodCallMessage*>(&msg);
    if (!call || !call->MethodBase()) return nullptr;
    return static_cast<const AopMethodAttribute*>(FindAttr(*call->MethodBase(), eng::AnnotationKind::Of<AopMethodAttribute>()));
}

const eng::Annotation* AopAttributeHelper::FindAttr(const eng::MemberInfo& member, const eng::AnnotationKind& kind) {
    return sAttrDict().GetOrMake({member.identity(), kind.id}, [&] { return member.FindAnnotation(kind, true); });
}

bool AopAttributeHelper::IsGetMethod(const IMessage& msg) { return HasPrefix(msg, "get_"); }
bool AopAttributeHelper::IsSetMethod(const IMessage& msg) { return HasPrefix(msg, "set_"); }

}  // namespace Qv::Aop
