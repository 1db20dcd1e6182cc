// The binary serialiser's reader: any payload, for any marked type.
#include "persistence/json/BinarySerializer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    try {
        (void)Qv::Datas::Json::BinarySerializer::Deserialize({reinterpret_cast<const char*>(data), size});
    } catch (const std::exception&) {
    }
    return 0;
}
