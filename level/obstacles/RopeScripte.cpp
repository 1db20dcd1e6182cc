/*
 * Builds a chain of jointed links under an anchor, then sweeps the last link from side to side
 * while physics moves the ones between. Start does all the building and derives the turning points
 * and speed; Update moves the end and then copies the link positions to the line renderer, if
 * there is one. A copy that cannot be built destroys its component.
 */
#include "level/obstacles/RopeScripte.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "level/obstacles/ControllerLink.h"
#include "level/obstacles/RopeItem.h"
#include "level/triggers/SceneDeleteTrigger.h"

ENG_REGISTER(RopeScripte) {
    ENG_FIELD(line);
    ENG_FIELD(lineRenderer);
    ENG_FIELD(num);
    ENG_FIELD(rootPosition);
    ENG_FIELD(endPosition);
    ENG_FIELD(startPosition);
    ENG_FIELD(relaxPosition);
    ENG_FIELD(tt);
    ENG_FIELD(s);
    ENG_FIELD(way);
    ENG_FIELD(time);
    ENG_FIELD(speed);
    ENG_FIELD(end);
    ENG_FIELD(lineLength);
    ENG_FIELD(y);
    ENG_METHOD(CheckData);
}

void RopeScripte::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
    if (num < 1) ctx.Fail("num", num, "a rope needs at least one link");
}

float RopeScripte::getY(float x) const {
    // With the anchor at height 6 and lineLength 5, an x 3 units away gives 6 - 4 = 2. x must lie
    // within lineLength of the anchor, or the root is taken of a negative number.
    const float d = rootPosition.x - x;
    return rootPosition.y - std::sqrt(lineLength * lineLength - d * d);
}

void RopeScripte::Start() {
    s = 1;
    auto* d = gameObject()->GetComponent<SceneDeleteTrigger>();
    if (!d || !d->first) {
        eng::Destroy(this);
        return;
    }
    auto item = eng::Resources::Load<eng::Template>("RopeItem");
    auto last = eng::Resources::Load<eng::Template>("EndItem");
    if (!tt || !item || !last || num < 1) {
        eng::Log::error("obstacles", transform()->Path() +
                                         " / RopeScripte: needs an anchor and the templates "
                                         "\"RopeItem\" and \"EndItem\"");
        eng::Destroy(this);
        return;
    }
    rootPosition = tt->transform()->position();
    relaxPosition = {rootPosition.x, 1, rootPosition.z};
    lineRenderer = gameObject()->GetComponent<eng::LineRenderer>();
    if (lineRenderer) lineRenderer->setPositionCount(num);
    line.assign(static_cast<size_t>(num), {});
    eng::Rigidbody* before = tt->GetComponent<eng::Rigidbody>();
    for (int i = 0; i < num; ++i) {
        eng::GameObject* link = eng::Instantiate(*(i < num - 1 ? item : last), transform());
        // Dividing by num leaves the last link one step short of relaxPosition: from height 11
        // with 50 links it starts at 1.2, not 1.
        link->transform()->setPosition(rootPosition + (relaxPosition - rootPosition) * (static_cast<float>(i) / num));
        line[static_cast<size_t>(i)] = link;
        auto* body = link->GetComponent<eng::Rigidbody>();
        // The first link is held kinematic so that the chain hangs from a fixed top.
        if (body && i == 0) body->setIsKinematic(true);
        if (auto* joint = link->GetComponent<eng::Joint>()) joint->setConnectedBody(before);
        before = body;
    }
    end = line.back();
    // The end is known only once all links exist, so the others receive it in a second pass.
    for (int i = 0; i < num - 1; ++i)
        if (auto* r = line[static_cast<size_t>(i)]->GetComponent<RopeItem>()) r->end = end;
    lineLength = glm::length(relaxPosition - rootPosition);
    startPosition = relaxPosition - eng::Vector3{3, 0, 0};
    endPosition = relaxPosition + eng::Vector3{3, 0, 0};
    // The end must be kinematic because Update places it directly.
    if (auto* body = end->GetComponent<eng::Rigidbody>()) body->setIsKinematic(true);
    // Replaces any loaded value, matching the 3 units on each side set above; a time of 2 gives
    // speed 3.
    way = 6;
    speed = way / time;
    y = end->transform()->position().y;
}

void RopeScripte::Update() {
    if (!end) return;
    eng::Transform* e = end->transform();
    const float x = e->position().x;
    // Testing the direction as well keeps an end that has overshot from flipping again before it
    // is back inside.
    if (startPosition.x >= x && s == -1) s = 1;
    if (endPosition.x <= x && s == 1) s = -1;
    e->setPosition({x + speed * eng::Time::deltaTime() * static_cast<float>(s), y, 0});
    if (!lineRenderer) return;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i]) lineRenderer->SetPosition(static_cast<int>(i), line[i]->transform()->position());
}
