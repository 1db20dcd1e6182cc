#pragma once
// The two-bone arm solve shared by IkHelper and IkHumanHelper. The shoulder angle
// comes from the law of cosines; three correction objects carry it over to the
// bones, so that every bone turns about an axis of its own whatever the rig's
// bone axes are: the bones hang under the correction objects while those are
// aimed, then go back to their own parents keeping their new rotations.
//
// Ik is either helper; both have the same fields. Checked before anything moves:
// a missing reference, a missing correction object or a helper placed inside the
// arm it bends throws std::logic_error naming the helper and the field, and the
// scene stays as it was. Should anything throw while the bones hang under the
// correction objects, they are put back under their own parents first.
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "framework/Dev.h"

class IkArmSolve {
public:
    static constexpr float kRadToDeg = 57.29578f;

    // Makes the correction objects and records the set-up pose.
    template <class Ik>
    static void SetUp(Ik& ik) {
        CheckReferences(ik);
        ik.upperArmAxisCorrection = new eng::GameObject("upperArmAxisCorrection");
        ik.foreArmAxisCorrection = new eng::GameObject("foreArmAxisCorrection");
        ik.handAxisCorrection = new eng::GameObject("handAxisCorrection");
        ik.upperArmStartRotation = ik.upperArm->rotation();
        ik.foreArmStartRotation = ik.foreArm->rotation();
        ik.handStartRotation = ik.hand->rotation();
        ik.targetRelativeStartPosition = ik.target->position() - ik.upperArm->position();
        ik.elbowTargetRelativeStartPosition = ik.elbowTarget->position() - ik.upperArm->position();
    }

