/*
 * Scrolls a strip of pages and places each one from a single pixel position, scrollPosition.
 * Drags, absolute moves and animated snaps all end in ScrollBy(Vector2), which wraps the position,
 * works out currentIndex, sets the pages' shown positions and refreshes the indicator. When the
 * finger lifts, OnPress picks a page and ScrollTo(int) starts ScrollByC, which moves the strip
 * frame by frame and ends in SnapDone. Awake has to come first, since the page size is read from
 * the stretch it sets up; the first Update then initialises and places the pages.
 */
#include "ui/gallery/AbsUIGallery.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "framework/Dev.h"
#include "framework/components/ComponentHelper.h"

ENG_REGISTER(AbsUIGallery) {
    ENG_FIELD(uiPanel);
    ENG_FIELD(uiAnchor);
    ENG_FIELD(uiStretch);
    ENG_FIELD(scrollPosition);
    ENG_FIELD(scrollScale);
    ENG_FIELD(scrollSpeed);
    ENG_FIELD(loop);
    ENG_FIELD(currentIndex);
    ENG_FIELD(itemGap);
    ENG_FIELD(displayOffset);
    ENG_FIELD(galleryItems);
    ENG_FIELD(position);
    ENG_FIELD(first);
    ENG_FIELD(pressPosition);
    ENG_FIELD(pressIndex);
}

namespace {

// a / b, 0 when b is 0: a page size or gap of 0 leaves the strip standing rather
// than spreading infinities through every position.
float Ratio(float a, float b) { return b == 0 ? 0.0f : a / b; }

}  // namespace

float AbsUIGallery::Width() const {
    eng::ui::UIStretch* s = uiStretch.get();
    return s ? s->relativeSize.x * static_cast<float>(eng::Screen::width()) : 0.0f;
}

float AbsUIGallery::Height() const {
    eng::ui::UIStretch* s = uiStretch.get();
    return s ? s->relativeSize.y * static_cast<float>(eng::Screen::height()) : 0.0f;
}

// Three 800 pixel pages with gap 1 give 2401, the length ScrollBy and WrappedPosition add or take
// off to come round to the same page.
float AbsUIGallery::EdgeX() const { return itemGap.x * (Width() * static_cast<float>(galleryItems.size())) + 1; }
float AbsUIGallery::EdgeY() const { return itemGap.y * (Height() * static_cast<float>(galleryItems.size())) + 1; }

eng::Vector2 AbsUIGallery::RelativeScrollPosition() const {
    return {Ratio(scrollPosition.x, Width()), Ratio(scrollPosition.y, Height())};
}

// ScrollBy and ScrollByC multiply by scrollScale, so absolute moves divide by it first: at scale
// 2, 100 pixels go in as 50. A frozen axis divides by 1 and is then multiplied by 0.
eng::Vector2 AbsUIGallery::MoveScale() const {
    return {scrollScale.x == 0 ? 1.0f : scrollScale.x, scrollScale.y == 0 ? 1.0f : scrollScale.y};
}

void AbsUIGallery::ScrollByX(float delta) { ScrollBy({delta, 0}); }
void AbsUIGallery::ScrollByY(float delta) { ScrollBy({0, delta}); }
void AbsUIGallery::ScrollToX(float target) { ScrollTo(eng::Vector2{target, 0}); }
void AbsUIGallery::ScrollToY(float target) { ScrollTo(eng::Vector2{0, target}); }

void AbsUIGallery::ScrollTo(eng::Vector2 target) {
    const eng::Vector2 s = MoveScale();
    ScrollBy({(target.x - scrollPosition.x) / s.x, (target.y - scrollPosition.y) / s.y});
}

void AbsUIGallery::Goto(int index) {
    const eng::Vector2 s = MoveScale();
    const float i = static_cast<float>(index);
    ScrollBy({(itemGap.x * i * Width() - scrollPosition.x) / s.x, (itemGap.y * i * Height() - scrollPosition.y) / s.y});
}

// On the last of three pages this asks for index 3, not 0: ScrollTo(int) then runs one page on
// instead of two pages back.
void AbsUIGallery::Next() { ScrollTo(currentIndex + 1); }
void AbsUIGallery::Last() { ScrollTo(currentIndex - 1); }

