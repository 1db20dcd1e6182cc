#pragma once
// Base of a game's sound manager: one component singleton that plays named music and
// effects through audio sources its subclass registers in audioSources (each on a
// scene object named as the sound is asked for; the first of a name wins). It keeps
// the sources it started in two lists of at most 10 (the oldest is stopped and
// dropped when a list is full), stops non-looping clips when their length has run
// out, and schedules delayed effects and timed queues of effects. It loads nothing
// and has no volume of its own.
//
// A play's timed stop belongs to that play: playing the source again (or stopping it
// and playing it later) voids the earlier timer, and a timer that falls due while its
// source is paused waits until the source plays on and then for the rest of the clip.
// Waits run on scaled game time. Main thread only.
//
// This is the framework's variant; Qv::Sounds::AbsSoundManager adds positional
// effects and is the one the game derives from.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"
#include "framework/SingletonScript.h"

namespace Qv::Sounds::Fw {

template <typename TInstance>
class AbsSoundManager : public Qv::Cs::SingletonScript<TInstance> {
public:
    using Source = eng::Ref<eng::AudioSource>;

    // The registry, in the order the subclass added the sources; the base never
    // changes it.
    std::vector<Source> audioSources;
    // Started and not stopped one by one since; oldest first.
    std::vector<Source> currentMusics;
    std::vector<Source> currentEffects;

    // Whether the source of that name plays; false for an unknown name.
    virtual bool IsPlaying(const std::string& name) { return IsPlaying(GetAudioSource(name)); }
    // From the start, also when it plays already; it keeps its place in the list.
    virtual void PlayMusic(const std::string& name) { PlayMusic(GetAudioSource(name)); }
    virtual void StopMusic(const std::string& name) { StopMusic(GetAudioSource(name)); }
    // The lists and any pending stop stay as they are.
    virtual void PauseMusic(const std::string& name) { PauseMusic(GetAudioSource(name)); }
    // Stops every listed music source; the list itself is kept.
    virtual void StopAllMusic() {
        for (const Source& s : std::vector<Source>(currentMusics))
            if (s) s->Stop();
    }
    // Nothing when the source plays already.
    virtual void PlayEffect(const std::string& name) { PlayEffect(GetAudioSource(name)); }
    // The source is chosen now and played after `delay` seconds of game time.
    virtual void PlayEffect(const std::string& name, float delay) { PlayEffectDelay(GetAudioSource(name), delay); }
    // Back to back from 0.2 s after the call; unknown names are skipped and take no time.
    virtual void PlayEffectQueue(const std::vector<std::string>& names) {
        std::vector<Source> sources;
        sources.reserve(names.size());
        for (const auto& n : names) sources.emplace_back(GetAudioSource(n));
        PlaySourceQueue(sources);
    }
    virtual void StopEffect(const std::string& name) { StopEffect(GetAudioSource(name)); }
    virtual void PauseEffect(const std::string& name) { PauseEffect(GetAudioSource(name)); }
    virtual void StopAllEffect() {
        for (const Source& s : std::vector<Source>(currentEffects))
            if (s) s->Stop();
    }

    // Caps of the two lists.
    static constexpr int kMusicCount = 10;
    static constexpr int kEffectCount = 10;

protected:
    // The first registered source whose object bears exactly that name; null for none.
    eng::AudioSource* GetAudioSource(const std::string& name) const {
        for (const Source& s : audioSources) {
            eng::AudioSource* a = s.get();
            if (a && a->gameObject() && a->gameObject()->name() == name) return a;
        }
        return nullptr;
    }

    bool IsPlaying(eng::AudioSource* source) const { return eng::IsAlive(source) && source->isPlaying(); }

    void PlayMusic(eng::AudioSource* source) {
        if (!Live(source)) return;
        Enqueue(source, currentMusics, musicCount);
        const uint64_t play = StartPlay(source);
        if (!source->loop) this->StartRoutine(StopAfter(Source(source), play, RemainingLength(source), &AbsSoundManager::StopMusicNow));
    }
    void StopMusic(eng::AudioSource* source) {
        if (!Live(source)) return;
        StopMusicNow(source);
    }
    void PauseMusic(eng::AudioSource* source) {
        if (Live(source)) source->Pause();
    }
    void PlayEffect(eng::AudioSource* source) {
        if (!Live(source) || source->isPlaying()) return;
        Enqueue(source, currentEffects, effectCount);
        const uint64_t play = StartPlay(source);
        if (!source->loop) this->StartRoutine(StopAfter(Source(source), play, RemainingLength(source), &AbsSoundManager::StopEffectNow));
    }
    void StopEffect(eng::AudioSource* source) {
        if (!Live(source)) return;
        StopEffectNow(source);
    }
    void PauseEffect(eng::AudioSource* source) {
        if (Live(source)) source->Pause();
    }
    void PlayEffectDelay(eng::AudioSource* source, float delay) { this->StartRoutine(PlayEffectDelayC(Source(source), delay)); }
    // The queue of sources (a name of its own: a list of names in braces would also
    // read as a list of sources).
    void PlaySourceQueue(const std::vector<Source>& sources) {
        float offset = 0;
        for (const Source& s : sources) {
            if (!s) continue;
            PlayEffectDelay(s.get(), offset + 0.2f);
            offset += ClipLength(s.get());
        }
    }

