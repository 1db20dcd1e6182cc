#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/OggStream.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/StreamFeed.h"
#include "tests/support/Roots.h"

namespace {

const std::filesystem::path kTone =
    std::filesystem::path(TD_SOURCE_ROOT) / "tests/engine/audio/data/tone-half-second.ogg";

// The half-second tone read as a streamed clip (it is short enough to be decoded
// whole by default), and decoded whole to compare with.
struct Tone {
    std::shared_ptr<const eng::AudioData> streamed, decoded;
    Tone() {
        auto bytes = eng::AudioDecoder::ReadBytes(kTone);
        decoded = std::make_shared<eng::AudioData>(eng::AudioDecoder::Decode(bytes, "tone.ogg"));
        streamed = std::make_shared<eng::AudioData>(eng::AudioDecoder::Read(bytes, "tone.ogg", 0));
    }
    // The decoded samples from `frame` on, `count` frames, wrapping round when `loop`,
    // zeros after the end otherwise.
    std::vector<int16_t> Expected(int64_t frame, int64_t count, bool loop) const {
        const auto n = decoded->frames();
        std::vector<int16_t> out;
        for (int64_t i = 0; i < count; ++i, ++frame) {
            if (loop) frame %= n;
            out.push_back(frame < n ? decoded->samples[static_cast<size_t>(frame)] : int16_t{0});
        }
        return out;
    }
};

TEST(StreamedClipTest, ReadKeepsLongOggEncodedWithItsLength) {
    Tone t;
    ASSERT_FALSE(t.decoded->streamed());
    ASSERT_TRUE(t.streamed->streamed());
    EXPECT_TRUE(t.streamed->samples.empty());
    EXPECT_EQ(t.streamed->frames(), t.decoded->frames());
    EXPECT_EQ(t.streamed->length(), t.decoded->length());
    EXPECT_EQ(t.streamed->frequency, 22050);
    EXPECT_EQ(t.streamed->channels, 1);
    // Under the bound (the default is far above half a second of mono) it is decoded.
    EXPECT_FALSE(eng::AudioDecoder::ReadFile(kTone).streamed());
    // A bad file is refused when read, not when it plays.
    auto bytes = eng::AudioDecoder::ReadBytes(kTone);
    bytes[bytes.size() / 2] ^= 0x55;
    EXPECT_THROW(eng::AudioDecoder::Read(bytes, "Audio/Music/bad.ogg", 0), eng::AudioDecodeError);
}

// The game's tunes stream; its sound effects are decoded once and kept.
TEST(StreamedClipTest, MusicStreamsAndEffectsAreDecoded) {
    auto previous = eng::Paths::assetRoot();
    eng::Paths::setAssetRoot(TD_ASSET_ROOT);
    for (const char* tune : {"Audio/Music/Music_Menu", "Audio/Music/Music_Playing_1", "Audio/Music/Music_Playing_4"}) {
        auto clip = eng::Resources::Load<eng::AudioClip>(tune);
        ASSERT_TRUE(clip) << tune;
        EXPECT_TRUE(clip->data()->streamed()) << tune;
        EXPECT_GT(clip->length(), 5.0f) << tune;
    }
    for (const char* effect : {"Audio/Clips/Effect_jump", "Audio/Clips/Effect_fire"}) {
        auto clip = eng::Resources::Load<eng::AudioClip>(effect);
        ASSERT_TRUE(clip) << effect;
        EXPECT_FALSE(clip->data()->streamed()) << effect;
    }
    eng::Paths::setAssetRoot(previous);
}

TEST(StreamedClipTest, StreamReadsAndSeeksLikeTheWholeDecode) {
    Tone t;
    auto s = eng::OggStream::Open(t.streamed);
    ASSERT_TRUE(s);
    const auto n = t.decoded->frames();
    std::vector<int16_t> all, block(1000);
    for (int got; (got = s->Read(block.data(), 1000)) > 0;) all.insert(all.end(), block.begin(), block.begin() + got);
    EXPECT_EQ(all, t.decoded->samples);
    EXPECT_EQ(s->Read(block.data(), 1000), 0);  // at the end
    for (int64_t frame : {int64_t{0}, int64_t{5000}, n - 10}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(s->Seek(frame));
        ASSERT_EQ(s->Read(block.data(), 10), 10);
        EXPECT_EQ(std::vector<int16_t>(block.begin(), block.begin() + 10), t.Expected(frame, 10, false));
    }
    EXPECT_FALSE(eng::OggStream::Open(t.decoded));  // nothing to stream
}

// In the clip's own format the feed hands out the clip's samples as they are.
TEST(StreamedClipTest, FeedLoopsOrFallsSilentAtTheEnd) {
    Tone t;
    const eng::StreamFeed::Format own{.frequency = 22050, .format = AUDIO_S16SYS, .channels = 1};
    const int64_t n = t.decoded->frames();
    struct Case {
        int64_t start;
        bool loop;
    };
    for (Case c : {Case{0, true}, Case{7000, true}, Case{0, false}, Case{n - 100, false}}) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << (c.loop ? " looping" : ""));
        auto feed = eng::StreamFeed::Open(t.streamed, own, 1.0f, c.start, c.loop);
        ASSERT_TRUE(feed);
        // Odd-sized pieces, as a device asks, over two and a half clip lengths.
        std::vector<int16_t> heard;
        std::vector<int16_t> piece(777);
        while (static_cast<int64_t>(heard.size()) < n * 5 / 2) {
            feed->Fill(reinterpret_cast<uint8_t*>(piece.data()), static_cast<int>(piece.size() * 2));
            heard.insert(heard.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(heard, t.Expected(c.start, static_cast<int64_t>(heard.size()), c.loop));
        EXPECT_EQ(feed->finished(), !c.loop);
    }
}

// On a device (SDL's dummy driver), the mixed output shows a streamed voice heard
// for longer than its clip while it loops, and nothing once it is stopped.
TEST(StreamedClipTest, StreamedVoicePlaysLoopsAndStopsOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real device from a test
    auto backend = eng::SdlMixerBackend::Open();
    if (!backend) GTEST_SKIP() << "no audio device (dummy driver missing)";
    struct Counts {
        std::atomic<int64_t> loudFrames{0}, mixes{0};
    };
    static Counts counts;
    counts.loudFrames = counts.mixes = 0;
    Mix_SetPostMix(
        [](void*, Uint8* stream, int bytes) {
            const auto* s = reinterpret_cast<const int16_t*>(stream);
            int64_t loud = 0;
            for (int i = 0; i + 1 < bytes / 2; i += 2) loud += (s[i] != 0 || s[i + 1] != 0);
            counts.loudFrames += loud;
            ++counts.mixes;
        },
        nullptr);
    auto waitFor = [](auto done) {
        for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    };
    Tone t;
    eng::VoiceId v = backend->Start(t.streamed, {.loop = true}, 0);
    ASSERT_NE(v, 0u);
    // Half a second at 44.1 kHz is 22050 device frames: well past it means it looped.
    EXPECT_TRUE(waitFor([] { return counts.loudFrames.load() > 40000; }));
    backend->Advance(0.8);
    EXPECT_TRUE(backend->IsAlive(v));
    backend->Stop(v);  // frees the voice's decoder; the device must not read it again
    const int64_t loudAtStop = counts.loudFrames, mixesAtStop = counts.mixes;
    EXPECT_TRUE(waitFor([&] { return counts.mixes.load() > mixesAtStop + 10; }));
    EXPECT_LE(counts.loudFrames.load(), loudAtStop + 1024);  // at most the buffer being mixed at the stop
    Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