// x is negated so that the strip follows the finger: a drag 10 pixels to the left adds 10 to
// scrollPosition.x at scale 1.
void AbsUIGallery::OnDrag(eng::Vector2 delta) { ScrollBy({-delta.x, delta.y}); }

void AbsUIGallery::Add(AbsUIGalleryItem* item) {
    if (!item) return;
    for (const auto& listed : galleryItems)
        if (listed.get() == item) return;
    galleryItems.emplace_back(item);
}

void AbsUIGallery::ScrollBy(eng::Vector2 delta) {
    delta *= eng::Vector2{scrollScale.x, scrollScale.y};
    pressPosition += delta;
    scrollPosition += delta;

    const int count = static_cast<int>(galleryItems.size());
    const int indexBefore = currentIndex;
    // The same rule on both axes: past the strip's end back to its start and below
    // its start to its end, except for the one small step that settles the strip on
    // its first page from just before its end.
    for (int a = 0; a < 2; ++a) {
        const float g = itemGap[a];
        const float edge = Edge(a);
        const bool settle = scrollPosition[a] >= edge - PageSize(a) * g + 0.1f * g && indexBefore == 0 &&
                            std::abs(delta[a]) <= 0.1f;
        if (settle) continue;
        // At most one strip length is added or taken off per call. With an edge of 2401 and gap 1,
        // 2401.5 becomes 0.5 and -0.5 becomes 2400.5.
        if (scrollPosition[a] >= edge + 0.1f * g) scrollPosition[a] -= edge;
        else if (scrollPosition[a] < -0.1f * g) scrollPosition[a] += edge;
    }

    const int axis = Axis();
    const float g = itemGap[axis];
    const float r = RelativeScrollPosition()[axis];
    const float p = r >= 0 ? Ratio(r, g) : Ratio(r + g * static_cast<float>(count), g);
    // Adding 0.5 and truncating rounds to the nearest page; 2.7 of three pages gives 3, which the
    // modulo turns into page 0.
    currentIndex = static_cast<int>(p + 0.5f);
    if (count != 0) currentIndex %= count;

    for (int i = 0; i < count; ++i) {
        // A missing page, or a curve or gap that Offset refuses, is logged and the loop goes on
        // with the next page.
        try {
            AbsUIGalleryItem* item = galleryItems[static_cast<size_t>(i)].get();
            if (!item) throw std::invalid_argument("page " + std::to_string(i) + " is missing");
            const eng::Vector2 rel = RelativeScrollPosition();
            const float along = itemGap[axis] * static_cast<float>(i) - rel[axis];
            // A single page has no neighbour to show beside it: it always takes the
            // place nearest the centre, so it never rests a page off screen.
            const float half = count > 1 ? item->RelativeSize()[axis] / 2 : 0.0f;
            // A page wholly beyond the centre page's span moves one strip length to the other
            // side. With three pages, gap 1 and page 0 centred, page 2 lies at 2 and 2 - 0.5 >
            // 0.5, so it is shown at -1, while page 1 stays at 1.
            int k = i;
            if (along - half > 0.5f) k = i - count;
            else if (along + half < -0.5f) k = i + count;
            const float px = itemGap.x * static_cast<float>(k) - rel.x;
            const float py = itemGap.y * static_cast<float>(k) - rel.y;
            const eng::Vector3 o = Offset({px, py, position.z}, displayOffset);
            position = {o.x, -o.y, o.z};
            item->SetRelativePosition({o.x, -o.y});
            item->Refresh();
        } catch (const std::exception& e) {
            Dev::Log::E("AbsUIGallery \"" + gameObject()->name() + "\": " + e.what());
        }
    }
    if (indicator) indicator->Refresh();
}

