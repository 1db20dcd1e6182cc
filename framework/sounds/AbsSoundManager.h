#pragma once
// The game's sound manager base: the framework's (Qv::Sounds::Fw::AbsSoundManager)
// plus positional effects, each a temporary copy of the registered source's object,
// placed at a world point as a child of the manager's object, counted against the
// effect cap, and destroyed after one length of the registered clip (looping or not).
// The registered source itself is neither played nor examined, so one sound can
// ring at several places at once.
//
//   class AudioManager : public Qv::Sounds::AbsSoundManager<AudioManager> { ... };
#include "engine/GameObject.h"
#include "framework/sounds/fw/AbsSoundManager.h"

namespace Qv::Sounds {

template <typename TInstance>
class AbsSoundManager : public Qv::Sounds::Fw::AbsSoundManager<TInstance> {
    using Base = Qv::Sounds::Fw::AbsSoundManager<TInstance>;

public:
    using typename Base::Source;
    using Base::PlayEffect;

    virtual void PlayEffect(const std::string& name, const eng::Vector3& position) { PlayEffect(this->GetAudioSource(name), position); }
    virtual void PlayEffect(const std::string& name, const eng::Vector3& position, float delay) {
        PlayEffect(this->GetAudioSource(name), position, delay);
    }
    virtual void PlayEffect(eng::AudioSource* source, const eng::Vector3& position) { this->StartRoutine(PlayEffectC(source, position)); }
    // The positional copy: made now, destroyed after the clip's length.
    virtual eng::Routine PlayEffectC(eng::AudioSource* source, const eng::Vector3& position) {
        return PositionalCopy(Source(source), position);
    }
    virtual void PlayEffect(eng::AudioSource* source, const eng::Vector3& position, float delay) {
        this->StartRoutine(PlayEffectC(source, position, delay));
    }
    // Waits `delay` seconds of game time, then PlayEffect(source, position).
    virtual eng::Routine PlayEffectC(eng::AudioSource* source, const eng::Vector3& position, float delay) {
        return DelayedPositional(Source(source), position, delay);
    }

private:
    eng::Routine PositionalCopy(Source source, eng::Vector3 position) {
        eng::AudioSource* original = source.get();
        if (!eng::IsAlive(original) || !original->gameObject()) co_return;
        const float length = Base::ClipLength(original);
        eng::GameObject* copy = eng::Instantiate(*original->gameObject(), this->transform());
        eng::Ref<eng::GameObject> copyRef(copy);
        copy->transform()->setPosition(position);
        eng::Ref<eng::AudioSource> sound(copy->GetComponent<eng::AudioSource>());
        if (sound) {
            sound->Play();
            this->Enqueue(sound.get(), this->currentEffects, Base::kEffectCount);
        }
        co_yield eng::WaitSeconds{length};
        if (sound) this->Dequeue(sound.get(), this->currentEffects);
        if (copyRef) eng::Destroy(copyRef.get());
    }
    eng::Routine DelayedPositional(Source source, eng::Vector3 position, float delay) {
        co_yield eng::WaitSeconds{delay};
        if (source) PlayEffect(source.get(), position);
    }
};

}  // namespace Qv::Sounds
