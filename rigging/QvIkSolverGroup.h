#pragma once
// Marks a group of IK solvers in the editor. Carries no data and does nothing.
#include "engine/Component.h"

class QvIkSolverGroup : public eng::Component {
    ENG_OBJECT(QvIkSolverGroup, eng::Component)
};