// Blends the two curve entries around p. With three entries and gap 1, a page at 0.25 gives a =
// 1.25 and takes 0.75 of entry 1 and 0.25 of entry 2. Beyond the ends the first or last entry
// holds; the curve's z is not used.
eng::Vector3 AbsUIGallery::Offset(eng::Vector3 p, const std::vector<eng::Vector3>& curve) const {
    const int n = static_cast<int>(curve.size());
    if (n == 0) throw std::invalid_argument("displayOffset has no entry");
    const int axis = Axis();
    const float g = itemGap[axis];
    if (g == 0) throw std::invalid_argument("itemGap is 0 on the carousel's axis");
    const float a = (g * static_cast<float>(n - 1) * 0.5f + p[axis]) / g;
    const int i0 = static_cast<int>(std::floor(a));
    int i1 = static_cast<int>(std::ceil(a));
    // On a whole a both weights would be 0 without this step; with it, entry i0 gets weight 1.
    if (i1 == i0) ++i1;
    eng::Vector3 add{0, 0, 0};
    if (i0 >= 0 && i0 < n && i1 >= 0 && i1 < n) {
        add = (static_cast<float>(i1) - a) * curve[static_cast<size_t>(i0)] +
              (a - static_cast<float>(i0)) * curve[static_cast<size_t>(i1)];
    } else if (i0 < 0) {
        add = curve.front();
    } else {
        add = curve.back();
    }
    return {p.x + add.x, p.y + add.y, p.z};
}

// With an edge of 2401 and 800 pixel pages, 2300 is past 2001 and reads as -101, so page 0 is 101
// pixels away rather than 2300.
eng::Vector2 AbsUIGallery::WrappedPosition() const {
    eng::Vector2 c = scrollPosition;
    for (int a = 0; a < 2; ++a)
        if (c[a] > Edge(a) - 0.5f * itemGap[a] * PageSize(a)) c[a] -= Edge(a);
    return c;
}

void AbsUIGallery::OnPress(bool pressed) {
    if (pressed) {
        pressPosition = {0, 0};
        pressIndex = currentIndex;
        // A snap left running would move the strip under the finger and add its steps to
        // pressPosition.
        StopRoutine(snap_);
        snap_ = {};
        return;
    }
    const int axis = Axis();
    const float page = itemGap[axis] * PageSize(axis);
    // A tenth of a page, in pixels like the drag it is compared with.
    const float d = pressPosition[axis];
    const float t = 0.1f * page;
    const float e = Ratio(WrappedPosition()[axis], page);
    // From page 0 a backward drag goes to -1, the last page, however long it is. Elsewhere it
    // turns back at least one page, and more when the strip has moved further.
    if (d < -t) {
        if (pressIndex == 0) ScrollTo(-1);
        else ScrollTo(std::min(static_cast<int>(e + 0.5f), pressIndex - 1));
    } else if (d > t) {
        // Pressed on page 1 and dragged on by 100 of 800 pixels, e is 1.125: e - 0.5 truncates to
        // 0, and the max with 1 + 1 gives page 2.
        ScrollTo(std::max(static_cast<int>(e - 0.5f), pressIndex + 1));
    } else {
        ScrollToNearest();
    }
}

void AbsUIGallery::ScrollToNearest() {
    const int axis = Axis();
    ScrollTo(static_cast<int>(Ratio(scrollPosition[axis], itemGap[axis] * PageSize(axis)) + 0.5f));
}

void AbsUIGallery::ScrollTo(int index) {
    // A single page is every page: the strip snaps back onto it and says so,
    // rather than reporting a page 1 or -1 that does not exist.
    if (galleryItems.size() == 1) index = 0;
    const eng::Vector2 c = WrappedPosition();
    eng::Vector2 d{0, 0};
    // Each axis takes the shorter of the direct way and the way back over the strip's start. From
    // page 0 to page 2 of three 800 pixel pages, d1 is 1600 and d2 is 1600 - 2401 = -801, so it
    // goes back.
    for (int a = 0; a < 2; ++a) {
        const float target = itemGap[a] * static_cast<float>(index) * PageSize(a);
        const float d1 = target - c[a];
        const float d2 = target - Edge(a) - c[a];
        d[a] = std::abs(d1) > std::abs(d2) ? d2 : d1;
    }
    if (isActiveAndEnabled()) {
        StopRoutine(snap_);
        const eng::Vector2 s = MoveScale();
        snap_ = StartRoutine(ScrollByC({d.x / s.x, d.y / s.y}));
    }
    onPageChange.raise(index);
}

