#pragma once
// Packs pictures into one sheet for UIAtlas: every PNG of a folder becomes a
// sprite named after its file, placed with a pixel of padding (so filtering never
// bleeds a neighbour in). Borders for sliced sprites come from an optional
// borders.json in the folder: { "panel": [left, bottom, right, top] }.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/ui/UIAtlas.h"

namespace eng::ui {

class AtlasPacker {
public:
    struct Input {
        std::string name;
        std::shared_ptr<Image> image;
        int border[4] = {0, 0, 0, 0};
    };
    struct Result {
        std::shared_ptr<Image> image;
        Json json;  // the .atlas.json content, naming imageFile
    };

    // Throws DataError when the pictures do not fit maxSize x maxSize.
    static Result Pack(std::vector<Input> inputs, const std::string& imageFile, int maxSize = 2048);
    // Reads a folder (PNG files and borders.json); throws DataError naming the file.
    static std::vector<Input> ReadFolder(const std::filesystem::path& dir);
    // Writes <base>.png and <base>.atlas.json.
    static void Write(const Result& r, const std::filesystem::path& base);
};

}  // namespace eng::ui
