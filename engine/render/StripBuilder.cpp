/*
 * Turns points into camera-facing quads, either one strip along a polyline or a separate square
 * per item. Both builders gather positions, texture coordinates, colours and indices in local
 * arrays, then hand them to one helper that adds the normals and replaces the mesh contents. The
 * geometry fits only the view it was built for, so it has to be rebuilt when the camera moves or
 * turns.
 */
#include "engine/render/StripBuilder.h"

#include <glm/geometric.hpp>

namespace eng {
namespace {

// Every vertex gets the same normal, (0, 0, -1), whichever way the view faces.
void fill(Mesh& out, std::vector<glm::vec3> v, std::vector<glm::vec2> uv, std::vector<Color> c, std::vector<uint32_t> idx) {
    std::vector<glm::vec3> n(v.size(), glm::vec3(0, 0, -1));
    out.setVertices(std::move(v));
    out.setNormals(std::move(n));
    out.setUv(std::move(uv));
    out.setColors(std::move(c));
    out.setTriangles(std::move(idx));
}

}  // namespace

void StripBuilder::ribbon(std::span<const Point> pts, bool loop, const RenderView& view, Mesh& out) {
    if (pts.size() < 2) {
        out.clear();
        return;
    }
    // A loop repeats its first point at the end, so the closing segment has vertices of its own
    // and the texture coordinate can reach 1 there: four points give n = 5 and t = 0, 0.25, 0.5,
    // 0.75, 1.
    size_t n = pts.size() + (loop ? 1 : 0);
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<Color> col;
    std::vector<uint32_t> idx;
    v.reserve(n * 2);
    auto at = [&](size_t i) -> const Point& { return pts[i % pts.size()]; };
    for (size_t i = 0; i < n; ++i) {
        const Point& p = at(i);
        // Direction along the line, averaged at inner points.
        glm::vec3 prev = i > 0 ? at(i - 1).position : (loop ? at(pts.size() - 1).position : p.position);
        glm::vec3 next = i + 1 < n ? at(i + 1).position : (loop ? at(1).position : p.position);
        glm::vec3 along = next - prev;
        // Coinciding neighbours give no direction, and the cross product below would vanish.
        if (glm::length(along) < 1e-6f) along = view.right;
        glm::vec3 toEye = view.orthographic ? -view.forward : view.position - p.position;
        glm::vec3 side = glm::cross(along, toEye);
        float len = glm::length(side);
        // A line running straight at the eye has no sideways direction, so the view's up stands in
        // and avoids a division by zero.
        side = len > 1e-6f ? side / len : view.up;
        // Runs by point index, not by distance, so unevenly spaced points stretch the texture. The
        // early return keeps n - 1 at 1 or more.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        v.push_back(p.position - side * (p.width * 0.5f));
        v.push_back(p.position + side * (p.width * 0.5f));
        uv.emplace_back(t, 0.0f);
        uv.emplace_back(t, 1.0f);
        col.push_back(p.color);
        col.push_back(p.color);
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = i * 2;
        // Two triangles join each pair of vertices to the next: for i = 1 they are 2, 3, 5 and 2,
        // 5, 4.
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    fill(out, std::move(v), std::move(uv), std::move(col), std::move(idx));
}

void StripBuilder::billboards(std::span<const Billboard> items, const RenderView& view, Mesh& out) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<Color> col;
    std::vector<uint32_t> idx;
    v.reserve(items.size() * 4);
    uv.reserve(items.size() * 4);
    col.reserve(items.size() * 4);
    idx.reserve(items.size() * 6);
    for (const auto& b : items) {
        // Size is the full side length, hence the halves. All squares share the view's axes, so
        // they lie parallel to the view plane.
        glm::vec3 r = view.right * (b.size * 0.5f), u = view.up * (b.size * 0.5f);
        // Must be read before the insert, as it is the index of this square's first corner: 4 for
        // the second item.
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {b.position - r - u, b.position - r + u, b.position + r + u, b.position + r - u});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        col.insert(col.end(), {b.color, b.color, b.color, b.color});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    fill(out, std::move(v), std::move(uv), std::move(col), std::move(idx));
}

}  // namespace eng
