#pragma once
// How an obstacle reaches the level controller: found by the scene object's name
// "GameController", handed to the replay recorder, and read for the replay, the
// first touch and the low tier. Obstacles that require the controller log a line
// naming themselves when it is missing and then run as if none were there, rather
// than failing every frame.
#include <string>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"

class GameController;

class ControllerLink {
public:
    // The controller of the scene object "GameController"; null when there is none.
    // With `required`, a missing one is reported, naming `who`.
    static GameController* Find(const eng::Component& who, bool required);
    // Hands the component's object to the replay recorder (when there is one).
    static void Register(GameController* game, eng::Component& who);
    static bool Replaying(const GameController* game);
    // A controller is present and play has not begun.
    static bool BeforeStart(const GameController* game);
    static bool Low(const GameController* game);

    // Data checks for CheckData: the value must be above 0 (a duration or a rate
    // that is divided by or waited for).
    static void Positive(const eng::LoadContext& ctx, const std::string& key, float value);
};
