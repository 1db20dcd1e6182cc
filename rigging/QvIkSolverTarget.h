#pragma once
// The object a QvIkSolver aims at; the solver works only while this component is
// enabled. Carries no data.
#include "engine/Component.h"

class QvIkSolverTarget : public eng::Component {
    ENG_OBJECT(QvIkSolverTarget, eng::Component)
};
