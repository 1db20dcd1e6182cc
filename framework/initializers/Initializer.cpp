/*
 * Offers a field to three initialisers in fixed order and stops at the first true; one that fails
 * returns false, so the next still gets its turn.
 */
#include "framework/initializers/Initializer.h"

namespace Qv::Initializers {

Initializer& Initializer::Instance() {
    static Initializer* sInitializer = new Initializer();  // kept for the process
    return *sInitializer;
}

bool Initializer::Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) {
    if (gameObjectInitializer.Init(t, gameObject, field)) return true;
    if (componentInitializer.Init(t, gameObject, field)) return true;
    return prefInitializer.Init(t, gameObject, field);
}

}  // namespace Qv::Initializers
