/*
 * Generates the vertices, normals, texture coordinates and indices of simple solids and flat
 * shapes. Each shape function fills a local Builder, directly or through the revolve and disc
 * helpers, and ends with build, which moves the arrays into a new named Mesh. Sphere, capsule and
 * the cylinder's wall are profiles swept around y, while the box, plane and quad place their
 * corners themselves. Vertices are duplicated wherever a normal or texture coordinate has to jump,
 * and the order of the indices decides which side of a face is visible.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace eng {
namespace {

// Collects one shape. add appends to v, n and uv together, so the three stay the same length and
// the index it returns is valid for all of them.
struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;

    uint32_t add(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // a b c d go round the face; the quad is visible from where the sequence
    // looks clockwise.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { idx.insert(idx.end(), {a, b, c, a, c, d}); }

    // Leaves the builder's arrays moved from, so it is called once, at the end. The vertices go in
    // first because the mesh checks the attribute sizes and the index range against its vertex
    // count.
    std::shared_ptr<Mesh> build(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUv(std::move(uv));
        m->setTriangles(std::move(idx));
        return m;
    }
};

constexpr float kPi = std::numbers::pi_v<float>;

// A ring-by-ring surface of revolution around y: profile(i) gives (radius, y,
// normal radial part, normal y part) for ring i, rings from top to bottom.
template <class Profile>
void revolve(Builder& b, int longitude, int rings, Profile profile) {
    // Indices are offset by the vertices already present, so a surface can be added to a builder
    // that holds other parts.
    auto first = static_cast<uint32_t>(b.v.size());
    for (int r = 0; r <= rings; ++r) {
        auto [radius, y, nr, ny, vCoord] = profile(r);
        // sin(pi) is not quite 0: a pole ring must not turn inside out.
        if (std::abs(radius) < 1e-6f) radius = 0.0f;
        // The loop includes s == longitude, which repeats the position of s == 0 up to rounding.
        // The seam needs both vertices because u is 1 on one and 0 on the other. With longitude 24
        // a ring therefore has 25 vertices, which is the row stride used below.
        for (int s = 0; s <= longitude; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(longitude);
            glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            b.add(glm::vec3(dir.x * radius, y, dir.z * radius), glm::normalize(glm::vec3(dir.x * nr, ny, dir.z * nr)),
                  glm::vec2(1.0f - static_cast<float>(s) / static_cast<float>(longitude), vCoord));
        }
    }
    auto row = static_cast<uint32_t>(longitude + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < longitude; ++s) {
            uint32_t a = first + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            // Seen from outside: a (top, angle s), a+1 (top, s+1), below... clockwise.
            b.quad(a, a + 1, a + 1 + row, a + row);
        }
}

// A flat fan with its own centre and rim vertices, so its vertical normal is not shared with a
// wall it closes. The texture coordinates map the disc to a circle of radius 0.5 around (0.5,
// 0.5). The flag up flips both the normal and the winding; changing just one would light or cull
// the wrong side.
void disc(Builder& b, float radius, float y, bool up, int longitude) {
    glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    uint32_t centre = b.add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    auto first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= longitude; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(longitude);
        b.add({std::cos(a) * radius, y, std::sin(a) * radius}, normal, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int s = 0; s < longitude; ++s) {
        uint32_t p = first + static_cast<uint32_t>(s);
        if (up)
            b.idx.insert(b.idx.end(), {centre, p + 1, p});
        else
            b.idx.insert(b.idx.end(), {centre, p, p + 1});
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::box(const glm::vec3& size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    // Each face: normal, and two axes u (right) and v (up) as seen from outside.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        // The sum has components of -1 or 1, which h then scales per axis. For size (2, 4, 6), h
        // is (1, 2, 3), and corner(-1, 1) on the -z face gives (-1, 1, -1) * h = (-1, 2, -3).
        auto corner = [&](float su, float sv) { return (f.n + f.u * su + f.v * sv) * h; };
        uint32_t a = b.add(corner(-1, -1), f.n, {0, 0});
        uint32_t c1 = b.add(corner(-1, 1), f.n, {0, 1});
        uint32_t c2 = b.add(corner(1, 1), f.n, {1, 1});
        uint32_t d = b.add(corner(1, -1), f.n, {1, 0});
        // Left-handed, seen from outside: bottom-left, top-left, top-right is clockwise.
        b.quad(a, c1, c2, d);
    }
    return b.build("Cube");
}

std::shared_ptr<Mesh> MeshPrimitives::sphere(float radius, int longitude, int latitude) {
    Builder b;
    revolve(b, longitude, latitude, [&](int r) {
        // t runs from 0 at the top pole to pi at the bottom one, so the sine and cosine serve both
        // as the scaled position and as the unit normal.
        float t = kPi * static_cast<float>(r) / static_cast<float>(latitude);
        float s = std::sin(t), c = std::cos(t);
        return std::tuple{radius * s, radius * c, s, c, 1.0f - static_cast<float>(r) / static_cast<float>(latitude)};
    });
    return b.build("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::capsule(float radius, float height, int longitude, int capRings) {
    Builder b;
    // Half the length of the straight wall. The defaults give 2 * 0.5 - 0.5 = 0.5; a height below
    // twice the radius gives 0, which leaves a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    int rings = capRings * 2 + 1;
    revolve(b, longitude, rings, [&](int r) {
        // Rings 0..capRings: top cap; capRings+1..rings: bottom cap.
        bool top = r <= capRings;
        // The equator is emitted twice, once per cap, and the band between the two copies is the
        // straight wall. With capRings 8, rings 8 and 9 both get k = 8, at y = half and y = -half,
        // and ring 17 gets k = 16, the bottom pole.
        int k = top ? r : r - 1;
        float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
        float s = std::sin(t), c = std::cos(t);
        float y = (top ? half : -half) + radius * c;
        float total = height > 0.0f ? height : 1.0f;
        return std::tuple{radius * s, y, s, c, (y + height * 0.5f) / total};
    });
    return b.build("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::cylinder(float radius, float height, int longitude) {
    Builder b;
    float h = height * 0.5f;
    // One band with horizontal normals makes the wall; the discs add their own rims, which keeps
    // the edges sharp in shading.
    revolve(b, longitude, 1, [&](int r) {
        return std::tuple{radius, r == 0 ? h : -h, 1.0f, 0.0f, r == 0 ? 1.0f : 0.0f};
    });
    disc(b, radius, h, true, longitude);
    disc(b, radius, -h, false, longitude);
    return b.build("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::plane(float size, int cells) {
    Builder b;
    // At least one cell, since the count is a divisor below.
    cells = std::max(cells, 1);
    auto row = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
            b.add({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
        }
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            uint32_t a = z * row + x;
            // From above (+y, looking down with +z up the screen): a, a+row, a+row+1 is clockwise.
            b.quad(a, a + row, a + row + 1, a + 1);
        }
    return b.build("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::quad(float size) {
    Builder b;
    float h = size * 0.5f;
    glm::vec3 n(0, 0, -1);
    uint32_t a = b.add({-h, -h, 0}, n, {0, 0});
    uint32_t c1 = b.add({-h, h, 0}, n, {0, 1});
    uint32_t c2 = b.add({h, h, 0}, n, {1, 1});
    uint32_t d = b.add({h, -h, 0}, n, {1, 0});
    b.quad(a, c1, c2, d);
    return b.build("Quad");
}

}  // namespace eng
