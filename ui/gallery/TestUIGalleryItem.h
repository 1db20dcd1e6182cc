#pragma once
// The sample page: an icon placed by its anchor inside the carousel (the anchor's
// relative offset is the page's position) and sized by its stretch.
#include "engine/Math.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIStretch.h"
#include "ui/gallery/AbsUIGalleryItem.h"

class TestUIGalleryItem : public AbsUIGalleryItem {
    ENG_OBJECT(TestUIGalleryItem, AbsUIGalleryItem)

    // The icon's stretch and its relative size at creation.
    struct IconScale {
        ENG_STRUCT(IconScale)
        eng::Ref<eng::ui::UIStretch> uiStretch;
        eng::Vector2 origSize{1, 1};
        // The stretch's relative size becomes origSize times s.
        void Scale(float s);
    };

    float scale = 1;  // not read
    eng::Ref<eng::GameObject> icon;  // none: the page's own object
    IconScale iconScale;
    eng::Ref<eng::ui::UIAnchor> iconAnchor;

    void Awake() override;
    void Refresh() override {}
    void Init(AbsUIGallery* gallery) override;
    eng::Vector2 RelativePosition() const override;
    void SetRelativePosition(eng::Vector2 p) override;
    eng::Vector2 RelativeSize() const override { return iconScale.origSize; }
    void SetRelativeSize(eng::Vector2 s) override { iconScale.origSize = s; }
};
