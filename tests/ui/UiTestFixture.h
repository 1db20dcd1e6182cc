/*
 * Builds a small live UI that a test can click: an engine, the UI system and a tree of objects
 * under one root. Setup runs from the inside out, with the profile and its scripted host first and
 * the engine and its objects after them, and teardown goes the other way. Tests add their own
 * objects through Child or Button, which hang them below rootObj unless another parent is given
 * and put them on the UI layer.
 */
#pragma once
// A fresh profile with a scripted host (ProfileTest), a headless 1280x720 engine
// with one UI root and its camera, and helpers that make clickable widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiSystem.h"
#include "tests/profile/ProfileFixture.h"
#include "ui/route/VexaClick.h"

class UiTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{.headlessFrameTime = 0.02f});
        eng::ui::UiSystem::Ensure();
        rootObj = new eng::GameObject("UI Root");
        rootObj->setLayer(eng::ui::kUILayer);
        rootObj->AddComponent<eng::ui::UIRoot>();
        rootObj->AddComponent<eng::ui::UIPanel>();
        Child("Camera")->AddComponent<eng::ui::UICamera>();
    }
    void TearDown() override {
        // The engine goes first, while the profile and host set up before it are still standing.
        engine.reset();
        ProfileTest::TearDown();
    }

    // The object joins its parent before its position is set, so pos is relative to that parent. A
    // null parent means rootObj, which exists only once SetUp has run.
    eng::GameObject* Child(const std::string& name, eng::GameObject* parent = nullptr, eng::Vector3 pos = {0, 0, 0}) {
        auto* g = new eng::GameObject(name);
        g->setLayer(eng::ui::kUILayer);
        g->transform()->SetParent((parent ? parent : rootObj)->transform(), false);
        g->transform()->setLocalPosition(pos);
        return g;
    }
    // A clickable widget carrying VexaClick with its built-in action.
    eng::GameObject* Button(const std::string& name, eng::Vector3 pos, Qv::UI::UIAction action = Qv::UI::UIAction::Custom,
                            const std::string& value = "", eng::GameObject* parent = nullptr) {
        eng::GameObject* g = Child(name, parent, pos);
        auto* w = g->AddComponent<eng::ui::UIWidget>();
        w->width = 80;
        w->height = 40;
        g->AddComponent<eng::ui::UICollider>();
        auto* click = g->AddComponent<VexaClick>();
        click->uiAction = action;
        click->actionValue = value;
        return g;
    }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* rootObj = nullptr;
    eng::LogCapture logs;
};
