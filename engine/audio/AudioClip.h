#pragma once
// A sound as a resource: a .wav or .ogg file under Resources, read once when loaded
// (decoded, or kept encoded to be streamed: AudioDecoder::Read). Its length is known
// with or without an audio device.
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/audio/AudioData.h"

namespace eng {

class AudioClip : public Asset {
    ENG_OBJECT(AudioClip, Asset)

    // Seconds.
    float length() const { return data_ ? static_cast<float>(data_->length()) : 0.0f; }
    int frequency() const { return data_ ? data_->frequency : 0; }
    int channels() const { return data_ ? data_->channels : 0; }
    int64_t samples() const { return data_ ? data_->frames() : 0; }
    const std::shared_ptr<const AudioData>& data() const { return data_; }

    // A clip made in code (tests, generated sounds).
    static std::shared_ptr<AudioClip> Create(const std::string& name, AudioData data);
    // Reads a file; throws DataError naming it when it is not a sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

private:
    std::shared_ptr<const AudioData> data_;
};

}  // namespace eng
