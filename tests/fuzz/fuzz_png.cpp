// Image decoding: a texture from any bytes, as the resource loader reads them.
#include "engine/render/Texture2D.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    try {
        auto t = eng::Texture2D::decode({data, size}, "fuzz.png");
        (void)t->width();
    } catch (const std::exception&) {
    }
    return 0;
}
