/*
 * Collects checkpoints as they register, then in one sort orders them by falling x, links each to
 * its follower and points the runner at the front one. The batch is emptied afterwards, so a later
 * sort would see just the checkpoints added since.
 */
#include "level/markers/CheckManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "level/GameController.h"
#include "level/markers/CheckPoint.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(CheckManager) {}

void CheckManager::Add(CheckPoint* point) { t.emplace_back(point); }

void CheckManager::sort() {
    if (eng::GameObject* o = eng::GameObject::Find("GameController")) game = o->GetComponent<GameController>();
    car = game ? game->playerController : eng::Ref<ThirdPersonController>{};
    std::vector<CheckPoint*> points;
    for (auto& p : t)
        if (p) points.push_back(p.get());
    // Largest x first; stable so that equal x keep their registration order.
    std::stable_sort(points.begin(), points.end(), [](CheckPoint* a, CheckPoint* b) {
        return a->transform()->position().x > b->transform()->position().x;
    });
    // The remainder closes the ring: of three points, index 2 links to (2 + 1) % 3 = 0, and a
    // single point links to itself.
    for (size_t i = 0; i < points.size(); ++i) points[i]->next = points[(i + 1) % points.size()]->transform();
    if (car && !points.empty()) car->checkpoint = points.front()->transform();
    t.clear();
}
