// Templates and scenes from JSON text: the depth check, the parse and the full
// build of objects, components, fields and references, then thrown away.
#include "engine/DataJson.h"
#include "engine/Engine.h"
#include "engine/ObjectBuilder.h"
#include "engine/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    static eng::Engine engine;
    try {
        eng::Json j = eng::DataJson::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json");
        if (j.is_object() && j.contains("objects")) {
            eng::ObjectBuilder::ValidateScene(j, "fuzz.json");
        } else {
            eng::Template t;
            t.set(std::move(j), "fuzz.prefab.json");
            eng::ObjectBuilder::Validate(t);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
