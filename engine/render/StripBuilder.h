#pragma once
// Camera-facing geometry for trails, lines and particles: ribbons along a
// polyline and square billboards, written into a reusable mesh.
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"

namespace eng {

class StripBuilder {
public:
    struct Point {
        Vector3 position;
        float width;
        Color color;
    };
    // A ribbon through the points (world space), turned to face the view. Fewer
    // than two points leave the mesh empty.
    static void ribbon(std::span<const Point> points, bool loop, const RenderView& view, Mesh& out);

    struct Billboard {
        Vector3 position;
        float size;
        Color color;
    };
    static void billboards(std::span<const Billboard> items, const RenderView& view, Mesh& out);
};

}  // namespace eng
