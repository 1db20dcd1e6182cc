/*
 * Passes drags and presses up to the carousel, so that a widget that receives them still scrolls
 * it.
 */
#include "ui/gallery/UIGalleryItem.h"

#include "engine/GameObject.h"
#include "ui/gallery/AbsUIGallery.h"

ENG_REGISTER(UIGalleryItem) { ENG_FIELD(uiGallery); }

// A search that finds nothing leaves the link empty, so the next event searches again.
AbsUIGallery* UIGalleryItem::Gallery() {
    if (!uiGallery)
        for (eng::Transform* t = transform()->parent(); t; t = t->parent())
            if (auto* g = t->gameObject()->GetComponent<AbsUIGallery>()) {
                uiGallery = g;
                break;
            }
    return uiGallery.get();
}

void UIGalleryItem::OnDrag(eng::Vector2 delta) {
    if (AbsUIGallery* g = Gallery()) g->OnDrag(delta);
}

void UIGalleryItem::OnPress(bool pressed) {
    if (AbsUIGallery* g = Gallery()) g->OnPress(pressed);
}
