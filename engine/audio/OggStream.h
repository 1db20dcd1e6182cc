#pragma once
// Decodes a streamed clip (AudioData::streamed) a little at a time, from any frame.
// Each playing voice has one: the decoder works in a block of its own, of the size
// the clip's first decode needed (at most AudioDecoder::kOggDecoderMemory).
// Not thread-safe: one thread at a time (the device's, once playing).
#include <memory>

#include "engine/audio/AudioData.h"

struct stb_vorbis;

namespace eng {

class OggStream {
public:
    // Null when the data is not a streamed clip or its decoder will not open again.
    static std::unique_ptr<OggStream> Open(std::shared_ptr<const AudioData> data);
    ~OggStream();

    // Up to `frames` interleaved frames of the clip's channels into `out`; fewer only
    // at the clip's end, 0 there.
    int Read(int16_t* out, int frames);
    // Goes to `frame` (clamped into the clip); false when the decoder cannot.
    bool Seek(int64_t frame);
    const AudioData& data() const { return *data_; }

private:
    OggStream() = default;
    std::shared_ptr<const AudioData> data_;  // holds the bytes the decoder reads
    std::unique_ptr<char[]> arena_;
    stb_vorbis* vorbis_ = nullptr;
    int64_t position_ = 0;  // frames handed out since the start
};

}  // namespace eng
