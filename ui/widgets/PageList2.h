#pragma once
// The up and down arrows of the scene carousel, shown from its draggable camera's
// value as PageList shows them from a scroll view's. It subscribes at its first
// frame, when the camera has made its panel list.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/chooser/VexaDraggableCamera.h"

class PageList2 : public eng::Component {
    ENG_OBJECT(PageList2, eng::Component)

    eng::Ref<VexaDraggableCamera> s;
    eng::Ref<eng::GameObject> up;
    eng::Ref<eng::GameObject> down;
    float value = 0;

    void scroll(float v);
    eng::Routine DelayGoto(int a);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t subscription_ = 0;
    bool subscribed_ = false;
};
