#pragma once
// A checkbox or, with a group number, one of a set of radio buttons: a click
// flips it (in a group, turning one on turns the others off; the last one on
// stays on unless optionCanBeNone). Its activeSprite fades in and out with it.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIWidget;

class UIToggle : public Component, public UIEventReceiver {
    ENG_OBJECT(UIToggle, Component)

    int group = 0;  // 0: no group
    Ref<UIWidget> activeSprite;
    bool startsActive = false;
    bool optionCanBeNone = false;
    bool instantTween = false;
    Delegate<> onChange;
    static UIToggle* current();

    bool value() const { return value_; }
    void setValue(bool on);
    static UIToggle* GetActiveToggle(int group);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;

private:
    void Set(bool on, bool notify);
    bool value_ = false;
    bool started_ = false;
};

}  // namespace eng::ui
