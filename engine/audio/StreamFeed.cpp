/*
 * Pulls a streamed clip through an SDL audio stream into buffers of device samples. Open sets up
 * the decoder, its start position and the converter; after that Fill drains the converter and
 * calls Decode for another block whenever it runs short. At the end of the clip the converter is
 * flushed once and drained before the feed counts as finished.
 */
#include "engine/audio/StreamFeed.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace eng {

namespace {
constexpr const char* kStreamFeedTag = "audio";
constexpr int kStreamBlockFrames = 2048;  // decoded at a time: 46 ms at 44.1 kHz
}  // namespace

std::unique_ptr<StreamFeed> StreamFeed::Open(std::shared_ptr<const AudioData> data, const Format& device, float pitch,
                                             int64_t startFrame, bool loop) {
    std::unique_ptr<StreamFeed> f(new StreamFeed());
    f->stream_ = OggStream::Open(std::move(data));
    if (!f->stream_) {
        Log::error(kStreamFeedTag, "a streamed clip's decoder did not open");
        return nullptr;
    }
    const AudioData& d = f->stream_->data();
    if (!f->stream_->Seek(startFrame)) {
        Log::error(kStreamFeedTag, "a streamed clip cannot seek to frame " + std::to_string(startFrame));
        return nullptr;
    }
    // Played as if recorded at rate * pitch: the device then hears it faster or slower.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(d.frequency * static_cast<double>(pitch))));
    f->convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(d.channels), sourceRate, device.format,
                                     static_cast<Uint8>(device.channels), device.frequency);
    if (!f->convert_) {
        Log::error(kStreamFeedTag, std::string("cannot convert a streamed clip for the device: ") + SDL_GetError());
        return nullptr;
    }
    f->block_.resize(static_cast<size_t>(kStreamBlockFrames * d.channels));
    f->loop_ = loop;
    return f;
}

StreamFeed::~StreamFeed() {
    if (convert_) SDL_FreeAudioStream(convert_);
}

bool StreamFeed::Decode() {
    const int channels = stream_->data().channels;
    int frames = stream_->Read(block_.data(), kStreamBlockFrames);
    // The clip is rewound once per call, so a clip that still gives nothing ends the feed instead
    // of looping here for ever.
    if (frames == 0 && loop_ && stream_->data().frames() > 0 && stream_->Seek(0))
        frames = stream_->Read(block_.data(), kStreamBlockFrames);
    if (frames == 0) return false;
    return SDL_AudioStreamPut(convert_, block_.data(), frames * channels * static_cast<int>(sizeof(int16_t))) == 0;
}

void StreamFeed::Fill(uint8_t* out, int bytes) {
    int done = 0;
    while (done < bytes && !finished_) {
        const int got = SDL_AudioStreamGet(convert_, out + done, bytes - done);
        if (got < 0) break;
        done += got;
        // A false from Decode means the end of the clip or a converter that took no data; both
        // lead to the flush.
        if (done >= bytes || Decode()) continue;
        // The clip is over: what the converter holds back goes out, then silence.
        if (flushed_) {
            // Reached on the turn after the flush, once the held-back samples have been fetched
            // and the buffer is still not full.
            finished_ = true;
        } else {
            SDL_AudioStreamFlush(convert_);
            flushed_ = true;
        }
    }
    // Signed samples: silence is zero.
    if (done < bytes) std::memset(out + done, 0, static_cast<size_t>(bytes - done));
}

}  // namespace eng
