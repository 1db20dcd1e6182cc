/*
 * Fills a resource folder with one silent WAV clip and a set of JSON sound templates that all
 * point at it. The folders are made before the files are opened, because an ofstream creates no
 * directories.
 */
#include "tests/support/StandInSounds.h"

#include <fstream>
#include <string>

#include "engine/audio/AudioDecoder.h"

void WriteStandInSounds(const std::filesystem::path& root) {
    eng::AudioData d;
    d.frequency = 1000;
    // 1000 samples at a frequency of 1000 make one second of silence.
    d.samples.assign(1000, 0);
    auto wav = eng::AudioDecoder::EncodeWav(d);
    std::filesystem::create_directories(root / "Resources/Audio/clips");
    std::filesystem::create_directories(root / "Resources/Audio/prefeb");
    std::ofstream(root / "Resources/Audio/clips/second.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // The clip path in the template is relative to Resources and has no extension, while the file
    // on disk is second.wav.
    auto sound = [&](const std::string& name, bool loop) {
        std::ofstream(root / ("Resources/Audio/prefeb/" + name + ".prefab.json"))
            << R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "clip": "Audio/clips/second",
                      "playOnAwake": false, "loop": )" +
                   (loop ? "true" : "false") + "}]}";
    };
    // Music loops except the win and fail stings.
    for (const char* m : {"Music_Win", "Music_Fail", "Music_Menu", "Music_Playing_1", "Music_Playing_2",
                          "Music_Playing_3", "Music_Playing_4"})
        sound(m, std::string(m) != "Music_Win" && std::string(m) != "Music_Fail");
    for (const char* e : {"Effect_button", "Effect_step", "Effect_splash", "Effect_jump", "Effect_land_common",
                          "Effect_land_heavy", "Effect_punch", "Effect_wheel", "Effect_impact", "Effect_moveplatform",
                          "Effect_run", "Effect_buy_booster", "Effect_fire", "Effect_star"})
        sound(e, false);
    // The number is joined to the stem as it is, giving Effect_booster1 to Effect_booster4 and
    // Effect_hit_01 to Effect_hit_04.
    for (int n = 1; n <= 4; ++n)
        for (const char* e : {"Effect_booster", "Effect_hit_0", "Effect_jump_0", "Effect_scream_0"})
            sound(e + std::to_string(n), false);
}
