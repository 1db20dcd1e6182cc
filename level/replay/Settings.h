#pragma once
// A replay flag kept for the level controller. Nothing in the game reads or sets
// it: the setting that counts is the profile's, copied into the controller.
namespace Corvel::Replay {

class Settings {
public:
    static Settings& getInstance();

    bool isReplay() const { return replay; }
    void setReplay(bool on) { replay = on; }

    bool replay = true;
};

}  // namespace Corvel::Replay
