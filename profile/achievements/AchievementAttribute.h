#pragma once
// On a property of an achievement class: the events each write of the property is
// checked against, in order. Each type derives from AbsAchievementEvent and can be
// made without arguments; the handler makes one instance per type and keeps it.
#include <type_traits>
#include <vector>

#include "engine/TypeRegistry.h"
#include "profile/achievements/AbsAchievementEvent.h"

namespace Qv::Achievements {

class AchievementAttribute : public eng::Annotation {
public:
    using TypeRef = const eng::TypeInfo& (*)();

    explicit AchievementAttribute(std::vector<TypeRef> types) : achievementEventTypes(std::move(types)) {}
    template <typename... E>
    static AchievementAttribute Of() {
        static_assert((std::is_base_of_v<AbsAchievementEvent, E> && ...),
                      "achievement events derive from AbsAchievementEvent");
        return AchievementAttribute({&E::StaticType...});
    }

    std::vector<TypeRef> achievementEventTypes;
};

}  // namespace Qv::Achievements
