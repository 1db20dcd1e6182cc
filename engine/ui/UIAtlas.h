#pragma once
// A sprite sheet: one PNG and the named rectangles in it, read from
// Resources/<path>.atlas.json (written by tools/atlas_packer):
//   { "image": "Menu.png", "sprites": [
//       { "name": "button", "x": 0, "y": 0, "w": 64, "h": 32, "border": [8, 8, 8, 8] } ] }
// Rectangles are in pixels from the image's top-left corner; the border (left,
// bottom, right, top) is the part a sliced sprite keeps unstretched. The picture
// itself is read on first use, so headless runs only parse the JSON.
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"

namespace eng::ui {

struct SpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool hasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

class UIAtlas : public Asset {
    ENG_OBJECT(UIAtlas, Asset)

    // Throws DataError naming the file and the key.
    static std::shared_ptr<UIAtlas> Parse(const Json& j, const std::filesystem::path& file);

    const SpriteData* GetSprite(const std::string& name) const;
    const std::map<std::string, SpriteData>& sprites() const { return sprites_; }
    void AddSprite(SpriteData s) { sprites_[s.name] = std::move(s); }

    // From the JSON when it gives them, else from the picture.
    int imageWidth() const;
    int imageHeight() const;
    // The sheet's picture, read on first use; null (logged once) when unreadable.
    const Image* image() const;
    void setImage(std::shared_ptr<Image> img);

private:
    std::map<std::string, SpriteData> sprites_;
    std::filesystem::path imageFile_;
    int imageWidth_ = 0, imageHeight_ = 0;
    mutable std::shared_ptr<Image> image_;
    mutable bool imageFailed_ = false;
};

}  // namespace eng::ui
