#pragma once
// Marks a high step whose edge the runner grabs while it falls toward the step in
// control (the ragdoll's hand touches the near half above the top). No behaviour.
#include "engine/Component.h"

class StandPlatform : public eng::Component {
    ENG_OBJECT(StandPlatform, eng::Component)
};
