#pragma once
// Built-in shapes, with the usual engine sizes: unit cube, sphere of radius 0.5,
// capsule and cylinder 2 high with radius 0.5 along y, a 10 x 10 plane facing +y,
// a unit quad in the xy plane facing -z (towards a camera looking along +z).
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace eng {

class MeshPrimitives {
public:
    static std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int longitude = 24, int capRings = 8);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int longitude = 24);
    static std::shared_ptr<Mesh> plane(float size = 10.0f, int cells = 10);
    static std::shared_ptr<Mesh> quad(float size = 1.0f);
};

}  // namespace eng
