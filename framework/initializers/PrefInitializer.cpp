/*
 * Reads a preference entry of the annotation's type and writes it to the field, using the
 * annotation's default when the key is absent. The default is not written back to the store. It is
 * unpacked before the store is asked, so a default of the wrong type fails even if the key exists.
 */
#include "framework/initializers/PrefInitializer.h"

#include "engine/prefs/PrefStore.h"

namespace Qv::Initializers {

using Attributes::PrefType;

const Attributes::PrefInitAttribute* PrefInitializer::GetAttribute(const eng::FieldInfo& field) const {
    return Cs::ClassHelper::GetAttribute<Attributes::PrefInitAttribute>(field);
}

bool PrefInitializer::Init(const eng::ObjectView& t, eng::GameObject*, const eng::FieldInfo& field) {
    try {
        const auto* mark = GetAttribute(field);
        if (!mark || mark->Name.empty()) return false;
        auto& store = eng::PrefStore::global();
        std::any value;
        switch (mark->Type) {
        case PrefType::String: {
            std::string fallback;
            // A string literal passed as Default is held in std::any as const char*, which a cast
            // to std::string would reject by throwing; a null pointer becomes empty text.
            if (auto* literal = std::any_cast<const char*>(&mark->Default)) fallback = *literal ? *literal : "";
            else if (mark->Default.has_value()) fallback = std::any_cast<std::string>(mark->Default);
            value = store.hasKey(mark->Name) ? store.getString(mark->Name, fallback) : fallback;
            break;
        }
        case PrefType::Integer: {
            int fallback = std::any_cast<int>(mark->Default);
            value = store.hasKey(mark->Name) ? store.getInt(mark->Name, fallback) : fallback;
            break;
        }
        case PrefType::Float: {
            // The cast needs the exact type: 1.5f works, while 1.5 is a double and throws, leaving
            // the field unclaimed.
            float fallback = std::any_cast<float>(mark->Default);
            value = store.hasKey(mark->Name) ? store.getFloat(mark->Name, fallback) : fallback;
            break;
        }
        default: return false;
        }
        t.Set(field, value);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Qv::Initializers
