/*
 * Keeps a page's position in its icon's anchor and its size in a copy of the icon's stretch size,
 * so Awake, which settles the icon, has to run before Init.
 */
#include "ui/gallery/TestUIGalleryItem.h"

#include "engine/GameObject.h"
#include "framework/components/ComponentHelper.h"
#include "ui/gallery/AbsUIGallery.h"

ENG_REGISTER(TestUIGalleryItem::IconScale) {
    ENG_FIELD(uiStretch);
    ENG_FIELD(origSize);
}

ENG_REGISTER(TestUIGalleryItem) {
    ENG_FIELD(scale);
    ENG_FIELD(icon);
    ENG_FIELD(iconScale);
    ENG_FIELD(iconAnchor);
}

// Works from origSize, not from the current size, so repeated calls do not add up: 0.5 twice is
// still half.
void TestUIGalleryItem::IconScale::Scale(float s) {
    if (eng::ui::UIStretch* st = uiStretch.get()) st->relativeSize = origSize * s;
}

void TestUIGalleryItem::Awake() {
    if (!icon) icon = gameObject();
    iconScale.uiStretch = Qv::Components::ComponentHelper::Get<eng::ui::UIStretch>(icon.get());
    iconScale.origSize = iconScale.uiStretch->relativeSize;
}

void TestUIGalleryItem::Init(AbsUIGallery* gallery) {
    eng::ui::UIAnchor* anchor = icon->GetComponent<eng::ui::UIAnchor>();
    if (!anchor) {
        anchor = icon->AddComponent<eng::ui::UIAnchor>();
        // The page moves at every scroll step, so its anchor keeps placing it.
        anchor->runOnlyOnce = false;
    }
    iconAnchor = anchor;
    if (eng::ui::UIAnchor* own = gallery->uiAnchor.get()) anchor->uiCamera = own->uiCamera;
    // With the gallery as container, the relative offset is measured against the carousel.
    anchor->container = gallery->gameObject();
}

eng::Vector2 TestUIGalleryItem::RelativePosition() const {
    eng::ui::UIAnchor* a = iconAnchor.get();
    return a ? a->relativeOffset : relativePosition_;
}

// The plain copy serves RelativePosition while there is no anchor.
void TestUIGalleryItem::SetRelativePosition(eng::Vector2 p) {
    relativePosition_ = p;
    if (eng::ui::UIAnchor* a = iconAnchor.get()) a->relativeOffset = p;
}
