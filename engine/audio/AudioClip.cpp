/*
 * Turns .wav and .ogg files into clips: a loader registered during static initialisation has
 * Resources hand them to LoadFile, which decodes the file and wraps the result through Create.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDecoder.h"

namespace eng {

ENG_REGISTER(AudioClip) {}

namespace {
const bool g_clipLoader = [] {
    Resources::RegisterLoader(AudioClip::StaticType(), {".wav", ".ogg"},
                              [](const std::filesystem::path& file) { return AudioClip::LoadFile(file); });
    return true;
}();
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, AudioData data) {
    auto clip = std::make_shared<AudioClip>();
    clip->setName(name);
    // Shared and const, so a voice can hold the samples after the clip is gone.
    clip->data_ = std::make_shared<const AudioData>(std::move(data));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    try {
        return Create(file.stem().string(), AudioDecoder::ReadFile(file));
    } catch (const AudioDecodeError& e) {
        throw DataError(e.what());
    }
}

}  // namespace eng
