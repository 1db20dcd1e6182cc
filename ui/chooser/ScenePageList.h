#pragma once
// The level list's scroll view helper: shows the scroll arrows from the view's
// value (no "up" at the start, no "down" at the end) and, once the view's anchor
// has settled, nudges the level scroll on every scene change.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIScrollView.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class ScenePageList : public eng::Component {
    ENG_OBJECT(ScenePageList, eng::Component)

    eng::Ref<eng::ui::UIScrollView> s;
    eng::Ref<eng::ui::UIAnchor> a;
    eng::Ref<eng::GameObject> up;
    eng::Ref<eng::GameObject> down;
    float v = 0;

    void scroll(float value);
    // The argument is not read: the level is.
    void go(int ignored);
    eng::Routine DelayGoto(int a);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};
