#pragma once
// A page of the paging carousel. RelativePosition is where the page is shown, in
// page sizes from the carousel's centre; RelativeSize its size in page sizes. The
// carousel sets the position at every scroll step and then calls Refresh.
#include "engine/Component.h"
#include "engine/Math.h"

class AbsUIGallery;

class AbsUIGalleryItem : public eng::Component {
    ENG_OBJECT(AbsUIGalleryItem, eng::Component)

    eng::Ref<AbsUIGallery> uiGallery;

    virtual void Refresh() = 0;
    virtual void Init(AbsUIGallery* gallery) = 0;
    virtual eng::Vector2 RelativePosition() const { return relativePosition_; }
    virtual void SetRelativePosition(eng::Vector2 p) { relativePosition_ = p; }
    virtual eng::Vector2 RelativeSize() const { return relativeSize_; }
    virtual void SetRelativeSize(eng::Vector2 s) { relativeSize_ = s; }

protected:
    eng::Vector2 relativePosition_{0, 0};
    eng::Vector2 relativeSize_{1, 1};
};