    // Null-safe list operations: a source is listed once and keeps its place; a full
    // list stops and drops its oldest entry first.
    void Enqueue(eng::AudioSource* source, std::vector<Source>& list, int maxCount) {
        if (!Live(source) || Listed(source, list)) return;
        if (maxCount < 1) return;
        // Entries whose objects died hold no sound; they must not take a place.
        std::erase_if(list, [](const Source& s) { return !s; });
        while (static_cast<int>(list.size()) >= maxCount) {
            Source oldest = list.front();
            list.erase(list.begin());
            if (oldest) oldest->Stop();
        }
        list.emplace_back(source);
    }
    void Dequeue(eng::AudioSource* source, std::vector<Source>& list) {
        if (!source) return;
        auto it = std::find_if(list.begin(), list.end(), [source](const Source& s) { return s.get() == source; });
        if (it != list.end()) list.erase(it);
    }

    // Plays the source and opens a new play: timers of earlier plays no longer act on it.
    uint64_t StartPlay(eng::AudioSource* source) {
        const uint64_t play = ++plays_[Key(source)];
        source->Play();
        return play;
    }
    bool IsCurrentPlay(eng::AudioSource* source, uint64_t play) const {
        auto it = plays_.find(Key(source));
        return it != plays_.end() && it->second == play;
    }
    static float ClipLength(const eng::AudioSource* source) { return source && source->clip ? source->clip->length() : 0.0f; }

private:
    static bool Live(const eng::AudioSource* source) { return eng::IsAlive(source) && source->gameObject() && !source->destroyPending(); }
    static bool Listed(const eng::AudioSource* source, const std::vector<Source>& list) {
        return std::any_of(list.begin(), list.end(), [source](const Source& s) { return s.get() == source; });
    }
    static uint64_t Key(const eng::AudioSource* source) {
        const eng::ObjectId id = source->id();
        return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
    }
    // What is left of the clip from where the source now plays (0 after a restart).
    static float RemainingLength(const eng::AudioSource* source) { return std::max(ClipLength(source) - source->time(), 0.0f); }

    void StopMusicNow(eng::AudioSource* source) {
        source->Stop();
        Dequeue(source, currentMusics);
    }
    void StopEffectNow(eng::AudioSource* source) {
        source->Stop();
        Dequeue(source, currentEffects);
    }

    eng::Routine PlayEffectDelayC(Source source, float delay) {
        co_yield eng::WaitSeconds{delay};
        if (source) PlayEffect(source.get());
    }
    // The timed stop of one play.
    eng::Routine StopAfter(Source source, uint64_t play, float delay, void (AbsSoundManager::*stop)(eng::AudioSource*)) {
        co_yield eng::WaitSeconds{delay};
        for (;;) {
            eng::AudioSource* s = source.get();
            if (!Live(s) || !IsCurrentPlay(s, play)) co_return;
            if (!s->isPaused()) break;
            // Paused: the stop waits for the source to play on, then for the rest of it.
            // Named first: GCC 12 frees a lambda temporary inside a co_yield twice.
            eng::WaitUntil resumed{[source, play, this] {
                eng::AudioSource* w = source.get();
                return !Live(w) || !IsCurrentPlay(w, play) || !w->isPaused();
            }};
            co_yield std::move(resumed);
            if (Live(source.get()) && IsCurrentPlay(source.get(), play)) co_yield eng::WaitSeconds{RemainingLength(source.get())};
        }
        (this->*stop)(source.get());
    }

    int musicCount = kMusicCount;
    int effectCount = kEffectCount;
    // Play counter per source (by object id).
    std::unordered_map<uint64_t, uint64_t> plays_;
};

}  // namespace Qv::Sounds::Fw