    // One solve and blend. Human: the humanoid twin (aims from the animated pose,
    // may place the elbow hint, keeps the hand's blended rotation).
    template <bool Human, class Ik>
    static void Solve(Ik& ik) {
        constexpr bool human = Human;
        CheckReferences(ik);
        const char* missing = !ik.upperArmAxisCorrection ? "upperArmAxisCorrection"
                              : !ik.foreArmAxisCorrection ? "foreArmAxisCorrection"
                              : !ik.handAxisCorrection    ? "handAxisCorrection"
                                                          : nullptr;
        if (missing) Fail(ik, std::string(missing) + " is missing (set-up has not run, or it was destroyed)");

        eng::Transform* upperArm = ik.upperArm.get();
        eng::Transform* foreArm = ik.foreArm.get();
        eng::Transform* hand = ik.hand.get();
        eng::Transform* elbowTarget = ik.elbowTarget.get();
        eng::Transform* target = ik.target.get();
        eng::Transform* self = ik.transform();
        eng::Transform* upperCorr = ik.upperArmAxisCorrection->transform();
        eng::Transform* foreCorr = ik.foreArmAxisCorrection->transform();
        eng::Transform* handCorr = ik.handAxisCorrection->transform();

        const float a = glm::distance(upperArm->position(), foreArm->position());
        const float b = glm::distance(foreArm->position(), hand->position());
        const float c = std::min(glm::distance(upperArm->position(), target->position()), a + b);
        // Radians at the shoulder between the upper arm and the line to the target;
        // not a number when the target cannot be reached by bending (or a length is 0).
        const float theta = std::acos(((a * a - b * b + c * c) / (2 * c)) / a);

        if constexpr (Human)
            if (ik.adjustAnimation) elbowTarget->setPosition(upperArm->position() - upperArm->right() + upperArm->up());

        const eng::Vector3 targetAt = target->position();
        const eng::Vector3 elbowAt = elbowTarget->position();

        struct Saved {
            eng::Transform* bone;
            eng::Transform* parent;
            int sibling;
            eng::Vector3 scale, position;
            eng::Quaternion rotation;
        };
        Saved saved[3];
        eng::Transform* bones[3] = {upperArm, foreArm, hand};
        for (int i = 0; i < 3; ++i)
            saved[i] = {bones[i], bones[i]->parent(), bones[i]->GetSiblingIndex(), bones[i]->localScale(),
                        bones[i]->localPosition(), bones[i]->rotation()};
        auto restoreParents = [&] {
            for (const Saved& s : saved) {
                s.bone->SetParent(s.parent, true);
                s.bone->SetSiblingIndex(s.sibling);
            }
        };

        try {
            if (!human) {
                target->setPosition(upperArm->position() + ik.targetRelativeStartPosition);
                elbowTarget->setPosition(upperArm->position() + ik.elbowTargetRelativeStartPosition);
                upperArm->setRotation(ik.upperArmStartRotation);
                foreArm->setRotation(ik.foreArmStartRotation);
                hand->setRotation(ik.handStartRotation);
            }

            self->setPosition(upperArm->position());
            self->LookAt(targetAt, elbowAt - self->position());

            const eng::Vector3 rootUp = self->root()->up();
            upperCorr->setPosition(upperArm->position());
            upperCorr->LookAt(foreArm->position(), rootUp);
            upperCorr->SetParent(self, true);
            upperArm->SetParent(upperCorr, true);

            foreCorr->setPosition(foreArm->position());
            foreCorr->LookAt(hand->position(), rootUp);
            foreCorr->SetParent(upperCorr, true);
            foreArm->SetParent(foreCorr, true);

            handCorr->setPosition(hand->position());
            handCorr->SetParent(foreCorr, true);
            hand->SetParent(handCorr, true);

            target->setPosition(targetAt);
            elbowTarget->setPosition(elbowAt);

            upperCorr->LookAt(target->position(), elbowTarget->position() - upperCorr->position());
            const float degrees = theta * kRadToDeg;
            if (!std::isnan(degrees)) {
                eng::Vector3 e = upperCorr->localEulerAngles();
                upperCorr->setLocalEulerAngles({e.x - degrees, e.y, e.z});
            }
            if (human) Dev::DrawLine(upperCorr->position(), upperCorr->position() + upperCorr->up(), eng::Color{0, 1, 0, 1});

            foreCorr->LookAt(target->position(), elbowTarget->position() - upperCorr->position());
            handCorr->setRotation(target->rotation());
        } catch (...) {
            restoreParents();
            throw;
        }

        restoreParents();
        for (const Saved& s : saved) s.bone->setLocalScale(s.scale);
        for (const Saved& s : saved) s.bone->setLocalPosition(s.position);

        ik.transition = eng::Math::Clamp01(ik.transition);
        for (const Saved& s : saved) s.bone->setRotation(eng::Math::Slerp(s.rotation, s.bone->rotation(), ik.transition));

        if constexpr (!Human) Ik::BoneLookAt(hand, target->position());

        Dev::DrawLine(foreArm->position(), elbowTarget->position(), eng::Color{1, 0.92f, 0.016f, 1});
        Dev::DrawLine(upperArm->position(), target->position(), eng::Color{1, 0, 0, 1});
    }

private:
    template <class Ik>
    [[noreturn]] static void Fail(const Ik& ik, const std::string& what) {
        const std::string owner = ik.gameObject() ? ik.gameObject()->name() : std::string("(detached)");
        throw std::logic_error(std::string(Ik::StaticType().name) + " on " + owner + ": " + what);
    }

    template <class Ik>
    static void CheckReferences(const Ik& ik) {
        const char* missing = !ik.upperArm      ? "upperArm"
                              : !ik.foreArm     ? "foreArm"
                              : !ik.hand        ? "hand"
                              : !ik.elbowTarget ? "elbowTarget"
                              : !ik.target      ? "target"
                                                : nullptr;
        if (missing) Fail(ik, std::string(missing) + " is not set");
        // The helper's own object is moved to the shoulder and holds the bones for a
        // while: inside the arm it would move the arm with it.
        if (ik.transform()->IsChildOf(ik.upperArm.get()))
            Fail(ik, "its object lies inside the arm it bends; give it an object of its own");
    }
};
