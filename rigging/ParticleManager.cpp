/*
 * Finds or makes one shared manager and runs a separate timed effect for each accepted Play. Play
 * tests the device tier and the switch, then starts PlayC, which copies the template, places it,
 * restarts its particles and queues its destruction. GetInstance looks the manager up again once
 * the shared reference is empty.
 */
#include "rigging/ParticleManager.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"
#include "framework/res/ResManager.h"
#include "profile/qv/DeviceTier.h"

ENG_REGISTER(ParticleManager) { ENG_FIELD(isEnable); }

ParticleManager* ParticleManager::GetInstance() {
    if (!sInstance) {
        eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew("_ParticleManager");
        sInstance = Qv::Components::ComponentHelper::Get<ParticleManager>(holder);
    }
    return sInstance.get();
}

void ParticleManager::Play(const std::string& path, const eng::Vector3& position, float time) {
    if (Qv::Device::SysInfoManager::SysLevelHigh() && isEnable) StartRoutine(PlayC(path, position, time));
}

// Path and position come by value because the coroutine frame may outlive the caller's arguments.
eng::Routine ParticleManager::PlayC(std::string path, eng::Vector3 position, float time) {
    eng::GameObject* effect = Qv::Res::ResManager::Instantiate(path);
    auto* particles = effect->GetComponent<eng::ParticleSystem>();
    if (!particles) {
        eng::Destroy(effect);
        throw std::invalid_argument("ParticleManager: the template \"" + path + "\" has no particle system");
    }
    effect->transform()->setPosition(position);
    // Stop and Clear come first, so Play begins with no particles left from instantiation.
    particles->Stop();
    particles->Clear();
    particles->Play();
    eng::Destroy(effect, time);
    co_yield eng::WaitSeconds{time};
}
