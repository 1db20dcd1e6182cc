#pragma once
// The real scene "Main" over the HUD tests' scratch asset root (the game's scenes,
// UI and fonts, every sound), with the limited offer's character linked in. The
// host answers the server date 2026-05-01 and the device clock starts at
// 2026-05-01 12:00 (ProfileTest); frames are 0.25 s.
#include <filesystem>
#include <string>

#include "engine/host/ScriptedHost.h"
#include "profile/host/AndroidReceiver.h"
#include "tests/ui/HudFixture.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaMainPage.h"

class MainTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        const std::filesystem::path real = std::filesystem::path(TD_ASSET_ROOT) / "Resources" / "Purchase";
        std::filesystem::create_directory_symlink(real, eng::Paths::assetRoot() / "Resources" / "Purchase");
    }

    // The game closed: its scene ends before the profile is dropped, as in a real run.
    void restart() {
        Close();
        HudTest::restart();
    }
    // Enters "Main" in a new engine (the profile stays; restart() first for a new run).
    void EnterMain() { Open("Main"); }
    // The server date the host reports from now on, yyyymmdd (negative: offline).
    void ServerDate(int32_t yyyymmdd) { host->answer("getTime", yyyymmdd); }

    VexaMainPage* page() const {
        eng::GameObject* root = eng::GameObject::Find("UI Root");
        return root ? root->GetComponent<VexaMainPage>() : nullptr;
    }
    // Names are object names; paths start below "UI Root".
    static std::string Path(const std::string& name) {
        return name.find('/') == std::string::npos ? name : "UI Root/" + name;
    }
    void Click(const std::string& name) { HudTest::Click(Path(name)); }
    std::string Text(const std::string& name) { return HudTest::Text(Path(name)); }
    // The object of that name or path (inactive ones included) is active in the scene.
    bool On(const std::string& name) {
        eng::GameObject* g = nullptr;
        if (name.find('/') == std::string::npos) {
            g = UiTree::FindInScene(name);
        } else if (eng::GameObject* root = UiTree::FindInScene("UI Root")) {
            eng::Transform* t = root->transform()->Find(name);
            g = t ? t->gameObject() : nullptr;
        }
        return g && g->activeInHierarchy();
    }
    // A host message, as the host application sends it, handled in the next frame.
    void HostMessage(const std::string& method, std::optional<std::string> arg = std::nullopt) {
        eng::ScriptedHost::inject(AndroidReceiver::kObjectName, method, std::move(arg));
        run().Step(1);
    }
};
