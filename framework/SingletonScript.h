#pragma once
// A component singleton: the one TInstance of the running scenes, found or made on
// the scene object named "_" + TInstance's simple class name. It belongs to its scene:
// after a scene change the next Instance() makes a fresh one. A second TInstance
// created while the first lives removes itself (its object stays).
//
//   class AudioManager : public Qv::Cs::SingletonScript<AudioManager> { ... };
//
// Main thread only: the lazy creation has no lock.
#include <type_traits>

#include "engine/GameObject.h"
#include "framework/Dev.h"
#include "framework/TypeNames.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"

namespace Qv::Cs {

template <typename TInstance>
class SingletonScript : public eng::Component {
public:
    static TInstance* Instance() {
        static_assert(std::is_base_of_v<SingletonScript<TInstance>, TInstance>, "TInstance must derive from SingletonScript<TInstance>");
        if (TInstance* cached = sInstance.get()) return cached;
        eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew("_" + Qv::SimpleTypeName<TInstance>());
        TInstance* c = Qv::Components::ComponentHelper::Get<TInstance>(holder);
        sInstance = c;
        return c;
    }

    // The creation step. A subclass that overrides it calls this first.
    void Awake() override {
        auto* self = static_cast<TInstance*>(this);
        TInstance* cached = sInstance.get();
        if (cached && cached != self) {
            Dev::Log::D("TInstance:" + cached->gameObject()->name());
            Dev::Log::D("Destroy:" + gameObject()->name() + ":" + Qv::SimpleTypeName(typeid(*this)));
            eng::Destroy(this);
            return;
        }
        sInstance = self;
    }

protected:
    inline static eng::Ref<TInstance> sInstance;
};

}  // namespace Qv::Cs