eng::Routine AbsUIGallery::ScrollByC(eng::Vector2 delta) {
    eng::Vector2 remaining = delta * eng::Vector2{scrollScale.x, scrollScale.y};
    // The target may lie outside the strip, say at -801. The steps below go to absolute places, so
    // a wrap in ScrollBy does not throw the animation off.
    const eng::Vector2 target = scrollPosition + remaining;
    if (remaining != eng::Vector2{0, 0}) {
        for (;;) {
            const float dt = eng::Time::deltaTime();
            // Each frame takes off the share scrollSpeed * dt of what is left: at speed 10 and
            // 0.02 seconds, 800 falls to 640.
            remaining.x = eng::Math::Lerp(remaining.x, 0, scrollSpeed.x * dt);
            remaining.y = eng::Math::Lerp(remaining.y, 0, scrollSpeed.y * dt);
            ScrollTo(target - remaining);
            co_yield eng::NextFrame{};
            // The last two pixels or less are left: the completion rounds the pages.
            if (std::abs(remaining.x) <= 2 && std::abs(remaining.y) <= 2) break;
        }
    }
    pressPosition = {0, 0};
    SnapDone();
}

// Just the shown positions become whole; scrollPosition may stay up to two pixels short of the
// page.
void AbsUIGallery::SnapDone() {
    for (auto& ref : galleryItems) {
        AbsUIGalleryItem* item = ref.get();
        if (!item) continue;
        const eng::Vector2 p = item->RelativePosition();
        // Halves go to the even neighbour (the default rounding mode).
        item->SetRelativePosition({std::nearbyint(p.x), std::nearbyint(p.y)});
        item->Refresh();
    }
}

void AbsUIGallery::Awake() { InitPanel(); }

void AbsUIGallery::InitPanel() {
    using Qv::Components::ComponentHelper;
    if (!uiPanel) {
        for (eng::Transform* t = transform()->parent(); t; t = t->parent())
            if (auto* p = t->gameObject()->GetComponent<eng::ui::UIPanel>()) {
                uiPanel = p;
                break;
            }
    }
    uiAnchor = ComponentHelper::Get<eng::ui::UIAnchor>(gameObject());
    uiStretch = ComponentHelper::Get<eng::ui::UIStretch>(gameObject());
    if (eng::ui::UIPanel* panel = uiPanel.get()) {
        auto* anchor = ComponentHelper::Get<eng::ui::UIAnchor>(panel->gameObject());
        auto* stretch = ComponentHelper::Get<eng::ui::UIStretch>(panel->gameObject());
        uiAnchor->uiCamera = anchor->uiCamera;
        uiAnchor->container = anchor->container;
        uiAnchor->side = anchor->side;
        uiAnchor->relativeOffset = anchor->relativeOffset;
        uiStretch->uiCamera = stretch->uiCamera;
        uiStretch->container = stretch->container;
        uiStretch->style = stretch->style;
        uiStretch->relativeSize = stretch->relativeSize;
    } else {
        Dev::Log::E("AbsUIGallery \"" + gameObject()->name() + "\": no panel among its parents");
    }
    // Pages already listed keep their order; the children are gathered just when the list is
    // empty.
    if (galleryItems.empty())
        for (AbsUIGalleryItem* item : gameObject()->GetComponentsInChildren<AbsUIGalleryItem>()) galleryItems.emplace_back(item);
}

void AbsUIGallery::Update() {
    if (!first) return;
    first = false;
    InitItems();
    // At scale 1 this adds one pixel, bringing scrollPosition from its initial -1 to 0, and sends
    // the pages through ScrollBy for their first full placing.
    OnDrag({-1, 0});
}

void AbsUIGallery::InitItems() {
    const size_t count = galleryItems.size();
    for (size_t i = 0; i < count; ++i) {
        AbsUIGalleryItem* item = galleryItems[i].get();
        if (!item) continue;
        item->uiGallery = this;
        item->Init(this);
        // The last page waits one page before the first, so the strip wraps from the
        // start; a single page is both and stays where it is shown.
        const float at = (i + 1 == count && count > 1) ? -1.0f : static_cast<float>(i);
        item->SetRelativePosition({itemGap.x * at, itemGap.y * at});
        item->Refresh();
    }
}
