#pragma once
// Reads what cereal::BinaryOutputArchive wrote, from a byte range that may come
// from anywhere: every read and every element count is checked against the bytes
// left, so a damaged or foreign payload fails with cereal::Exception instead of
// asking for a huge allocation (cereal's own binary reader sizes a text or a list
// by the count it reads before it reads the elements).
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include <cereal/cereal.hpp>
#include <cereal/archives/binary.hpp>

namespace Qv::Datas::Json {

class BoundedBinaryInputArchive : public cereal::InputArchive<BoundedBinaryInputArchive, cereal::AllowEmptyClassElision> {
public:
    BoundedBinaryInputArchive(const char* data, std::size_t size)
        : cereal::InputArchive<BoundedBinaryInputArchive, cereal::AllowEmptyClassElision>(this), data_(data), left_(size) {}

    void loadBinary(void* out, std::size_t size) {
        if (size > left_)
            throw cereal::Exception("payload ends early: " + std::to_string(size) + " bytes wanted, " + std::to_string(left_) + " left");
        if (size) std::memcpy(out, data_, size);
        data_ += size;
        left_ -= size;
    }
    std::size_t remaining() const { return left_; }

private:
    const char* data_;
    std::size_t left_;
};

template <typename T>
std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& ar, T& t) {
    ar.loadBinary(std::addressof(t), sizeof(t));
}

template <typename T>
void CEREAL_SERIALIZE_FUNCTION_NAME(BoundedBinaryInputArchive& ar, cereal::NameValuePair<T>& t) {
    ar(t.value);
}

// Every element takes at least one byte, except elements of empty types, which no
// serialisable record holds in a list.
template <typename T>
void CEREAL_SERIALIZE_FUNCTION_NAME(BoundedBinaryInputArchive& ar, cereal::SizeTag<T>& t) {
    ar(t.size);
    if (static_cast<unsigned long long>(t.size) > ar.remaining())
        throw cereal::Exception("payload announces " + std::to_string(static_cast<unsigned long long>(t.size)) +
                                " elements but holds " + std::to_string(ar.remaining()) + " bytes");
}

template <typename T>
void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& ar, cereal::BinaryData<T>& bd) {
    ar.loadBinary(bd.data, static_cast<std::size_t>(bd.size));
}

}  // namespace Qv::Datas::Json

CEREAL_REGISTER_ARCHIVE(Qv::Datas::Json::BoundedBinaryInputArchive)

// Minimal loaders (enumerations) look up the writing archive of a reading one.
namespace cereal::traits::detail {
template <>
struct get_output_from_input<Qv::Datas::Json::BoundedBinaryInputArchive> {
    using type = cereal::BinaryOutputArchive;
};
}  // namespace cereal::traits::detail
