#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Material.h"

namespace eng {

int DepthBand(float viewDepth) {
    if (!(viewDepth >= kStrictDepthOrder) || !std::isfinite(viewDepth)) return -1;
    // Four bands an octave: [16, 19.03), [19.03, 22.63), [22.63, 26.91), [26.91, 32) ...
    return static_cast<int>(std::floor(4.0f * std::log2(viewDepth / kStrictDepthOrder)));
}

void SortDrawItems(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        if (qa >= 2500) return a.viewDepth > b.viewDepth;
        const int ba = DepthBand(a.viewDepth), bb = DepthBand(b.viewDepth);
        if (ba != bb) return ba < bb;
        if (ba >= 0) {
            const Shader* sa = a.material->shader().get();
            const Shader* sb = b.material->shader().get();
            if (sa != sb) return std::less<const Shader*>()(sa, sb);
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        }
        return a.viewDepth < b.viewDepth;
    });
}

}  // namespace eng
