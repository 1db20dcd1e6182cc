#pragma once
// A 1280x720 headless screen with one UI root (reference 1280x720, so one virtual
// pixel is one screen pixel) and its camera; helpers make widgets under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f, .screenWidth = 1280, .screenHeight = 720}};
    eng::GameObject* rootObj = nullptr;
    eng::ui::UIRoot* root = nullptr;
    eng::ui::UICamera* camera = nullptr;
    eng::ui::UIPanel* rootPanel = nullptr;

    void SetUp() override {
        rootObj = new eng::GameObject("UI Root");
        rootObj->setLayer(eng::ui::kUILayer);
        root = rootObj->AddComponent<eng::ui::UIRoot>();
        rootPanel = rootObj->AddComponent<eng::ui::UIPanel>();
        auto* camObj = Child("Camera", rootObj);
        camera = camObj->AddComponent<eng::ui::UICamera>();
    }

    eng::ui::UiSystem& ui() { return eng::ui::UiSystem::Ensure(); }

    eng::GameObject* Child(const std::string& name, eng::GameObject* parent = nullptr, eng::Vector3 pos = {0, 0, 0}) {
        auto* g = new eng::GameObject(name);
        g->setLayer(eng::ui::kUILayer);
        g->transform()->SetParent((parent ? parent : rootObj)->transform(), false);
        g->transform()->setLocalPosition(pos);
        return g;
    }

    // A widget of a size at a position (virtual pixels from the screen centre), with a collider.
    template <typename W = eng::ui::UIWidget>
    W* Widget(const std::string& name, eng::Vector3 pos, int w, int h, eng::GameObject* parent = nullptr,
              bool collider = true) {
        auto* g = Child(name, parent, pos);
        W* widget = g->AddComponent<W>();
        widget->width = w;
        widget->height = h;
        if (collider) g->AddComponent<eng::ui::UICollider>();
        return widget;
    }

    // Screen pixel of a point given in virtual pixels from the screen centre.
    static eng::Vector2 Px(float x, float y) { return {640 + x, 360 + y}; }
};

}  // namespace uitest
