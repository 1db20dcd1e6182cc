/*
 * Keeps the module's listener list in step with this component: added on enable, removed on
 * disable and again on destruction. Without a module nothing happens.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"

namespace eng {

ENG_REGISTER(AudioListener) {}

void AudioListener::OnEnable() {
    if (AudioModule* m = AudioModule::Current()) m->Add(this);
}

void AudioListener::OnDisable() {
    if (AudioModule* m = AudioModule::Current()) m->Remove(this);
}

AudioListener::~AudioListener() {
    if (AudioModule* m = AudioModule::Current()) m->Remove(this);
}

}  // namespace eng
