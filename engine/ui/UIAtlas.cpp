/*
 * Turns an atlas description in JSON into a table of named sprite rectangles, and supplies the
 * picture they are cut from. A static loader object registers Parse for the file ending, so
 * atlases arrive through Resources. Parse checks everything up front and throws DataError naming
 * the file and the entry, but it doesn't open the picture. That is read on the first call that
 * needs it, and a failure there is logged rather than thrown.
 */
#include "engine/ui/UIAtlas.h"

#include <fstream>
#include <sstream>

#include "engine/DataJson.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIAtlas) {}

namespace {

// An optional key that is absent gives 0; one that is present must still be a whole, non-negative
// number.
int readInt(const Json& s, const char* key, const std::string& where, bool required = true) {
    auto it = s.find(key);
    if (it == s.end()) {
        if (required) throw DataError(where + ": missing key \"" + key + "\"");
        return 0;
    }
    if (!it->is_number_integer() || it->get<int64_t>() < 0)
        throw DataError(where + ": key \"" + key + "\" must be a whole number of pixels, not " + it->dump());
    return it->get<int>();
}

struct AtlasLoader {
    AtlasLoader() {
        Resources::RegisterLoader(UIAtlas::StaticType(), {".atlas.json"}, [](const std::filesystem::path& file) {
            return std::static_pointer_cast<Asset>(UIAtlas::Parse(DataJson::ReadFile(file), file));
        });
    }
};
// Exists for its constructor, which registers the loader during static initialisation.
const AtlasLoader g_atlasLoader;

}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::Parse(const Json& j, const std::filesystem::path& file) {
    const std::string f = file.string();
    if (!j.is_object()) throw DataError(f + ": an atlas is one JSON object");
    // Unknown keys are refused, so a misspelt one is reported instead of silently ignored.
    for (auto& [k, v] : j.items())
        if (k != "image" && k != "sprites" && k != "width" && k != "height")
            throw DataError(f + ": unknown key \"" + k + "\"");
    auto atlas = std::make_shared<UIAtlas>();
    if (!j.contains("image") || !j["image"].is_string()) throw DataError(f + ": key \"image\" must name the PNG");
    try {
        // A path that confine refuses is reported as a DataError, like the other faults in the
        // file.
        atlas->imageFile_ = Paths::confine(file.parent_path(), j["image"].get<std::string>());
    } catch (const std::invalid_argument&) {
        throw DataError(f + ": key \"image\" = " + DataJson::Excerpt(j["image"]) +
                        ": must be a relative path inside the atlas's folder");
    }
    // Zero stands for an undeclared size: the bounds check below is then skipped, and imageWidth()
    // asks the picture itself.
    atlas->imageWidth_ = j.contains("width") ? readInt(j, "width", f) : 0;
    atlas->imageHeight_ = j.contains("height") ? readInt(j, "height", f) : 0;
    if (!j.contains("sprites") || !j["sprites"].is_array()) throw DataError(f + ": key \"sprites\" must be a list");
    for (size_t i = 0; i < j["sprites"].size(); ++i) {
        const Json& s = j["sprites"][i];
        std::string where = f + ": sprites[" + std::to_string(i) + "]";
        if (!s.is_object()) throw DataError(where + ": expected an object");
        for (auto& [k, v] : s.items())
            if (k != "name" && k != "x" && k != "y" && k != "w" && k != "h" && k != "border")
                throw DataError(where + ": unknown key \"" + k + "\"");
        SpriteData d;
        if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
            throw DataError(where + ": key \"name\" must be a non-empty text");
        d.name = s["name"].get<std::string>();
        where += " (" + d.name + ")";
        d.x = readInt(s, "x", where);
        d.y = readInt(s, "y", where);
        d.width = readInt(s, "w", where);
        d.height = readInt(s, "h", where);
        if (s.contains("border")) {
            const Json& b = s["border"];
            if (!b.is_array() || b.size() != 4)
                throw DataError(where + ": key \"border\" must be [left, bottom, right, top]");
            int v[4];
            for (int k = 0; k < 4; ++k) {
                if (!b[k].is_number_integer() || b[k].get<int>() < 0)
                    throw DataError(where + ": key \"border\" has a bad value " + b.dump());
                v[k] = b[k].get<int>();
            }
            d.borderLeft = v[0], d.borderBottom = v[1], d.borderRight = v[2], d.borderTop = v[3];
            // Opposite borders may meet but not overlap: in a sprite 20 wide, left 12 with right 8
            // passes and right 9 throws.
            if (v[0] + v[2] > d.width || v[1] + v[3] > d.height)
                throw DataError(where + ": key \"border\" is wider than the sprite");
        }
        if (atlas->sprites_.count(d.name)) throw DataError(where + ": sprite name used twice");
        // Touching the edge is allowed: in an image 256 wide, x = 200 with w = 56 passes and w =
        // 57 throws.
        if (atlas->imageWidth_ && (d.x + d.width > atlas->imageWidth_ || d.y + d.height > atlas->imageHeight_))
            throw DataError(where + ": rectangle lies outside the " + std::to_string(atlas->imageWidth_) + "x" +
                            std::to_string(atlas->imageHeight_) + " image");
        atlas->sprites_[d.name] = d;
    }
    return atlas;
}

// The pointer leads into the atlas's own table, so it must not outlive the atlas; an unknown name
// gives null.
const SpriteData* UIAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Image* UIAtlas::image() const {
    // A failed load is remembered, so later calls return null without reading the file or logging
    // again.
    if (!image_ && !imageFailed_ && !imageFile_.empty()) {
        try {
            image_ = Image::LoadPng(imageFile_);
        } catch (const std::exception& e) {
            imageFailed_ = true;
            Log::error("ui", e.what());
        }
    }
    return image_.get();
}

int UIAtlas::imageWidth() const {
    // A declared width is returned without loading anything; otherwise the first call may read the
    // PNG, and gives 0 if that fails.
    if (!imageWidth_ && image()) return image_->width();
    return imageWidth_;
}

int UIAtlas::imageHeight() const {
    if (!imageHeight_ && image()) return image_->height();
    return imageHeight_;
}

void UIAtlas::setImage(std::shared_ptr<Image> img) {
    image_ = std::move(img);
    // A null image leaves the last known size in place.
    if (image_) {
        imageWidth_ = image_->width();
        imageHeight_ = image_->height();
    }
}

}  // namespace eng::ui
