/*
 * Collects camera points through Add() and, at sort(), turns the batch into a doubly linked chain
 * from high x to low, the direction of the run. The chain grows batch by batch: the final point
 * kept is remembered, and the next batch is attached behind it.
 */
#include "level/markers/CPManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "level/GameController.h"
#include "level/markers/CameraPoint.h"
#include "level/runner/SmoothFollow.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(CPManager) {}

void CPManager::Add(CameraPoint* point) { t.emplace_back(point); }

void CPManager::sort() {
    if (eng::GameObject* o = eng::GameObject::Find("GameController")) game = o->GetComponent<GameController>();
    car = game ? game->playerController : eng::Ref<ThirdPersonController>{};
    std::vector<CameraPoint*> points;
    for (auto& p : t)
        if (p) points.push_back(p.get());
    // The sort is stable, so of several points with equal x the one added first stays in front and
    // is the one kept below.
    std::stable_sort(points.begin(), points.end(), [](CameraPoint* a, CameraPoint* b) {
        return a->transform()->position().x > b->transform()->position().x;
    });
    CameraPoint* first = points.empty() ? nullptr : points.front();
    CameraPoint* kept = first;
    for (size_t i = 1; i < points.size(); ++i) {
        CameraPoint* p = points[i];
        if (p->transform()->position().x == kept->transform()->position().x) {
            // Same x as the point before: the height blend would divide by zero.
            eng::Destroy(p->gameObject());
            // The kept point does not advance, so for x = -10, -10, -25 the first point links
            // straight to the one at -25.
            continue;
        }
        kept->next = p;
        p->last = kept;
        kept = p;
    }
    // Only a runner without a camera point is given the start of this batch; one that has a point
    // reaches later batches through the chain.
    if (car && !car->cp) {
        car->cp = first;
        if (game && game->camera) game->camera->reset();
    }
    // The first batch has no earlier point to join, and an empty batch has no first point.
    if (last && first) {
        last->next = first;
        first->last = last;
    }
    last = kept;  // an empty batch leaves none to chain the next one to
    t.clear();
}
