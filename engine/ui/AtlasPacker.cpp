/*
 * Turns a folder of PNG pictures into one square sheet and a JSON description of where each sprite
 * lies. ReadFolder collects the named pictures and their borders, Pack tries growing squares until
 * the rectangles fit and then copies the pixels in, and Write saves both halves of the result.
 * Problems with the input or the output files surface as DataError.
 */
#include "engine/ui/AtlasPacker.h"

#include <algorithm>
#include <fstream>

#include "engine/DataJson.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace eng::ui {

AtlasPacker::Result AtlasPacker::Pack(std::vector<Input> inputs, const std::string& imageFile, int maxSize) {
    // Directory iteration has no set order; sorting by name first gives the same pictures the same
    // layout on each run.
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
    constexpr int pad = 1;
    // Sides double from 64, so with maxSize 1000 the last try is 512. A maxSize below 64 tries
    // nothing and ends in the throw.
    for (int side = 64; side <= maxSize; side *= 2) {
        std::vector<stbrp_rect> rects(inputs.size());
        for (size_t i = 0; i < inputs.size(); ++i) {
            rects[i].id = int(i);
            // A 10x6 picture asks for 12x8, since the padding lies on both sides.
            rects[i].w = inputs[i].image->width() + 2 * pad;
            rects[i].h = inputs[i].image->height() + 2 * pad;
        }
        std::vector<stbrp_node> nodes(side);
        stbrp_context ctx;
        stbrp_init_target(&ctx, side, side, nodes.data(), int(nodes.size()));
        // Zero means some rectangle found no place: the whole set is packed afresh on the next
        // larger side.
        if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) continue;
        Result r;
        r.image = std::make_shared<Image>(side, side);
        auto& dst = r.image->mutablePixels();
        r.json = {{"image", imageFile}, {"width", side}, {"height", side}, {"sprites", Json::array()}};
        for (const stbrp_rect& rc : rects) {
            const Input& in = inputs[rc.id];
            const int x0 = rc.x + pad, y0 = rc.y + pad, w = in.image->width(), h = in.image->height();
            const auto& src = in.image->pixels();
            // The picture, with its edge pixels repeated into the padding.
            for (int y = -pad; y < h + pad; ++y)
                for (int x = -pad; x < w + pad; ++x) {
                    // Coordinates in the padding clamp to the nearest edge: for w = 10, x = -1
                    // reads column 0 and x = 10 reads column 9. The copy takes four bytes per
                    // pixel, so inputs must be RGBA and at least 1x1.
                    int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
                    std::copy_n(&src[(size_t(sy) * w + sx) * 4], 4, &dst[(size_t(y0 + y) * side + (x0 + x)) * 4]);
                }
            Json s = {{"name", in.name}, {"x", x0}, {"y", y0}, {"w", w}, {"h", h}};
            if (in.border[0] || in.border[1] || in.border[2] || in.border[3])
                s["border"] = {in.border[0], in.border[1], in.border[2], in.border[3]};
            r.json["sprites"].push_back(s);
        }
        std::sort(r.json["sprites"].begin(), r.json["sprites"].end(), [](const Json& a, const Json& b) {
            return a["name"].get<std::string>() < b["name"].get<std::string>();
        });
        return r;
    }
    throw DataError("atlas " + imageFile + ": the pictures do not fit " + std::to_string(maxSize) + "x" +
                    std::to_string(maxSize));
}

std::vector<AtlasPacker::Input> AtlasPacker::ReadFolder(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) throw DataError(dir.string() + ": not a folder");
    std::vector<Input> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".png") continue;
        out.push_back({e.path().stem().string(), Image::LoadPng(e.path())});
    }
    auto bordersFile = dir / "borders.json";
    if (std::filesystem::exists(bordersFile)) {
        Json j = DataJson::ReadFile(bordersFile);
        for (auto& [name, b] : j.items()) {
            auto it = std::find_if(out.begin(), out.end(), [&](const Input& i) { return i.name == name; });
            // A key without a picture is an error, so a renamed PNG cannot silently lose its
            // border.
            if (it == out.end()) throw DataError(bordersFile.string() + ": key \"" + name + "\" names no picture");
            if (!b.is_array() || b.size() != 4)
                throw DataError(bordersFile.string() + ": key \"" + name + "\" must be [l, b, r, t]");
            for (int k = 0; k < 4; ++k) {
                if (!b[k].is_number_integer() || b[k].get<int>() < 0)
                    throw DataError(bordersFile.string() + ": key \"" + name + "\" has a bad value " + b.dump());
                it->border[k] = b[k].get<int>();
            }
        }
    }
    if (out.empty()) throw DataError(dir.string() + ": no PNG pictures");
    return out;
}

void AtlasPacker::Write(const Result& r, const std::filesystem::path& base) {
    // Appending keeps dots in the base name: "ui.v2" becomes "ui.v2.png", where replacing the
    // extension would drop "v2".
    auto png = base;
    png += ".png";
    // The picture goes first, so when it cannot be written the JSON file is left untouched.
    if (!r.image->SavePng(png)) throw DataError("cannot write " + png.string());
    auto jsonFile = base;
    jsonFile += ".atlas.json";
    std::ofstream out(jsonFile);
    if (!(out << r.json.dump(2) << "\n")) throw DataError("cannot write " + jsonFile.string());
}

}  // namespace eng::ui
