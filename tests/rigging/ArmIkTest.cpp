/*
 * Poses a small arm with two inverse-kinematics helpers and checks where the bones end up. ArmRig
 * builds the bones, target and elbow hint, and its Helper method attaches either helper; a solve
 * then comes from stepping the engine or from calling CalculateIk directly. The typed tests state
 * what both helpers must do: reach, bone lengths, hierarchy, clamping and refusal of bad set-ups.
 * The ArmTwinsTest cases cover behaviour particular to one of them, such as how the hand is
 * turned. Poses are read before the solve wherever they serve as the expected value, because
 * solving overwrites them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "rigging/IkHelper.h"
#include "rigging/IkHumanHelper.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

// A body with an arm along +x (upper arm and forearm 0.3 long, slightly turned as
// an animation would leave them), a target in reach in front of the shoulder, an
// elbow hint below it, and the helper on an object of its own.
class ArmRig {
public:
    ArmRig() {
        body = (new eng::GameObject("Body"))->transform();
        upperArm = Bone("UpperArm", body, {0.2f, 1.5f, 0});
        foreArm = Bone("ForeArm", upperArm, {0.3f, 0, 0});
        hand = Bone("Hand", foreArm, {0.3f, 0, 0});
        twist = Bone("Twist", upperArm, {0.1f, 0, 0});  // a sibling whose order must survive
        foreArm->SetAsFirstSibling();
        // An uneven scale, so that a solve which loses or spreads scale while moving bones between
        // parents is noticed. The hand lies along the x axis of the forearm, so the 1.2 on y
        // leaves that bone 0.3 long.
        foreArm->setLocalScale({1, 1.2f, 1});
        target = (new eng::GameObject("Target"))->transform();
        // The offset from the shoulder is (0.4, 0, 0.3), which is 0.5 long and so within the arm's
        // reach of 0.6.
        target->setPosition({0.6f, 1.5f, 0.3f});
        // Turned so that a hand which follows the target's rotation differs clearly from one that
        // does not.
        target->setRotation(eng::Math::Euler(0, 0, 40));
        elbow = (new eng::GameObject("ElbowHint"))->transform();
        elbow->setPosition({0.4f, 0.8f, 0.1f});
    }

    // Made inactive so that the references are in place before its creation step.
    template <class Ik>
    Ik* Helper(float transition = 1.0f) {
        auto* g = new eng::GameObject("ArmIk");
        g->SetActive(false);
        Ik* ik = g->AddComponent<Ik>();
        ik->upperArm = upperArm;
        ik->foreArm = foreArm;
        ik->hand = hand;
        ik->elbowTarget = elbow;
        ik->target = target;
        ik->transition = transition;
        g->SetActive(true);
        return ik;
    }

    // The elbow's offset from the shoulder-to-target line.
    Vector3 ElbowOffset() const {
        // Removes from the shoulder-to-elbow vector its part along the target direction. With the
        // direction (0.8, 0, 0.6) and an elbow at (0.2, -0.1, 0.15) from the shoulder, the part
        // along it is 0.25 and (0, -0.1, 0) remains. The target must not be at the shoulder, as a
        // zero vector cannot be normalised.
        Vector3 s = upperArm->position(), d = glm::normalize(target->position() - s), e = foreArm->position() - s;
        return e - glm::dot(e, d) * d;
    }

    // Plain pointers that the rig never deletes.
    eng::Transform *body, *upperArm, *foreArm, *hand, *twist, *target, *elbow;

private:
    // The position and rotation are set after the parent because they are relative to it. The same
    // small turn is given to each bone, so the turns add up along the arm and it starts slightly
    // bent.
    static eng::Transform* Bone(const char* name, eng::Transform* parent, Vector3 local) {
        auto* t = (new eng::GameObject(name))->transform();
        t->SetParent(parent, false);
        t->setLocalPosition(local);
        t->setLocalRotation(eng::Math::Euler(0, 10, 5));
        return t;
    }
};

template <class Ik>
class ArmIkTest : public ::testing::Test {
protected:
    // Declared before the rig so that the engine exists when the rig's constructor creates its
    // game objects.
    eng::Engine engine;
    ArmRig rig;
};
using Helpers = ::testing::Types<IkHelper, IkHumanHelper>;
// Runs each typed test once per helper, so a helper added to the list has to satisfy them all.
TYPED_TEST_SUITE(ArmIkTest, Helpers);

TYPED_TEST(ArmIkTest, PutsTheHandOnAReachableTargetWithTheElbowTowardsTheHint) {
    ArmRig& rig = this->rig;
    // Read before the solve, along with the local positions and scale below, to have the untouched
    // arm to compare with.
    const Vector3 hintSide = rig.elbow->position() - rig.upperArm->position();
    const Vector3 foreLocal = rig.foreArm->localPosition(), handLocal = rig.hand->localPosition();
    const Vector3 foreScale = rig.foreArm->localScale();
    auto* ik = rig.template Helper<TypeParam>();
    this->engine.Step(1);  // set-up, then a solve after the frame

    EXPECT_LT(glm::distance(rig.hand->position(), rig.target->position()), 1e-3f);
    EXPECT_NEAR(glm::distance(rig.upperArm->position(), rig.foreArm->position()), 0.3f, 1e-4f) << "bone lengths kept";
    EXPECT_GT(glm::dot(rig.ElbowOffset(), hintSide), 0.0f) << "the elbow bends towards the hint";
    // Two bones of 0.3 spanning 0.5 put the elbow sqrt(0.09 - 0.0625), about 0.166, off the line,
    // so 0.05 leaves ample room while still ruling out a straight arm.
    EXPECT_GT(glm::length(rig.ElbowOffset()), 0.05f) << "the arm is bent, not straight";

    // The bones are back under their own parents, in their old order, with their
    // local positions and scales; the correction objects stay under the helper.
    EXPECT_EQ(rig.upperArm->parent(), rig.body);
    EXPECT_EQ(rig.foreArm->parent(), rig.upperArm);
    EXPECT_EQ(rig.hand->parent(), rig.foreArm);
    EXPECT_EQ(rig.foreArm->GetSiblingIndex(), 0);
    EXPECT_EQ(rig.twist->GetSiblingIndex(), 1);
    EXPECT_LT(glm::distance(rig.foreArm->localPosition(), foreLocal), 1e-5f);
    EXPECT_LT(glm::distance(rig.hand->localPosition(), handLocal), 1e-5f);
    EXPECT_LT(glm::distance(rig.foreArm->localScale(), foreScale), 1e-5f);
    // An assertion that ends the test, since the lines below dereference the correction objects.
    ASSERT_TRUE(ik->upperArmAxisCorrection);
    EXPECT_EQ(ik->upperArmAxisCorrection->transform()->parent(), ik->transform());
    EXPECT_EQ(ik->foreArmAxisCorrection->transform()->parent(), ik->upperArmAxisCorrection->transform());
    EXPECT_EQ(ik->handAxisCorrection->transform()->parent(), ik->foreArmAxisCorrection->transform());
    EXPECT_LT(glm::distance(ik->transform()->position(), rig.upperArm->position()), 1e-5f) << "moved to the shoulder";

    // Solving again from the solved pose stays on the target.
    this->engine.Step(3);
    EXPECT_LT(glm::distance(rig.hand->position(), rig.target->position()), 1e-3f);
}

TYPED_TEST(ArmIkTest, AnOutOfReachTargetStretchesTheArmTowardsIt) {
    ArmRig& rig = this->rig;
    // Lies 2.0 from the shoulder, straight along +z, against a reach of 0.6; the hand is therefore
    // expected at about (0.2, 1.5, 0.6).
    rig.target->setPosition({0.2f, 1.5f, 2.0f});
    rig.template Helper<TypeParam>();
    this->engine.Step(1);
    const Vector3 towards = glm::normalize(rig.target->position() - rig.upperArm->position());
    EXPECT_LT(glm::distance(rig.hand->position(), rig.upperArm->position() + 0.6f * towards), 1e-3f);
}

TYPED_TEST(ArmIkTest, ATargetAtTheShoulderGivesNoBendAndNoNonsense) {
    ArmRig& rig = this->rig;
    // Leaves no direction from shoulder to target, so a solve that normalises that vector or
    // divides by its length would produce NaN rotations.
    rig.target->setPosition(rig.upperArm->position());
    rig.template Helper<TypeParam>();
    this->engine.Step(1);
    for (eng::Transform* b : {rig.upperArm, rig.foreArm, rig.hand}) {
        const Quaternion q = b->rotation();
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w)) << b->gameObject()->name();
    }
    // Also fails if a position has become NaN, since no NaN lies within a tolerance.
    EXPECT_NEAR(glm::distance(rig.upperArm->position(), rig.foreArm->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(rig.foreArm->position(), rig.hand->position()), 0.3f, 1e-4f);
}

TYPED_TEST(ArmIkTest, TransitionIsClampedAndZeroKeepsTheAnimatedArm) {
    ArmRig& rig = this->rig;
    const Quaternion upper = rig.upperArm->rotation(), fore = rig.foreArm->rotation();
    // Below the range on purpose: the field accepts any value, and the solve is what brings it
    // back to 0. The later 1.7 tests the upper end in the same way.
    auto* ik = rig.template Helper<TypeParam>(-0.2f);
    this->engine.Step(1);
    EXPECT_EQ(ik->transition, 0.0f);
    EXPECT_LT(eng::Math::Angle(rig.upperArm->rotation(), upper), 0.05f);
    EXPECT_LT(eng::Math::Angle(rig.foreArm->rotation(), fore), 0.05f);
    ik->transition = 1.7f;
    ik->CalculateIk();
    EXPECT_EQ(ik->transition, 1.0f);
    EXPECT_LT(glm::distance(rig.hand->position(), rig.target->position()), 1e-3f);
}

TYPED_TEST(ArmIkTest, AMissingReferenceOrAHelperInsideTheArmChangesNothing) {
    ArmRig& rig = this->rig;
    auto* ik = rig.template Helper<TypeParam>();
    this->engine.Step(1);
    const Quaternion fore = rig.foreArm->rotation();
    const Vector3 handAt = rig.hand->position();

    // The arm has been solved once by now, so the pose read above is a valid one that the two
    // refused solves must leave alone.
    ik->target = nullptr;
    try {
        ik->CalculateIk();
        // Reached only if no exception came. The try block is used instead of EXPECT_THROW because
        // the message has to name the missing reference.
        ADD_FAILURE() << "solved without a target";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("target is not set"), std::string::npos) << e.what();
    }
    ik->target = rig.target;
    // Makes the helper a child of a bone it is meant to move. The checks that follow require the
    // refusal to come before any bone changes parent or pose.
    ik->transform()->SetParent(rig.upperArm);
    EXPECT_THROW(ik->CalculateIk(), std::logic_error);
    EXPECT_EQ(rig.foreArm->parent(), rig.upperArm);
    EXPECT_EQ(rig.hand->parent(), rig.foreArm);
    EXPECT_LT(eng::Math::Angle(rig.foreArm->rotation(), fore), 1e-3f);
    EXPECT_LT(glm::distance(rig.hand->position(), handAt), 1e-5f);

    // Switched off, the after-frame step leaves the animated pose alone.
    ik->transform()->SetParent(nullptr);
    ik->isEnable = false;
    // The pose is changed after switching off, so a solve that still ran would turn the forearm
    // away from it and be noticed.
    rig.foreArm->setLocalRotation(eng::Math::Euler(0, 30, 0));
    const Quaternion animated = rig.foreArm->rotation();
    this->engine.Step(1);
    EXPECT_LT(eng::Math::Angle(rig.foreArm->rotation(), animated), 1e-3f);
}

class ArmTwinsTest : public ::testing::Test {
protected:
    eng::Engine engine;
    ArmRig rig;
};

TEST_F(ArmTwinsTest, TheHumanHandTakesTheTargetsTurnBlendedByTheTransition) {
    // On the first solve the hand's correction object starts unturned, so the solved
    // hand is the target's rotation times the animated one.
    const Quaternion animated = rig.hand->rotation();
    // The target's rotation stands on the left, so it is applied in world space on top of the
    // animated pose. The angle between the two poses is then the target's own turn of 40 degrees.
    const Quaternion solved = rig.target->rotation() * animated;
    const float full = eng::Math::Angle(animated, solved);
    ASSERT_GT(full, 20.0f);
    struct Case {
        float transition;
        float least, most;  // share of the full turn
    };
    // The middle case is deliberately loose: at 0.5 any turn from 8 to 32 degrees passes, so it
    // asks for a partial turn and not for an exact blend.
    for (const Case c : {Case{1.0f, 0.99f, 1.01f}, Case{0.5f, 0.2f, 0.8f}, Case{0.0f, 0.0f, 0.01f}}) {
        SCOPED_TRACE(c.transition);
        // A new arm for each case, because the expected rotation holds only for a first solve. It
        // is built like the fixture's rig, so the angle computed above applies to it too.
        ArmRig arm;
        const Quaternion before = arm.hand->rotation();
        IkHumanHelper* ik = arm.Helper<IkHumanHelper>(c.transition);
        ik->CalculateIk();
        const float turned = eng::Math::Angle(before, arm.hand->rotation());
        EXPECT_GE(turned, c.least * full - 0.05f);
        EXPECT_LE(turned, c.most * full + 0.05f);
        if (c.transition == 1.0f) {
            // The bounds above limit only the size of the turn; this also checks that it goes the
            // right way.
            EXPECT_LT(eng::Math::Angle(arm.hand->rotation(), solved), 0.1f);
        }
    }
}

TEST_F(ArmTwinsTest, TheGeneralHelperTurnsTheHandSquareToTheTargetLine) {
    // Out of reach, so the hand stops short and the line to the target is defined.
    rig.target->setPosition({0.2f, 1.2f, 2.0f});
    rig.Helper<IkHelper>();
    engine.Step(1);
    const Vector3 line = rig.target->position() - rig.hand->position();
    // The target is about 2.02 from the shoulder, so the line keeps a length of about 1.42 and can
    // be normalised. Being square both to it and to the up axis makes the hand's forward
    // horizontal.
    EXPECT_NEAR(glm::dot(rig.hand->forward(), glm::normalize(line)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(rig.hand->forward(), eng::Math::Up()), 0.0f, 1e-3f);

    // The look-at aims from the bone's own place: (1, 0, 0) to the origin looks along +z.
    auto* bone = (new eng::GameObject("Bone"))->transform();
    // Away from the origin on purpose: from here the point (4, 0, 0) lies towards -x, while from
    // the origin it lies towards +x. A look-at that ignored the bone's position would face -z
    // instead of the expected +z.
    bone->setPosition({5, 0, 0});
    IkHelper::BoneLookAt(bone, {4, 0, 0});
    EXPECT_LT(glm::distance(bone->forward(), Vector3{0, 0, 1}), 1e-4f);
    bone->setRotation(eng::Math::Euler(0, 33, 0));
    // The bone and the point coincide, so there is no direction to aim along and the rotation must
    // stay as it was.
    IkHelper::BoneLookAt(bone, bone->position());
    EXPECT_LT(eng::Math::Angle(bone->rotation(), eng::Math::Euler(0, 33, 0)), 1e-3f) << "on the point: unchanged";
}

TEST_F(ArmTwinsTest, TheGeneralHelperAimsFromItsSetUpPoseAndTheHumanFromTheAnimation) {
    IkHelper* general = rig.Helper<IkHelper>();
    engine.Step(1);
    // The elbow after the first solve, which the second must reproduce although the upper arm is
    // turned in between.
    const Vector3 elbowAt = rig.foreArm->position();
    // A new animated pose of the upper arm is overridden by the set-up pose.
    rig.upperArm->setLocalRotation(eng::Math::Euler(0, -50, 30));
    general->CalculateIk();
    EXPECT_LT(glm::distance(rig.foreArm->position(), elbowAt), 1e-3f);
    EXPECT_LT(glm::distance(rig.hand->position(), rig.target->position()), 1e-3f);
    // The target's offset from the shoulder at set-up: (0.6, 1.5, 0.3) less (0.2, 1.5, 0).
    EXPECT_LT(glm::distance(general->targetRelativeStartPosition, Vector3{0.4f, 0, 0.3f}), 1e-5f);
}

TEST_F(ArmTwinsTest, AdjustAnimationPlacesTheElbowHintFromTheUpperArm) {
    IkHumanHelper* ik = rig.Helper<IkHumanHelper>();
    ik->adjustAnimation = true;
    // Worked out before the solve, since the solve turns the upper arm and with it these axes: one
    // unit against its right and one along its up.
    const Vector3 expected = rig.upperArm->position() - rig.upperArm->right() + rig.upperArm->up();
    ik->CalculateIk();
    EXPECT_LT(glm::distance(rig.elbow->position(), expected), 1e-4f) << "the hint stays where it was put";
    // Moving the hint changes only the side to which the elbow bends, so the hand must still reach
    // the target.
    EXPECT_LT(glm::distance(rig.hand->position(), rig.target->position()), 1e-3f);
}

}  // namespace
