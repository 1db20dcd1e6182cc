/*
 * Resamples a texture to a new size on the processor, for both the bilinear and the nearest pixel
 * mode. Scale reads from a copy of the old pixels and writes to a separate buffer, in which each
 * thread owns a band of whole rows, so no lock is needed. Only after all threads have joined is
 * the texture itself resized and filled.
 */
#include "rigging/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

void TextureScale::Bilinear(eng::Texture2D& texture, int newWidth, int newHeight) { Scale(texture, newWidth, newHeight, true); }

void TextureScale::Point(eng::Texture2D& texture, int newWidth, int newHeight) { Scale(texture, newWidth, newHeight, false); }

void TextureScale::Scale(eng::Texture2D& texture, int newWidth, int newHeight, bool bilinear) {
    if (newWidth < 1 || newHeight < 1 || newWidth > 16384 || newHeight > 16384)
        throw std::invalid_argument("TextureScale: " + texture.name() + " cannot become " + std::to_string(newWidth) + "x" +
                                    std::to_string(newHeight));
    // Taken before the texture is resized, so the old pixels stay readable throughout.
    const std::vector<eng::Color> src = texture.getPixels();
    const int w = texture.width(), h = texture.height();
    std::vector<eng::Color> dst(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));

    // Pixel centres map onto pixel centres; edges clamp.
    const float ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
    const float ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
    auto at = [&](int x, int y) -> const eng::Color& {
        // Samples may fall outside the source: going from 2 to 4 pixels, the first sample lies at
        // -0.25 and would read index -1.
        return src[static_cast<size_t>(std::clamp(y, 0, h - 1)) * static_cast<size_t>(w) + static_cast<size_t>(std::clamp(x, 0, w - 1))];
    };
    auto rows = [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            // Going from 4 rows to 2, the ratio is 2 and the samples lie at 0.5 and 2.5. Bilinear
            // blends rows 0 and 1, then 2 and 3, half and half; Point rounds to rows 1 and 3.
            const float sy = (static_cast<float>(y) + 0.5f) * ratioY - 0.5f;
            for (int x = 0; x < newWidth; ++x) {
                const float sx = (static_cast<float>(x) + 0.5f) * ratioX - 0.5f;
                eng::Color& out = dst[static_cast<size_t>(y) * static_cast<size_t>(newWidth) + static_cast<size_t>(x)];
                if (!bilinear) {
                    out = at(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
                    continue;
                }
                const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
                const eng::Color a = eng::Color::Lerp(at(x0, y0), at(x0 + 1, y0), fx);
                const eng::Color b = eng::Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
                out = eng::Color::Lerp(a, b, fy);
            }
        }
    };

    // hardware_concurrency may return 0, hence the lower bound of 1; a thread gets at least one
    // row's worth of work to share.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, newHeight));
    // Rounded up so that no row is left over: 10 rows for 4 workers give bands of 3, 3, 3 and 1.
    const int slice = (newHeight + workers - 1) / workers;
    std::vector<std::jthread> threads;  // joined on the way out, also when a later start fails
    for (int i = 1; i < workers; ++i) {
        const int first = i * slice, last = std::min(newHeight, first + slice);
        // Rounding up can use up the rows early. With 9 rows and 8 workers the slice is 2, so the
        // workers from index 5 on would start past the end.
        if (first < last) threads.emplace_back(rows, first, last);
    }
    // The calling thread does the first band itself, which is why the loop starts at 1.
    rows(0, std::min(newHeight, slice));
    // The workers hold references to dst and src, so dst is complete only after this.
    for (auto& t : threads) t.join();

    texture.reinitialize(newWidth, newHeight);
    texture.setPixels(dst);
    texture.apply();
}
