/*
 * Checks that sound files decode to the right format, samples and length, and that unusable data
 * ends in an AudioDecodeError naming its source. Tone makes samples for the WAV cases, which go
 * through EncodeWav and back, while the Ogg cases and the damaged files are read from the source
 * tree. The failure tests compare part of the message as well as the type, so that a refusal for
 * the wrong reason does not pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioDecoder.h"
#include "tests/support/Roots.h"

namespace {

// Samples are interleaved by frame, and the second channel is the first one negated, so swapped or
// merged channels would show up in a comparison.
eng::AudioData Tone(int rate, int channels, double seconds) {
    eng::AudioData d;
    d.frequency = rate;
    d.channels = channels;
    auto frames = static_cast<size_t>(rate * seconds);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d.samples.push_back(static_cast<int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)) * (c ? -1 : 1)));
    return d;
}

TEST(AudioDecoderTest, WavRoundTripKeepsFormatAndLength) {
    struct Case {
        int rate, channels;
        double seconds;
    };
    // 22050 Hz for 0.25 s is 5512.5 frames, cut to 5512, which is why the length may be off by up
    // to one frame. The case of 0 seconds has no samples, yet must still keep its rate and channel
    // count.
    for (Case c : {Case{22050, 1, 0.25}, Case{44100, 2, 1.5}, Case{8000, 1, 0.0}}) {
        eng::AudioData in = Tone(c.rate, c.channels, c.seconds);
        eng::AudioData out = eng::AudioDecoder::Decode(eng::AudioDecoder::EncodeWav(in), "tone.wav");
        EXPECT_EQ(out.frequency, c.rate);
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.samples, in.samples);
        EXPECT_NEAR(out.length(), c.seconds, 1.0 / c.rate);
    }
}

TEST(AudioDecoderTest, OggFileDecodesToItsLength) {
    auto file = std::filesystem::path(TD_SOURCE_ROOT) / "tests/engine/audio/data/tone-half-second.ogg";
    eng::AudioData d = eng::AudioDecoder::DecodeFile(file);
    EXPECT_EQ(d.frequency, 22050);
    EXPECT_EQ(d.channels, 1);
    EXPECT_NEAR(d.length(), 0.5, 0.01);
}

TEST(AudioDecoderTest, BadDataNamesTheFile) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string expect;
    };
    std::vector<uint8_t> truncatedWav = eng::AudioDecoder::EncodeWav(Tone(8000, 1, 0.1));
    // 30 bytes keep the RIFF and WAVE marks but end before the sample data, so the data is still
    // taken for a WAV and fails as one.
    truncatedWav.resize(30);
    std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {{}, "not a WAV or Ogg Vorbis file"},
        {{'M', 'T', 'h', 'd'}, "not a WAV or Ogg Vorbis file"},
        {truncatedWav, "bad WAV data"},
        {badOgg, "bad Ogg Vorbis data"},
    };
    for (const Case& c : cases) {
        try {
            // Every case goes in under the same .wav name, also the Ogg bytes, whose expected
            // error is the Ogg one: the format is chosen by content, not by extension.
            eng::AudioDecoder::Decode(c.bytes, "Audio/jump.wav");
            ADD_FAILURE() << "no error for " << c.expect;
        } catch (const eng::AudioDecodeError& e) {
            EXPECT_NE(std::string(e.what()).find("Audio/jump.wav"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(eng::AudioDecoder::DecodeFile("/nonexistent/x.ogg"), eng::AudioDecodeError);
}

// Small files that once crashed the decoder, cost seconds and gigabytes, or reached
// it with data it cannot play; each is refused before or at the decoder's open.
TEST(AudioDecoderTest, HostileFilesAreRefused) {
    struct Case {
        const char* file;
        const char* fragment;
    };
    const Case cases[] = {
        {"huge_codebook.ogg", "code book 0 is too large"},
        {"setup_crash.ogg", "bad Ogg Vorbis data (comment header"},
        {"comment_lengths.ogg", "bad Ogg Vorbis data (comment header"},
        {"three_channels.ogg", "3 channels; only mono and stereo are played"},
        {"bad_checksum.ogg", "page 0 fails its checksum"},
        {"cut_page.ogg", "page 1 is cut short"},
        {"data_past_end.wav", "chunk 'data' runs past the end of the file"},
        {"fmt_past_end.wav", "chunk 'fmt ' runs past the end of the file"},
        {"adpcm.wav", "only PCM and float samples are read, not format 2"},
        {"zero_channels.wav", "0 channels"},
    };
    for (const Case& c : cases) {
        auto file = std::filesystem::path(TD_SOURCE_ROOT) / "tests/data/audio" / c.file;
        try {
            eng::AudioDecoder::DecodeFile(file);
            ADD_FAILURE() << c.file << " accepted";
        } catch (const eng::AudioDecodeError& e) {
            // The message must hold the file's own name, so a bad asset can be found from the
            // error alone.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
