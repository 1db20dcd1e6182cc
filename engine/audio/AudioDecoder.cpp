/*
 * Turns WAV and Ogg Vorbis bytes into AudioData, and 16-bit samples back into a WAV file. Decode
 * picks the format by the first bytes; Read does the same but lets long Ogg input stay encoded.
 * WAV input is walked chunk by chunk before SDL parses it, and Ogg input goes through
 * OggPages::Check before stb_vorbis opens it. Failures found here leave as AudioDecodeError with
 * the source name in front, and decoders and buffers are released by their owners on the way out.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

// stb_vorbis's declarations only; its code comes with libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/OggPages.h"

namespace eng {

namespace {

// The length is compared first, so input shorter than at plus the magic gives false instead of
// being read past its end.
bool StartsWith(const std::vector<uint8_t>& b, const char* magic, size_t at = 0) {
    size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

// Lowest byte first whatever the machine's own order, as WAV fields require: 0x01020304 goes out
// as 04 03 02 01.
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

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint32_t Le16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

// The chunks SDL will read, checked first: every chunk inside the file, one format
// chunk of plain PCM or float samples in shapes we play, and its data chunk.
void CheckWav(const std::vector<uint8_t>& b, const std::string& source) {
    auto fail = [&](const std::string& why) { throw AudioDecodeError(source + ": bad WAV data (" + why + ")"); };
    bool format = false, data = false;
    // Starts after the 12 bytes of RIFF, its size and WAVE. The RIFF size itself is not looked at;
    // the buffer's length is the bound.
    for (size_t pos = 12; pos < b.size();) {
        if (b.size() - pos < 8) fail("a chunk header is cut short");
        const uint8_t* c = &b[pos];
        const uint64_t size = Le32(c + 4);
        // Compared with the bytes left after the header, a subtraction that the check above keeps
        // from wrapping below zero.
        if (size > b.size() - pos - 8)
            fail("chunk '" + std::string(reinterpret_cast<const char*>(c), 4) + "' runs past the end of the file");
        if (std::memcmp(c, "fmt ", 4) == 0) {
            if (format) fail("two format chunks");
            // The fields read below end at c + 23, which is the 8-byte header plus 16 bytes.
            if (size < 16) fail("format chunk too short");
            format = true;
            uint32_t tag = Le16(c + 8);
            const uint32_t channels = Le16(c + 10), rate = Le32(c + 12), align = Le16(c + 20), bits = Le16(c + 22);
            // A shorter extensible chunk gets tag 0, which the next test refuses.
            if (tag == 0xFFFE) tag = size >= 40 ? Le16(c + 32) : 0;  // extensible: the sub-format's first two bytes
            if (tag != 1 && tag != 3) fail("only PCM and float samples are read, not format " + std::to_string(tag));
            if (channels < 1 || channels > 2)
                throw AudioDecodeError(source + ": " + std::to_string(channels) +
                                       " channels; only mono and stereo are played");
            if (rate == 0 || rate > 384000) fail("sample rate " + std::to_string(rate));
            const bool okBits =
                tag == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
            // The block size must match the shape: stereo 16-bit needs 2 * 16 / 8 = 4 bytes, so a
            // header saying 2 is refused.
            if (!okBits || align != channels * bits / 8)
                fail(std::to_string(bits) + "-bit samples in blocks of " + std::to_string(align));
        } else if (std::memcmp(c, "data", 4) == 0) {
            if (!format) fail("samples before the format chunk");
            data = true;
        }
        // Chunks are padded to an even length: a size of 5 moves pos on by 8 + 5 + 1 = 14. If the
        // last chunk's pad byte is absent, pos ends one past the buffer's size and the loop stops.
        pos += 8 + size + (size & 1);
    }
    if (!format || !data) fail(format ? "no data chunk" : "no format chunk");
}

}  // namespace

AudioData AudioDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& source) {
    // RIFF alone also heads other kinds of file, so the WAVE at byte 8 is needed too.
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) return DecodeWav(bytes, source);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(bytes, source);
    throw AudioDecodeError(source + ": not a WAV or Ogg Vorbis file");
}

std::vector<uint8_t> AudioDecoder::ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioDecodeError(file.string() + ": cannot be opened");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

AudioData AudioDecoder::DecodeFile(const std::filesystem::path& file) {
    return Decode(ReadBytes(file), file.string());
}

AudioData AudioDecoder::Read(std::vector<uint8_t> bytes, const std::string& source, size_t streamAboveBytes) {
    if (!StartsWith(bytes, "OggS")) return Decode(bytes, source);
    AudioData out = DecodeOgg(bytes, source, streamAboveBytes);
    // encodedFrames is above 0 only when DecodeOgg passed the bound, so it tells the two outcomes
    // apart. The bytes move only now because the decoder was reading from them.
    if (out.encodedFrames > 0) out.encoded = std::move(bytes);
    return out;
}

AudioData AudioDecoder::ReadFile(const std::filesystem::path& file) {
    return Read(ReadBytes(file), file.string());
}

AudioData AudioDecoder::DecodeWav(const std::vector<uint8_t>& bytes, const std::string& source) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw AudioDecodeError(source + ": file too large");
    CheckWav(bytes, source);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        throw AudioDecodeError(source + ": bad WAV data (" + SDL_GetError() + ")");
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (spec.channels < 1 || spec.channels > 2)
        throw AudioDecodeError(source + ": " + std::to_string(spec.channels) +
                               " channels; only mono and stereo are played");

    AudioData out;
    out.frequency = spec.freq;
    out.channels = spec.channels;
    // Already native 16-bit, so copied straight. Halving length drops an odd last byte.
    if (spec.format == AUDIO_S16SYS) {
        out.samples.resize(length / 2);
        if (!out.samples.empty()) std::memcpy(out.samples.data(), buffer, out.samples.size() * 2);
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0)
        throw AudioDecodeError(source + ": unsupported WAV sample format (" + SDL_GetError() + ")");
    if (length == 0) return out;
    // SDL converts in place, so the buffer needs room for the widest stage: 1000 bytes of 8-bit
    // samples become 2000, read back as len_cvt / 2 = 1000 samples.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) throw AudioDecodeError(source + ": WAV conversion failed (" + SDL_GetError() + ")");
    out.samples.resize(static_cast<size_t>(cvt.len_cvt) / 2);
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
    return out;
}

AudioData AudioDecoder::DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& source, size_t keepAbove) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw AudioDecodeError(source + ": file too large");
    const OggPages::Stream stream = OggPages::Check(bytes, source);
    // The decoder takes all its memory from this block, so headers that ask for
    // huge code books fail at once instead of costing gigabytes and seconds.
    // Not zeroed: only the pages the decoder uses become resident.
    auto arena = std::make_unique_for_overwrite<char[]>(kOggDecoderMemory);
    stb_vorbis_alloc alloc{arena.get(), static_cast<int>(kOggDecoderMemory)};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
    if (!v) throw AudioDecodeError(source + ": bad Ogg Vorbis data (decoder error " + std::to_string(error) + ")");
    // Declared after arena, so the decoder is closed before the memory it lives in goes.
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> owned(v, &stb_vorbis_close);
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels != stream.channels || static_cast<int>(info.sample_rate) != stream.rate)
        throw AudioDecodeError(source + ": bad Ogg Vorbis data (headers disagree)");
    AudioData out;
    out.frequency = stream.rate;
    out.channels = stream.channels;
    // Counted in samples, not frames: 600 s of 48 kHz stereo is 57,600,000.
    const size_t limit = static_cast<size_t>(kOggLongestSeconds) * static_cast<size_t>(stream.rate) *
                         static_cast<size_t>(stream.channels);
    std::vector<short> chunk(4096 * static_cast<size_t>(stream.channels));
    size_t total = 0;  // samples decoded
    for (;;) {
        int frames =
            stb_vorbis_get_samples_short_interleaved(v, stream.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(stream.channels);
        if (total + n > limit)
            throw AudioDecodeError(source + ": longer than " + std::to_string(kOggLongestSeconds / 60) + " minutes");
        total += n;
        // Past the bound the samples are only counted: the clip will be streamed.
        if (total * sizeof(int16_t) > keepAbove) {
            // With the default bound, stereo of 131072 frames is exactly 524288 bytes and is kept;
            // a longer one ends up here, and decoding goes on only to learn the length.
            out.samples = {};
            continue;
        }
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Same test as in the loop, on the final total. Otherwise encodedFrames stays 0, which Read
    // takes as decoded.
    if (total * sizeof(int16_t) > keepAbove) {
        out.encodedFrames = static_cast<int64_t>(total) / stream.channels;
        // Its set-up memory (this decoder's own record included) beside the larger of
        // the set-up's and the decoding's scratch, and a page for rounding.
        const stb_vorbis_info used = stb_vorbis_get_info(v);
        out.decoderBytes = size_t{used.setup_memory_required} +
                           std::max(size_t{used.setup_temp_memory_required}, size_t{used.temp_memory_required}) + 4096;
    }
    return out;
}

// Writes a 44-byte header and the samples: 100 mono samples give 200 data bytes, a RIFF size of
// 236 and a file of 244. A streamed clip holds no samples, so its data chunk comes out empty.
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
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    PutU32(out, static_cast<uint32_t>(data.frequency * data.channels * 2));
    PutU16(out, static_cast<uint16_t>(data.channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, bytes);
    for (int16_t s : data.samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace eng
