/*
 * Makes tracked voices audible on SDL_mixer channels. The base class calls the On... hooks;
 * starts, seeks and restarts all go through PlayOnDevice, which gets the clip in device format
 * from Convert's cache and plays it from the voice's position. Chunks point into the cache's
 * buffers without owning them, so a buffer has to outlive each chunk made on it. Advance runs the
 * clock first, then restarts looping voices that fell silent, and last drops copies of clips
 * nobody holds.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace eng {

namespace {
constexpr const char* kSdlMixerBackendTag = "audio";
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn(kSdlMixerBackendTag, std::string("no audio subsystem: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warn(kSdlMixerBackendTag, std::string("no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, and the conversions must
    // match what it really uses.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Log::info(kSdlMixerBackendTag,
              "device open: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

// A frame is one sample for every device channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      frameBytes_(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Done here and not left to the base destructor, where OnEnd would no longer reach this class.
    // Chunks are freed after their channels stop and before the mixer closes.
    EndAll();
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_) Mix_FreeChunk(c.chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerBackend::Converted* SdlMixerBackend::Convert(const std::shared_ptr<const AudioData>& data, float pitch) {
    int pitchKey = static_cast<int>(std::lround(pitch * 100.0f));
    auto key = std::make_pair(data.get(), pitchKey);
    auto it = converted_.find(key);
    // The key holds a bare address, which a new clip may get after the old one is freed. An
    // expired owner shows that the entry belongs to the old clip, so it is made afresh.
    if (it != converted_.end() && !it->second.owner.expired()) return &it->second;
    if (it != converted_.end()) {
        Mix_FreeChunk(it->second.chunk);
        converted_.erase(it);
    }
    // Played as if recorded at rate * pitch: the device then hears it faster or slower.
    int sourceRate = std::max(1, static_cast<int>(std::lround(data->frequency * (pitchKey / 100.0))));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(data->channels), sourceRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        Log::error(kSdlMixerBackendTag, std::string("cannot convert a clip for the device: ") + SDL_GetError());
        return nullptr;
    }
    Converted c;
    c.owner = data;
    size_t inBytes = data->samples.size() * 2;
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input.
    c.bytes.resize(std::max<size_t>(1, inBytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
    std::memcpy(c.bytes.data(), data->samples.data(), inBytes);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::error(kSdlMixerBackendTag, std::string("clip conversion failed: ") + SDL_GetError());
        return nullptr;
    }
    c.bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : inBytes);
    // A partial frame at the end is cut off, so that offsets counted in frames stay aligned.
    c.bytes.resize(c.bytes.size() - c.bytes.size() % static_cast<size_t>(frameBytes_));
    if (c.bytes.empty()) return nullptr;
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    // Moving the vector keeps its storage where it is, so the chunk's pointer into it stays good.
    // Map entries do not move either, so the returned pointer holds until the entry is erased.
    return &(converted_[key] = std::move(c));
}

bool SdlMixerBackend::PlayOnDevice(Voice& v) {
    float pitch = EffectivePitch(v.settings);
    Converted* c = Convert(v.data, pitch);
    if (!c) return false;
    // Device frames from the clip's start to the voice's position.
    double length = v.data->length();
    size_t totalFrames = c->bytes.size() / static_cast<size_t>(frameBytes_);
    // Taken as a share of the whole, since the copy's length depends on the pitch: 1 s into a 4 s
    // clip is a quarter of the frames, whether there are 176400 or, at pitch 2, 88200.
    size_t startFrame = length > 0 ? static_cast<size_t>(v.position / length * static_cast<double>(totalFrames)) : 0;
    if (startFrame >= totalFrames) {
        if (!v.settings.loop) return true;  // nothing left to hear; the clock ends it
        startFrame = 0;
    }
    Mix_Chunk* chunk = c->chunk;
    Mix_Chunk* view = nullptr;
    int loops = v.settings.loop ? -1 : 0;
    if (startFrame > 0) {
        size_t offset = startFrame * static_cast<size_t>(frameBytes_);
        // The view borrows the cached bytes; only the chunk itself is freed later, by HaltOnDevice
        // through v.device.
        view = Mix_QuickLoad_RAW(c->bytes.data() + offset, static_cast<Uint32>(c->bytes.size() - offset));
        if (!view) return false;
        chunk = view;
        loops = 0;  // a looping voice goes back to the whole clip when the view ends (Advance)
    }
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        if (view) Mix_FreeChunk(view);
        Log::warn(kSdlMixerBackendTag, std::string("no free channel: ") + Mix_GetError());
        return false;
    }
    // A channel the device finished with may still be listed under an older voice.
    for (auto& [id, other] : voices())
        if (&other != &v && other.channel == channel) other.channel = -1;
    v.channel = channel;
    v.device = view;
    if (v.paused) Mix_Pause(channel);
    // A channel keeps the volume of the voice that last used it, so the mix is set on each start.
    ApplyMix(v);
    return true;
}

void SdlMixerBackend::HaltOnDevice(Voice& v) {
    if (v.channel >= 0) Mix_HaltChannel(v.channel);
    if (v.device) Mix_FreeChunk(static_cast<Mix_Chunk*>(v.device));
    v.channel = -1;
    v.device = nullptr;
}

void SdlMixerBackend::ApplyMix(const Voice& v) {
    if (v.channel < 0) return;
    Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(v.settings.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    float pan = std::clamp(v.settings.pan, -1.0f, 1.0f);
    // Only the side away from the sound is turned down: pan 0.5 gives left 128 and right 255.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(v.channel, left, right);
}

bool SdlMixerBackend::OnStart(Voice& v) {
    return PlayOnDevice(v);
}

void SdlMixerBackend::OnEnd(Voice& v) {
    HaltOnDevice(v);
}

void SdlMixerBackend::OnPause(Voice& v) {
    if (v.channel < 0) return;
    if (v.paused)
        Mix_Pause(v.channel);
    else
        Mix_Resume(v.channel);
}

void SdlMixerBackend::OnApply(Voice& v, bool restart) {
    if (!restart) {
        ApplyMix(v);
        return;
    }
    // A new pitch needs another converted copy and a new loop flag another loop count, neither of
    // which a running channel can take.
    HaltOnDevice(v);
    PlayOnDevice(v);
}

void SdlMixerBackend::OnSeek(Voice& v) {
    HaltOnDevice(v);
    PlayOnDevice(v);
}

void SdlMixerBackend::Advance(double seconds) {
    TrackedAudioBackend::Advance(seconds);
    // A looping voice that started part-way has played its view: go on with the whole clip.
    for (auto& [id, v] : voices()) {
        if (v.paused || !v.settings.loop) continue;
        if (v.channel >= 0 && Mix_Playing(v.channel)) continue;
        HaltOnDevice(v);
        double keep = v.position;
        // From position 0 the whole chunk is played with endless loops instead of another view.
        // The clock's own position is put back afterwards.
        v.position = 0;
        PlayOnDevice(v);
        v.position = keep;
    }
    DropUnused();
}

void SdlMixerBackend::DropUnused() {
    for (auto it = converted_.begin(); it != converted_.end();) {
        // Each voice holds its clip, so an expired owner means that no voice still plays this
        // copy.
        if (it->second.owner.expired()) {
            Mix_FreeChunk(it->second.chunk);  // halts any channel still on it
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
