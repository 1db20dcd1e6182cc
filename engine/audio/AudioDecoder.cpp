#include "engine/audio/AudioDecoder.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

// stb_vorbis's declarations only; its code comes with libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

namespace {

bool StartsWith(const std::vector<uint8_t>& b, const char* magic, size_t at = 0) {
    size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (; *tag; ++tag) out.push_back(static_cast<uint8_t>(*tag));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

AudioData AudioDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& source) {
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) return DecodeWav(bytes, source);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(bytes, source);
    throw AudioDecodeError(source + ": not a WAV or Ogg Vorbis file");
}

AudioData AudioDecoder::DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioDecodeError(file.string() + ": cannot be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, file.string());
}

AudioData AudioDecoder::DecodeWav(const std::vector<uint8_t>& bytes, const std::string& source) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw AudioDecodeError(source + ": file too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        throw AudioDecodeError(source + ": bad WAV data (" + SDL_GetError() + ")");
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (spec.channels < 1 || spec.channels > 2)
        throw AudioDecodeError(source + ": " + std::to_string(spec.channels) +
                               " channels; only mono and stereo are played");

    AudioData out;
    out.frequency = spec.freq;
    out.channels = spec.channels;
    if (spec.format == AUDIO_S16SYS) {
        out.samples.resize(length / 2);
        if (!out.samples.empty()) std::memcpy(out.samples.data(), buffer, out.samples.size() * 2);
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0)
        throw AudioDecodeError(source + ": unsupported WAV sample format (" + SDL_GetError() + ")");
    if (length == 0) return out;
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) throw AudioDecodeError(source + ": WAV conversion failed (" + SDL_GetError() + ")");
    out.samples.resize(static_cast<size_t>(cvt.len_cvt) / 2);
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
    return out;
}

AudioData AudioDecoder::DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& source) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw AudioDecodeError(source + ": file too large");
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) throw AudioDecodeError(source + ": bad Ogg Vorbis data");
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (channels < 1 || channels > 2)
        throw AudioDecodeError(source + ": " + std::to_string(channels) + " channels; only mono and stereo are played");
    AudioData out;
    out.frequency = rate;
    out.channels = channels;
    out.samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return out;
}

std::vector<uint8_t> AudioDecoder::EncodeWav(const AudioData& data) {
    const uint32_t bytes = static_cast<uint32_t>(data.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + bytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + bytes);
    PutTag(out, "WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<uint16_t>(data.channels));
    PutU32(out, static_cast<uint32_t>(data.frequency));
    PutU32(out, static_cast<uint32_t>(data.frequency * data.channels * 2));
    PutU16(out, static_cast<uint16_t>(data.channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, bytes);
    for (int16_t s : data.samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace eng
