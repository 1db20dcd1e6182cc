#pragma once
// On a page widget: hands the toolkit's drags and presses on the widget to the
// nearest carousel among its parents (looked up once).
#include "engine/Component.h"
#include "engine/ui/UIEventReceiver.h"

class AbsUIGallery;

class UIGalleryItem : public eng::Component, public eng::ui::UIEventReceiver {
    ENG_OBJECT(UIGalleryItem, eng::Component)

    eng::Ref<AbsUIGallery> uiGallery;

    void OnDrag(eng::Vector2 delta) override;
    void OnPress(bool pressed) override;

private:
    AbsUIGallery* Gallery();
};
