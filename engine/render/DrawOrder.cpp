#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/render/Material.h"

namespace eng {

int DepthBand(float viewDepth) {
    if (!(viewDepth >= kStrictDepthOrder) || !std::isfinite(viewDepth)) return -1;
    // Four bands an octave: [16, 19.03), [19.03, 22.63), [22.63, 26.91), [26.91, 32) ...
    return static_cast<int>(std::floor(4.0f * std::log2(viewDepth / kStrictDepthOrder)));
}

void SortDrawItems(std::vector<DrawItem>& items) {
    // Keys worked out once an item rather than in every comparison: the sort runs
    // each frame, headless too.
    struct Key {
        int queue;
        int band;
        const Shader* shader;
        const Material* material;
        float depth;  // negated for blended items: back to front
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        const int queue = d.material->renderQueue();
        if (queue >= 2500) {
            keys.push_back({queue, -1, nullptr, nullptr, -d.viewDepth, i});
            continue;
        }
        const int band = DepthBand(d.viewDepth);
        // Within strict order only the depth counts.
        keys.push_back({queue, band, band >= 0 ? d.material->shader().get() : nullptr, band >= 0 ? d.material : nullptr,
                        d.viewDepth, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.band != b.band) return a.band < b.band;
        if (a.shader != b.shader) return std::less<const Shader*>()(a.shader, b.shader);
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        return a.depth < b.depth;
    });
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    for (const Key& k : keys) sorted.push_back(std::move(items[k.index]));
    items = std::move(sorted);
}

}  // namespace eng
