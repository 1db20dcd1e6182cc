#pragma once
// A paging carousel: pages (AbsUIGalleryItem) laid out one page apart along one
// axis, dragged with the finger, wrapping round endlessly, and snapping to a page
// with an eased animation when the finger lets go. A display-offset curve bends
// the pages' shown positions by their distance from the centre.
//
// Units: scrollPosition and every scroll delta are screen pixels; item positions,
// itemGap and the curve are in page sizes (Width() by Height() pixels).
//
// The axis: the carousel scrolls vertically when scrollScale.x is 0 and
// scrollScale.y is not, else horizontally; every step (page estimate, nearest
// page, wrap, curve, page-turn threshold, current page) uses that one axis, so
// the default scale (1, 1, 1) with the default gap (1, 0, 0) is a horizontal
// strip rather than a division by the zero y gap.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIStretch.h"
#include "ui/gallery/AbsUIGalleryItem.h"
#include "ui/gallery/IUIIndicator.h"
#include "ui/gallery/IUIPage.h"
#include "ui/gallery/IUIScroller.h"
#include "ui/route/HandlerList.h"

class AbsUIGallery : public eng::Component,
                     public Qv::UI::IUIScroller,
                     public Qv::UI::IUIPage,
                     public eng::ui::UIEventReceiver {
    ENG_OBJECT(AbsUIGallery, eng::Component)

    using OnPageChange = HandlerList<void, int>;

    Qv::UI::IUIIndicator* indicator = nullptr;  // optional; refreshed after every scroll step
    eng::Ref<eng::ui::UIPanel> uiPanel;          // none: the nearest panel among the parents
    eng::Ref<eng::ui::UIAnchor> uiAnchor;        // copied from the panel's at creation
    eng::Ref<eng::ui::UIStretch> uiStretch;      // copied likewise; its relative size sets the page size
    eng::Vector2 scrollPosition{-1, 0};          // pixels
    eng::Vector3 scrollScale{1, 1, 1};           // per-axis factor on every delta; 0 freezes an axis
    eng::Vector3 scrollSpeed{1, 1, 1};           // easing rate of the snap, per second
    bool loop = true;                            // the strip wraps whatever its value
    int currentIndex = 0;
    eng::Vector3 itemGap{1, 0, 0};               // page sizes between neighbouring pages
    std::vector<eng::Vector3> displayOffset;     // one entry per page step, centred on the middle one
    std::vector<eng::Ref<AbsUIGalleryItem>> galleryItems;
    eng::Vector3 position{0, 0, 0};              // display position computed last
    OnPageChange onPageChange;                   // raised when a snap to a page is asked for
    bool first = true;
    eng::Vector2 pressPosition{0, 0};            // scaled scroll distance since the last press, pixels
    int pressIndex = 0;

    // Page size in pixels: the stretch's relative size of the screen.
    float Width() const;
    float Height() const;
    // The strip's length plus one pixel.
    float EdgeX() const;
    float EdgeY() const;
    // scrollPosition in page sizes.
    eng::Vector2 RelativeScrollPosition() const;
    bool Vertical() const { return scrollScale.x == 0 && scrollScale.y != 0; }

    // IUIScroller: immediate moves, no animation.
    void ScrollByX(float delta) override;
    void ScrollByY(float delta) override;
    void ScrollBy(eng::Vector2 delta) override;
    void ScrollToX(float target) override;
    void ScrollToY(float target) override;
    void ScrollTo(eng::Vector2 target) override;
    // IUIPage: Next and Last snap with the animation.
    void Next() override;
    void Last() override;
    int PageCount() override { return static_cast<int>(galleryItems.size()); }
    int CurrentPage() override { return currentIndex; }
    Qv::UI::IUIIndicator* GetIndicator() override { return indicator; }
    void SetIndicator(Qv::UI::IUIIndicator* i) override { indicator = i; }

    // The toolkit's drag and press (also forwarded by UIGalleryItem).
    void OnDrag(eng::Vector2 delta) override;
    void OnPress(bool pressed) override;

    // Appends the page when it is not listed yet.
    void Add(AbsUIGalleryItem* item);
    // Jumps to page i at once: no wrap of i, no event.
    void Goto(int index);
    // The animated snap to page index (may be -1 or the page count: the same page
    // one strip away); raises onPageChange(index) before the animation runs.
    void ScrollTo(int index);
    void ScrollToNearest();

    // p bent by the curve at its distance from the centre on the carousel's axis.
    eng::Vector3 Offset(eng::Vector3 p, const std::vector<eng::Vector3>& curve) const;

    void Awake() override;
    void Update() override;

private:
    void InitPanel();
    void InitItems();
    // Every page's position rounded to whole pages, then refreshed.
    void SnapDone();
    // scrollPosition with the strip's far end folded back onto its start.
    eng::Vector2 WrappedPosition() const;
    float PageSize(int axis) const { return axis == 0 ? Width() : Height(); }
    float Edge(int axis) const { return axis == 0 ? EdgeX() : EdgeY(); }
    int Axis() const { return Vertical() ? 1 : 0; }
    // The scale component of an axis, 1 where it is 0 (for the absolute moves).
    eng::Vector2 MoveScale() const;
    eng::Routine ScrollByC(eng::Vector2 delta);

    eng::RoutineHandle snap_;
};
