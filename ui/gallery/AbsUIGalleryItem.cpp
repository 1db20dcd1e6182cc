/*
 * Registers the page base class with its link to the carousel.
 */
#include "ui/gallery/AbsUIGalleryItem.h"

#include "ui/gallery/AbsUIGallery.h"

ENG_REGISTER(AbsUIGalleryItem) { ENG_FIELD(uiGallery); }
