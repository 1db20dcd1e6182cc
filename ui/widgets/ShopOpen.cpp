/*
 * Points the shop at one tab through its toggle, either by marking it as the default before
 * opening or by asking its group to switch at once. A missing toggle is logged and otherwise
 * ignored.
 */
#include "ui/widgets/ShopOpen.h"

#include "engine/Log.h"
#include "ui/common/HostGuard.h"
#include "ui/widgets/VexaToggle.h"
#include "ui/widgets/VexaToggleGroup.h"

ENG_REGISTER(ShopOpen) { ENG_FIELD(t); }

void ShopOpen::open() {
    if (VexaToggle* tab = t.get()) tab->default_item = true;
    else eng::Log::warn("ShopOpen", "\"" + gameObject()->name() + "\" has no tab toggle");
    HostGuard::hideFeatureview();
}

void ShopOpen::choose() {
    VexaToggle* tab = t.get();
    if (!tab || !tab->group.get()) {
        eng::Log::warn("ShopOpen", "\"" + gameObject()->name() + "\" has no tab toggle in a group");
        return;
    }
    tab->group->Choose(tab);
}
