// TrueType fonts: the baked font of the 3D text and the UI font with its metrics
// and kerning, which between them walk every table stb_truetype reads.
#include "engine/render/Font.h"
#include "engine/ui/UIFont.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    try {
        (void)eng::Font::fromTtf({data, size}, "fuzz.ttf", 16.0f);
    } catch (const std::exception&) {
    }
    try {
        auto f = eng::ui::UIFont::FromFile(td::fuzz::asFile(data, size, "font.ttf"));
        (void)f->MeasureWidth("AVAWaToy 1,2", 20.0f);
        (void)f->LineHeight(20.0f);
    } catch (const std::exception&) {
    }
    return 0;
}
