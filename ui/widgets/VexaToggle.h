#pragma once
// One tab or choice: its child named with "on" shows when chosen, the one named
// with "off" when not; a click on any direct child chooses it through its group.
// A toggle with default_item set is chosen the next time it is enabled (the shop
// opened on a given tab).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class VexaTogglePage;
class VexaToggleGroup;

class VexaToggle : public eng::Component {
    ENG_OBJECT(VexaToggle, eng::Component)

    eng::Ref<eng::GameObject> on;
    eng::Ref<eng::GameObject> off;
    bool isShow = false;
    eng::Ref<VexaTogglePage> page;
    eng::Ref<VexaToggleGroup> group;
    eng::Vector2 to{0, 0};
    eng::Vector2 from{0, 0};
    bool default_item = false;
    bool voice = false;  // shows the sound setting
    int t = 1;
    int num = 0;  // scene number of a scene-picker toggle

    void Awake() override;
    void OnEnable() override;
    void init();
    void Choose();
    void UnChoose();
    void ButtonClick(eng::GameObject* button);
    void SetGroup(VexaToggleGroup* g);
};
