#pragma once
// The runner fixture with a runner that has a small ragdoll twin: "Player" (the
// runner, its bones without physics) and "Ragdoll" (the same bone names in the same
// child order, each bone with a collider on layer 8 having its own body and a
// character joint to its parent bone). Pelvis, chest, left hand and two calves; the
// calves reach 0.02 below the soles, as the real twin's do, and no two unjoined
// colliders touch while the twin stands.
#include <string>

#include "level/runner/CarController2.h"
#include "tests/level/RunnerFixture.h"

class RagdollTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        Write("Resources/Character/character_01.prefab.json", Runner());
        Write("Resources/Character_low/character_01.prefab.json", Runner());
    }

    static std::string Runner() {
        const std::string joint = R"(, {"type": "CharacterJoint", "connectedBody": {"ref": "Ragdoll/Bip001"},
                                       "axis": [1, 0, 0], "lowTwistLimit": -30, "highTwistLimit": 30,
                                       "swing1Limit": 20, "swing2Limit": 20})";
        const std::string toChest =
            R"(, {"type": "CharacterJoint", "connectedBody": {"ref": "Ragdoll/Bip001/Bip001 Spine/Bip001 Spine1"},
                                         "axis": [1, 0, 0], "lowTwistLimit": -30, "highTwistLimit": 30,
                                         "swing1Limit": 20, "swing2Limit": 20})";
        auto body = [](float mass) {
            return R"({"type": "Rigidbody", "mass": )" + std::to_string(mass) + R"(, "drag": 0.5, "angularDrag": 2})";
        };
        const std::string twin = R"({"name": "Ragdoll",
            "components": [{"type": "Rigidbody", "mass": 0.3, "useGravity": false},
                           {"type": "FixedJoint", "connectedBody": {"ref": "Ragdoll/Bip001"}},
                           {"type": "CarController2", "root": {"ref": "Player"}}],
            "children": [{"name": "Bip001", "layer": 8, "position": [0, 0.9, 0],
                          "components": [)" +
                                 body(3) + R"(, {"type": "BoxCollider", "size": [0.3, 0.2, 0.2]}],
              "children": [
                {"name": "Bip001 Spine", "layer": 8, "position": [0, 0.1, 0], "children": [
                  {"name": "Bip001 Spine1", "layer": 8, "position": [0, 0.25, 0],
                   "components": [)" +
                                 body(2) + R"(, {"type": "BoxCollider", "size": [0.3, 0.3, 0.2]})" + joint + R"(],
                   "children": [{"name": "Bip001 L Hand", "layer": 8, "position": [-0.3, 0, 0],
                                 "components": [)" +
                                 body(0.3f) + R"(, {"type": "SphereCollider", "radius": 0.08})" + toChest + R"(]}]}]},
                {"name": "Bip001 L Calf", "layer": 8, "position": [-0.1, -0.5, 0],
                 "components": [)" +
                                 body(1) + R"(, {"type": "CapsuleCollider", "center": [0, -0.06, 0], "radius": 0.06,
                                                     "height": 0.72, "direction": 1})" +
                                 joint + R"(]},
                {"name": "Bip001 R Calf", "layer": 8, "position": [0.1, -0.5, 0],
                 "components": [)" +
                                 body(1) + R"(, {"type": "CapsuleCollider", "center": [0, -0.06, 0], "radius": 0.06,
                                                     "height": 0.72, "direction": 1})" +
                                 joint + R"(]}]}]})";
        const std::string player = R"({"name": "Player", "tag": "Player",
            "components": [{"type": "ThirdPersonController", "leap": {"ref": "Ragdoll", "component": "CarController2"},
                            "body": {"ref": "Player/Bip001"}, "head": {"ref": "Player/Bip001/Bip001 Spine/Bip001 Spine1"}}],
            "children": [{"name": "Bip001", "position": [0, 0.9, 0], "children": [
                {"name": "Bip001 Spine", "position": [0, 0.1, 0], "children": [
                  {"name": "Bip001 Spine1", "position": [0, 0.25, 0],
                   "children": [{"name": "Bip001 L Hand", "position": [-0.3, 0, 0]}]}]},
                {"name": "Bip001 L Calf", "position": [-0.1, -0.5, 0]},
                {"name": "Bip001 R Calf", "position": [0.1, -0.5, 0]}]}]})";
        return R"({"name": "character_01", "children": [)" + player + ", " + twin + "]}";
    }

    CarController2& twin() { return *player()->leap; }
    // Opens the low-tier level scene with `extra` scene objects; the runner settles.
    ThirdPersonController& BeginLow(const std::string& extra) {
        WriteLevelScene("Playing_low", "", extra);
        Open("Playing_low");
        run().Step(10);
        groundY_ = player()->transform()->position().y;
        return *player();
    }
    // Starts play without moving: a touch on the left half, lifted again.
    void StartStanding() {
        in().TouchDown(0, kLeft);
        run().Step(1);
        in().TouchUp(0, kLeft);
        run().Step(1);
    }
    // Puts the runner (and its twin) at p, falling from there.
    void Teleport(eng::Vector3 p) {
        player()->transform()->setPosition(p);
        CarController2::copy(twin().transform(), player()->transform());
    }
};
