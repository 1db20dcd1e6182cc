// Packs a folder of PNG pictures into one atlas for the widget toolkit.
//   atlas_packer <folder> <output base>     e.g. assets/ui-src/Sample assets/Resources/UI/Sample
// writes <output base>.png and <output base>.atlas.json.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/ui/AtlasPacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder of PNGs> <output base path>\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::path base = argv[2];
        auto result = eng::ui::AtlasPacker::Pack(eng::ui::AtlasPacker::ReadFolder(argv[1]), base.filename().string() + ".png");
        eng::ui::AtlasPacker::Write(result, base);
        std::printf("%s.atlas.json: %zu sprites on %dx%d\n", argv[2], result.json["sprites"].size(), result.image->width(),
                    result.image->height());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlas_packer: %s\n", e.what());
        return 1;
    }
    return 0;
}
