/*
 * Ties one on/off label to one profile setting picked by switchType. Awake reads the setting into
 * on, and Click flips on, stores it and redraws the label. The two switch statements must stay in
 * step: a new type needs a read in Awake and a write in Click.
 */
#include "ui/widgets/VexaRadioToggle.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "level/audio/AudioManager.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(VexaRadioToggle) {
    ENG_FIELD(switchType);
    ENG_FIELD(on);
}

void VexaRadioToggle::Awake() {
    text = gameObject()->GetComponentInChildren<eng::ui::UILabel>(true);
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    switch (switchType) {
        case 0: on = environment->Voice(); break;
        // Stored as a sign rather than a flag: 1 reads as off and any other value as on. Click
        // writes -1 for on and 1 for off, so the pair survives a round trip.
        case 1: on = environment->Invert() != 1; break;
        case 2: on = environment->Notifacation(); break;
        case 3: on = environment->Replay(); break;
        default:
            eng::Log::error("VexaRadioToggle", "switch \"" + gameObject()->name() + "\" has no setting of type " +
                                                   std::to_string(switchType));
            on = false;
    }
    Display();
}

void VexaRadioToggle::Click() {
    on = !on;
    switch (switchType) {
        case 0:
            environment->setVoice(on);
            // The setting is stored before the audio manager is toggled; with no manager the
            // stored value is still kept.
            if (AudioManager* a = AudioManager::Instance()) a->Toggle();
            break;
        case 1: environment->setInvert(on ? -1 : 1); break;
        case 2: environment->setNotifacation(on); break;
        case 3: environment->setReplay(on); break;
        default: break;
    }
    Display();
}

void VexaRadioToggle::Display() {
    eng::ui::UILabel* l = text.get();
    // Without a label the setting still changes; it just has nothing to show it on.
    if (!l) return;
    l->text = on ? "ON" : "OFF";
    l->color = on ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1};
}
