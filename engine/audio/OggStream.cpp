#include "engine/audio/OggStream.h"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioDecoder.h"

namespace eng {

std::unique_ptr<OggStream> OggStream::Open(std::shared_ptr<const AudioData> data) {
    if (!data || !data->streamed()) return nullptr;
    std::unique_ptr<OggStream> s(new OggStream());
    s->data_ = std::move(data);
    // The size its first decode needed; the whole bound if that will not do.
    const auto& bytes = s->data_->encoded;
    for (size_t size : {s->data_->decoderBytes, AudioDecoder::kOggDecoderMemory}) {
        if (size == 0 || size > AudioDecoder::kOggDecoderMemory) continue;
        // Not zeroed: the decoder writes before it reads.
        s->arena_ = std::make_unique_for_overwrite<char[]>(size);
        stb_vorbis_alloc alloc{s->arena_.get(), static_cast<int>(size)};
        int error = 0;
        s->vorbis_ = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
        if (s->vorbis_) break;
    }
    if (!s->vorbis_) return nullptr;
    return s;
}

OggStream::~OggStream() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

int OggStream::Read(int16_t* out, int frames) {
    const int channels = data_->channels;
    // The decoder may run a few frames past the length it gave when it was read
    // whole; the clip ends where that length says.
    const auto left = static_cast<int>(std::min<int64_t>(frames, std::max<int64_t>(0, data_->frames() - position_)));
    int got = 0;
    while (got < left) {
        const int n =
            stb_vorbis_get_samples_short_interleaved(vorbis_, channels, out + got * channels, (left - got) * channels);
        if (n <= 0) break;
        got += n;
    }
    position_ += got;
    return got;
}

bool OggStream::Seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, data_->frames());
    const int ok = frame == 0 ? stb_vorbis_seek_start(vorbis_) : stb_vorbis_seek(vorbis_, static_cast<unsigned>(frame));
    if (!ok) return false;
    position_ = frame;
    return true;
}

}  // namespace eng
