#pragma once
// The up and down arrows of a scrolling list, shown from the scroll view's value:
// no "up" at the start of the list (0), no "down" at its end (1), within 0.001.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/UIScrollView.h"

class PageList : public eng::Component {
    ENG_OBJECT(PageList, eng::Component)

    eng::Ref<eng::ui::UIScrollView> s;
    eng::Ref<eng::GameObject> up;
    eng::Ref<eng::GameObject> down;
    float value = 0;  // the last scroll value

    void scroll(float v);
    // Waits 0.4 s and does nothing else; nothing starts it.
    eng::Routine DelayGoto(int a);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::ui::UIScrollView> subscribedTo_;
    uint64_t subscription_ = 0;
};
