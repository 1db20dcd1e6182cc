#pragma once
// A component singleton that survives scene loads. Every such singleton lives on the
// one shared object "_DontDestroy". A second Instance component (say, in a scene
// entered again) removes its whole object, so the first copy stays for the process.
#include <type_traits>

#include "engine/GameObject.h"
#include "framework/Dev.h"
#include "framework/TypeNames.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"

namespace Qv::Cs {

template <typename Instance>
class DontDestroy : public eng::Component {
public:
    static constexpr const char* kHolderName = "_DontDestroy";

    static Instance* GetInstance() {
        static_assert(std::is_base_of_v<DontDestroy<Instance>, Instance>, "Instance must derive from DontDestroy<Instance>");
        if (Instance* cached = sInstance.get()) return cached;
        eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew(kHolderName);
        Instance* c = Qv::Components::ComponentHelper::Get<Instance>(holder);
        sInstance = c;
        return c;
    }

    // The creation step. A subclass that overrides it calls this first.
    void Awake() override {
        auto* self = static_cast<Instance*>(this);
        Instance* cached = sInstance.get();
        if (cached && cached != self) {
            Dev::Log::D("Destroy:" + gameObject()->name() + ":" + Qv::SimpleTypeName(typeid(*this)));
            // The object goes at the end of the frame; keeping it alive first would
            // carry its scene root into the survivors.
            eng::Destroy(gameObject());
            return;
        }
        sInstance = self;
        eng::DontDestroyOnLoad(gameObject());
    }

protected:
    inline static eng::Ref<Instance> sInstance;
};

}  // namespace Qv::Cs
