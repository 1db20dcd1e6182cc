#pragma once
// Stand-in for the framework core's component singleton base until it lands: one
// live instance per class, found or made on the scene object "_" + the class's
// short name. A second instance logs the two lines of the real base and removes
// its own component (its object stays). Derived classes that override Awake call
// this Awake first.
#include <string>

#include "engine/GameObject.h"
#include "framework/Dev.h"
#include "framework/interim/SceneHolder.h"

namespace Qv::Interim {

template <typename T>
class SingletonComponent : public eng::Component {
public:
    static T* Instance() {
        if (T* t = instance_.get(); t && !t->destroyPending()) return t;
        eng::GameObject* holder = SceneHolder::FindOrNew("_" + T::StaticType().shortName);
        T* c = SceneHolder::GetOrAdd<T>(holder);
        instance_ = c;
        return c;
    }

    void Awake() override {
        T* cached = instance_.get();
        if (cached && !cached->destroyPending() && cached != this) {
            Dev::Log::D("TInstance:" + cached->gameObject()->name());
            Dev::Log::D("Destroy:" + gameObject()->name() + ":" + type().shortName);
            eng::Destroy(this);
            return;
        }
        instance_ = static_cast<T*>(this);
    }

protected:
    // True when this component is the one live instance (false for a duplicate
    // that is on its way out).
    bool IsInstance() const { return instance_.get() == this; }

private:
    inline static eng::Ref<T> instance_;
};

}  // namespace Qv::Interim
