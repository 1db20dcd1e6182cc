/*
 * Reads the stored record anew at each Refresh(), so the flag moves only then; without a renderer
 * or a material it still moves but keeps its colour.
 */
#include "level/endless/Flag.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(Flag) { ENG_FIELD(render); }

void Flag::Refresh() {
    m = Corvel::Constant::MyEnvironment::GetInstance().Endless_Meter();
    // The course runs toward -x, so a record of 250 m puts the flag at x = -250.
    transform()->setPosition({-static_cast<float>(m), 0, -15});
    if (eng::MeshRenderer* r = render.get()) {
        eng::Random& rnd = eng::Random::global();
        const float red = rnd.range(0.0f, 1.0f), green = rnd.range(0.0f, 1.0f), blue = rnd.range(0.0f, 1.0f);
        if (eng::Material* mat = r->material()) mat->setColor({red, green, blue, 1});
    }
}
