/*
 * Merges the meshes of still pieces into larger ones and takes pieces out again when they change.
 * CombineStatic gathers candidates, sorts them into one group per anchor and into chunks by layer,
 * material and stretch of x, and gives each chunk a StaticBatchRenderer on a host object. Each
 * frame prepareFrame() has the group check its pieces; one that moved or changed is released to
 * draw itself, and the chunks are marked dirty. build() then makes a chunk's mesh again from the
 * pieces left. The renderers own their group jointly, while the global list only refers to it
 * weakly.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <set>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace eng {

ENG_REGISTER(StaticBatchRenderer) {}

namespace {

// How near (world units) a triangle must lie to a box to count as inside it.
constexpr float kInside = 1e-3f;

// Component types that do not keep an object from being merged. They are matched by short type
// name, as are the caller's inertTypes.
const std::set<std::string>& plainTypes() {
    static const std::set<std::string> s{"Transform",      "MeshFilter",      "MeshRenderer", "BoxCollider",
                                         "SphereCollider", "CapsuleCollider", "MeshCollider"};
    return s;
}

bool rimmedMaterial(const Material& m) {
    return m.shader()->desc().boxMapped && m.getFloat("_EdgeWidth") > 0.0f;
}

// A piece can hide others only if it fills the depth buffer and lets nothing shine through, so
// these conditions decide which pieces may serve as covers. The limit 2500 lies between the opaque
// queue 2000 and the transparent 3000.
bool opaqueMaterial(const Material& m) {
    const ShaderDesc& d = m.shader()->desc();
    return m.renderQueue() < 2500 && d.blend == BlendMode::Opaque && d.zWrite && d.zTest;
}

// Every triangle lies on a side of the bounds and each side is covered in full: a
// closed box, which hides whatever lies inside it.
bool closedBox(const Mesh& mesh) {
    if (mesh.subMeshCount() != 1) return false;
    const Bounds& b = mesh.bounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    // Bounds that are flat along an axis enclose nothing.
    if (glm::any(glm::lessThanEqual(hi - lo, glm::vec3(0.0f)))) return false;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles(0);
    std::array<float, 6> area{};
    // The tolerance grows with the mesh: a unit cube has a diagonal of 1.73 and so an eps of
    // 1.73e-5.
    const float eps = 1e-5f * glm::length(hi - lo);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec3 a = v[t[i]], c1 = v[t[i + 1]], c2 = v[t[i + 2]];
        int side = -1;
        for (int axis = 0; axis < 3 && side < 0; ++axis)
            for (int s = 0; s < 2 && side < 0; ++s) {
                const float plane = s ? hi[axis] : lo[axis];
                if (std::abs(a[axis] - plane) < eps && std::abs(c1[axis] - plane) < eps &&
                    std::abs(c2[axis] - plane) < eps)
                    side = 2 * axis + s;
            }
        // One triangle off the sides is enough to refuse the mesh, even if the rest would close.
        if (side < 0) return false;
        area[static_cast<size_t>(side)] += 0.5f * glm::length(glm::cross(c1 - a, c2 - a));
    }
    const glm::vec3 size = hi - lo;
    for (int axis = 0; axis < 3; ++axis) {
        // A side spans the other two sizes: in a 2 by 3 by 4 box each x side needs an area of 3 *
        // 4 = 12, made up of two triangles of 6. With one of them missing the sum is 6 and the
        // mesh is refused.
        const float want = size[(axis + 1) % 3] * size[(axis + 2) % 3];
        for (int s = 0; s < 2; ++s)
            if (std::abs(area[static_cast<size_t>(2 * axis + s)] - want) > 1e-4f * want) return false;
    }
    return true;
}

// A box in the group's space: centre, unit axes, half sizes, and its axis-aligned reach.
struct SpaceBox {
    glm::vec3 centre{0.0f};
    std::array<glm::vec3, 3> axis{};
    glm::vec3 half{0.0f};
    glm::vec3 lo{0.0f}, hi{0.0f};
};

// Reads the axes from the columns of the matrix, with their lengths going into the half sizes.
// Tests along these axes are exact only while the columns are perpendicular, that is, without
// shear.
SpaceBox spaceBox(const glm::mat4& model, const Bounds& b) {
    SpaceBox w;
    w.centre = glm::vec3(model * glm::vec4(b.center, 1.0f));
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) {
        glm::vec3 col(model[i]);
        float len = glm::length(col);
        w.axis[i] = len > 0.0f ? col / len : glm::vec3(0.0f);
        w.half[i] = b.extents[i] * len;
        reach += glm::abs(w.axis[i]) * w.half[i];
    }
    w.lo = w.centre - reach;
    w.hi = w.centre + reach;
    return w;
}

// A triangle no camera outside the box sees: inside it, or lying on one of its
// sides and facing into it.
bool hiddenIn(const SpaceBox& box, const std::array<glm::vec3, 3>& tri) {
    std::array<glm::vec3, 3> d;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) {
            // Corner k measured from the box's centre along axis i, so that the box test becomes a
            // comparison with the half sizes.
            d[k][i] = glm::dot(tri[k] - box.centre, box.axis[i]);
            // One corner outside is enough to keep the triangle. With all three inside a convex
            // box the whole triangle is inside; one that only several boxes together would hide is
            // kept.
            if (std::abs(d[k][i]) > box.half[i] + kInside) return false;
        }
    const glm::vec3 n = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
    // A triangle without area fills no pixels, so dropping it changes nothing.
    if (glm::length(n) <= 0.0f) return true;
    for (int i = 0; i < 3; ++i)
        for (float sign : {-1.0f, 1.0f}) {
            // With a half size of 1, corners at 0.9995 or beyond still count as lying on the side,
            // as kInside is 0.001. This keeps the top of a piece that is flush with the top of its
            // cover.
            bool onSide = true;
            for (int k = 0; k < 3; ++k) onSide = onSide && sign * d[k][i] >= box.half[i] - kInside;
            // Clockwise fronts in a left-handed space: cross(b - a, c - a) points out
            // of the front. One facing out of the box's side shows.
            if (onSide && glm::dot(n, box.axis[i] * sign) >= 0.0f) return false;
        }
    return true;
}

// Widened by kInside like the test in hiddenIn, so that this quick check does not drop a box that
// could hide something.
bool overlaps(const SpaceBox& a, const glm::vec3& lo, const glm::vec3& hi) {
    return glm::all(glm::lessThanEqual(a.lo, hi + kInside)) && glm::all(glm::greaterThanEqual(a.hi, lo - kInside));
}

// The tolerance is 1e-4 for entries up to 1 and relative above that: a translation of 100 in b may
// differ by 0.01. This absorbs the rounding of going through the inverse anchor matrix.
bool sameMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f * std::max(1.0f, std::abs(b[c][r]))) return false;
    return true;
}

}  // namespace

// The pieces one CombineStatic call merged under one anchor (or none), on every
// layer and stretch; rims and hidden triangles are worked out over all of them.
class StaticBatchGroup {
public:
    // One merged renderer together with the state it had when it was merged. stillHolds() compares
    // the live objects with this record to decide whether the merged geometry is still right.
    struct Piece {
        Ref<MeshRenderer> renderer;
        Ref<Transform> transform;
        // Holding the mesh keeps its address from being reused, so comparing pointers later is
        // reliable.
        std::shared_ptr<Mesh> mesh;
        uint64_t meshRevision = 0;
        std::shared_ptr<Material> material;
        // The transform version at which the piece was last known to be in place; it moves on when
        // the piece is found to have kept its place.
        uint64_t version = 0;
        glm::mat4 local{1.0f};  // in the anchor's space
        glm::vec3 scale{1.0f};  // of its world matrix when merged
        int layer = 0;
        // Index into chunks, equal to the chunk_ of the renderer that draws the piece.
        int chunk = 0;
        // Cleared by release() and not set again: a piece that has left the batch does not come
        // back to it.
        bool in = true;
        uint8_t closedSides = 0;
    };
    // One merged mesh with its renderer. Pieces and renderers refer to chunks by index, so entries
    // must not be moved or erased.
    struct Chunk {
        int layer = 0;
        std::shared_ptr<Material> material;
        Ref<StaticBatchRenderer> renderer;
        bool dirty = true;
    };

    // Kept apart from the reference, which also reads as null once the anchor is destroyed. The
    // pair tells a group that had no anchor from one that lost it.
    bool anchored = false;
    Ref<Transform> anchor;
    std::vector<Piece> pieces;
    std::vector<Chunk> chunks;
    std::vector<Ref<GameObject>> hosts;
    // Set to zero by prepare() and added to by each build(), so it is complete only after all
    // chunks have been built.
    int trianglesDropped = 0;

    // Without an anchor this is the identity, so the group's space is then world space.
    glm::mat4 anchorMatrix() const {
        Transform* a = anchor.get();
        return anchored && a ? a->localToWorldMatrix() : glm::mat4(1.0f);
    }

    // Pieces that moved, went or changed leave; the rest is built again without them.
    void check() {
        const uint64_t frame = Time::frameCount();
        // Each chunk's renderer calls this, but only the first call in a frame does the work.
        // checked_ is needed as well because checkedFrame_ starts at 0, which could be the current
        // frame number.
        if (checked_ && frame == checkedFrame_) return;
        checked_ = true;
        checkedFrame_ = frame;
        // With the anchor gone the stored local matrices have no space to refer to, so no piece
        // can stay.
        if (anchored && !anchor) {
            leaveAll();
            return;
        }
        bool left = false;
        glm::mat4 toAnchor(1.0f);
        bool haveToAnchor = false;
        for (Piece& p : pieces) {
            if (!p.in) continue;
            if (!stillHolds(p, toAnchor, haveToAnchor)) {
                release(p);
                left = true;
            }
        }
        if (left) {
            dirtyAll();
            // Groups nearby may have closed rim sides against a piece that has just left, and
            // those rims have to show again.
            for (const auto& g : neighbours()) g->dirtyAll();
        }
    }

    // The other live groups in the same space whose pieces come within reach of these.
    std::vector<std::shared_ptr<StaticBatchGroup>> neighbours() const {
        std::vector<std::shared_ptr<StaticBatchGroup>> out;
        // An anchored group has a space of its own that can move, so its coordinates cannot be
        // compared with those of other groups.
        if (anchored) return out;
        auto& all = live();
        // Groups that have died are cleared from the list here and nowhere else.
        all.erase(std::remove_if(all.begin(), all.end(), [](const auto& w) { return w.expired(); }), all.end());
        for (const auto& w : all)
            if (auto g = w.lock(); g && g.get() != this && !g->anchored &&
                                   glm::all(glm::lessThanEqual(g->lo, hi + 0.1f)) &&
                                   glm::all(glm::greaterThanEqual(g->hi, lo - 0.1f)))
                out.push_back(std::move(g));
        return out;
    }

    // Weak pointers, so that being listed does not keep a group alive after its last renderer is
    // gone.
    static std::vector<std::weak_ptr<StaticBatchGroup>>& live() {
        static std::vector<std::weak_ptr<StaticBatchGroup>> groups;
        return groups;
    }

    // Set once in CombineStatic and not shrunk when pieces leave. It can therefore be larger than
    // what remains, and a neighbour may then be looked at needlessly.
    glm::vec3 lo{0.0f}, hi{0.0f};  // reach of the pieces, in the group's space

    // Rim sides and hidden triangles over the pieces still in, before chunks rebuild.
    void prepare() {
        // The first chunk to be rebuilt after a change does this work for the whole group; the
        // others find it done.
        if (!stale_) return;
        stale_ = false;
        std::vector<RimBox> boxes;
        std::vector<size_t> which;
        for (size_t i = 0; i < pieces.size(); ++i) {
            Piece& p = pieces[i];
            p.closedSides = 0;
            if (!p.in || !rimmedMaterial(*p.material)) continue;
            which.push_back(i);
            // The group's own boxes go in first, and which[k] remembers the piece that boxes[k]
            // came from. The results are read back through this pairing.
            boxes.push_back({p.local, p.mesh->bounds()});
        }
        // Joints with the pieces of neighbouring groups (the next segment of a course)
        // close too: those only cover.
        const size_t own = boxes.size();
        if (own > 0)
            for (const auto& g : neighbours())
                for (const Piece& p : g->pieces)
                    if (p.in && rimmedMaterial(*p.material)) boxes.push_back({p.local, p.mesh->bounds()});
        // A box cannot close its own sides, so a single one keeps the 0 it started with.
        if (boxes.size() >= 2) CloseRimJoints(boxes, kRimJointTolerance, own);
        for (size_t k = 0; k < which.size(); ++k) pieces[which[k]].closedSides = boxes[k].closedSides;
        covers_.clear();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            // closedBox() walks the whole mesh, so the cheaper conditions are tested first.
            if (p.in && opaqueMaterial(*p.material) && closedBox(*p.mesh))
                covers_.push_back({i, spaceBox(p.local, p.mesh->bounds())});
        }
        trianglesDropped = 0;
    }

    void build(StaticBatchRenderer& r) {
        prepare();
        Chunk& c = chunks[static_cast<size_t>(r.chunk_)];
        c.dirty = false;
        const Material& mat = *c.material;
        const bool boxMapped = mat.shader()->desc().boxMapped;
        const bool rim = rimmedMaterial(mat);
        std::vector<glm::vec3> pos, nrm;
        std::vector<glm::vec2> uv;
        std::vector<Color> col;
        std::vector<glm::vec4> edge;
        std::vector<uint32_t> idx;
        std::vector<RimBox> rims;
        bool anyColor = false;
        for (size_t pi = 0; pi < pieces.size(); ++pi) {
            const Piece& p = pieces[pi];
            if (!p.in || p.chunk != r.chunk_) continue;
            const Mesh& m = *p.mesh;
            if (rim) rims.push_back({p.local, m.bounds(), p.closedSides});
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scale, where the plain matrix would tilt them.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(p.local)));
            // An odd number of negative scales, such as (-1, 1, 1), turns the winding round. Two
            // corners of each triangle are swapped below, or the merged piece would show its back
            // faces.
            const bool mirrored = glm::determinant(glm::mat3(p.local)) < 0.0f;
            const auto& v = m.vertices();
            const auto& n = m.normals();
            const auto& t = m.uv();
            const auto& cs = m.colors();
            anyColor = anyColor || !cs.empty();
            // The boxes that may hide some of this piece.
            const SpaceBox own = spaceBox(p.local, m.bounds());
            std::vector<const SpaceBox*> near;
            // A cover on another layer may be left undrawn while this piece is drawn, which would
            // show a hole, so only covers on the same layer count.
            for (const auto& [other, box] : covers_)
                if (other != pi && p.layer == pieces[other].layer && overlaps(box, own.lo, own.hi))
                    near.push_back(&box);
            std::vector<glm::vec3> placed(v.size());
            for (size_t i = 0; i < v.size(); ++i) placed[i] = glm::vec3(p.local * glm::vec4(v[i], 1.0f));
            // The place of each source vertex in the merged arrays, or -1 while it has none.
            // Triangles 0 1 2 and 2 1 3 thus add four vertices and six indices, and a vertex used
            // only by dropped triangles is not copied.
            std::vector<int64_t> remap(v.size(), -1);
            const auto& tris = m.triangles(0);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                const std::array<glm::vec3, 3> tri{placed[tris[i]], placed[tris[i + 1]], placed[tris[i + 2]]};
                // This test uses the corners in their source order; the swap for mirrored pieces
                // comes afterwards and affects only what is emitted.
                if (std::any_of(near.begin(), near.end(), [&](const SpaceBox* b) { return hiddenIn(*b, tri); })) {
                    ++trianglesDropped;
                    continue;
                }
                std::array<uint32_t, 3> corner{tris[i], tris[i + 1], tris[i + 2]};
                if (mirrored) std::swap(corner[1], corner[2]);
                for (uint32_t src : corner) {
                    if (remap[src] < 0) {
                        remap[src] = static_cast<int64_t>(pos.size());
                        pos.push_back(placed[src]);
                        // A mesh without one normal per vertex gets normals that point up in its
                        // own space.
                        const glm::vec3 on = n.size() == v.size() ? n[src] : glm::vec3(0, 1, 0);
                        // Not normalised: the fragment stage normalises what it gets between vertices,
                        // as it did from the piece's own normal matrix.
                        nrm.push_back(nm * on);
                        // Each vertex gets a colour, white where the piece has none, to keep the
                        // arrays equally long. They reach the mesh only if some piece had colours.
                        col.push_back(cs.size() == v.size() ? cs[src] : Color{1, 1, 1, 1});
                        if (boxMapped) {
                            // As the box-mapped vertex stage does it from the piece's matrix.
                            const glm::vec3 q = v[src] * p.scale;
                            const glm::vec3 half = m.bounds().extents * p.scale;
                            auto side = [&](RimSide bit) { return (p.closedSides & bit) ? 1.0f : 0.0f; };
                            // Distances from the vertex to the min and max sides of its box. With
                            // a scaled half size of 2, a vertex at q.x = -1.5 lies 0.5 from one
                            // side and 3.5 from the other. A closed side has 1000 added, which
                            // keeps the surface far outside the rim's width there.
                            const glm::vec3 lo =
                                q + half + glm::vec3(side(kRimMinX), side(kRimMinY), side(kRimMinZ)) * 1000.0f;
                            const glm::vec3 hi =
                                half - q + glm::vec3(side(kRimMaxX), side(kRimMaxY), side(kRimMaxZ)) * 1000.0f;
                            const glm::vec3 an = glm::abs(on);
                            // The largest part of the object-space normal picks the plane, with
                            // ties going to y and then x. A normal of (0.5, 0.8, 0.3) takes its
                            // coordinates from x and z.
                            if (an.y >= an.x && an.y >= an.z) {
                                uv.emplace_back(q.x, q.z);
                                edge.emplace_back(lo.x, lo.z, hi.x, hi.z);
                            } else if (an.x >= an.z) {
                                uv.emplace_back(q.z, q.y);
                                edge.emplace_back(lo.z, lo.y, hi.z, hi.y);
                            } else {
                                uv.emplace_back(q.x, q.y);
                                edge.emplace_back(lo.x, lo.y, hi.x, hi.y);
                            }
                        } else {
                            uv.push_back(t.size() == v.size() ? t[src] : glm::vec2(0.0f));
                        }
                    }
                    idx.push_back(static_cast<uint32_t>(remap[src]));
                }
            }
        }
        r.rimBoxes_ = std::move(rims);
        // The chunk's pieces have all left or are wholly hidden. Without a mesh collect() adds no
        // draw item.
        if (idx.empty()) {
            r.mesh_.reset();
            return;
        }
        auto mesh = std::make_shared<Mesh>("static batch " + mat.name());
        mesh->setVertices(std::move(pos));
        mesh->setNormals(std::move(nrm));
        mesh->setUv(std::move(uv));
        if (anyColor) mesh->setColors(std::move(col));
        if (boxMapped) {
            mesh->setPlaneUv(true);
            if (rim) mesh->setEdges(std::move(edge));
        }
        mesh->setTriangles(std::move(idx));
        r.mesh_ = std::move(mesh);
    }

    // The two flags are set together because a piece that leaves may have closed a rim or hidden
    // triangles in any chunk, not just its own.
    void dirtyAll() {
        stale_ = true;
        for (Chunk& c : chunks) c.dirty = true;
    }

    void leaveAll() {
        for (Piece& p : pieces)
            if (p.in) release(p);
        dirtyAll();
    }

    // Used when one chunk's renderer is destroyed. Its pieces go back to drawing themselves, and
    // the other chunks are rebuilt without them as covers.
    void leaveChunk(int chunk) {
        bool left = false;
        for (Piece& p : pieces)
            if (p.in && p.chunk == chunk) {
                release(p);
                left = true;
            }
        if (left) dirtyAll();
    }

    bool empty() const {
        return std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.in; });
    }

private:
    bool stillHolds(Piece& p, glm::mat4& toAnchor, bool& haveToAnchor) const {
        MeshRenderer* r = p.renderer.get();
        Transform* t = p.transform.get();
        if (!r || !t || r->destroyPending() || !r->isActiveAndEnabled()) return false;
        // Calling material() on a merged renderer can put a new copy in its slot, which shows up
        // here as a different pointer and takes the piece out of the batch.
        if (r->sharedMaterials.size() != 1 || r->sharedMaterials[0] != p.material) return false;
        if (r->gameObject()->layer() != p.layer) return false;
        auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        // Catches both another mesh in the filter and a new revision of the same mesh.
        if (!filter || filter->sharedMesh != p.mesh || p.mesh->revision() != p.meshRevision) return false;
        // The usual case for a piece at rest: an unchanged version spares the matrix comparison.
        if (t->version() == p.version) return true;
        // The anchor moves the whole group; a piece holds if it keeps its place in it
        // (or, without an anchor, was only set where it was).
        if (!haveToAnchor) {
            // Inverted at most once per check() and shared by the pieces that need it.
            toAnchor = glm::inverse(anchorMatrix());
            haveToAnchor = true;
        }
        if (!sameMatrix(toAnchor * t->localToWorldMatrix(), p.local)) return false;
        // The piece kept its place, so remembering the new version lets the next check take the
        // short way again.
        p.version = t->version();
        return true;
    }

    static void release(Piece& p) {
        p.in = false;
        // The renderer may be gone already, and that can be the very reason for the release.
        if (MeshRenderer* r = p.renderer.get()) r->setDrawnByBatch(false);
    }

    // Each entry pairs an index into pieces with that piece's box, so pieces must keep their
    // order.
    std::vector<std::pair<size_t, SpaceBox>> covers_;
    bool stale_ = true;
    bool checked_ = false;
    uint64_t checkedFrame_ = 0;
};

// check() has to come first, as it may release pieces and mark this chunk dirty. Only then is it
// known whether the group is empty and whether a mesh must be rebuilt before the bounds are taken
// from it.
void StaticBatchRenderer::prepareFrame() {
    if (!group_) return;
    group_->check();
    if (group_->empty()) {
        mesh_.reset();
        rimBoxes_.clear();
        // The last one there is takes the hosts away.
        for (auto& host : group_->hosts)
            if (host && !host->destroyPending()) Destroy(host.get());
        return;
    }
    // Each renderer rebuilds only its own chunk; the others follow in their own prepareFrame().
    if (group_->chunks[static_cast<size_t>(chunk_)].dirty) group_->build(*this);
    const glm::mat4 anchorM = group_->anchorMatrix();
    if (!mesh_) {
        // Other chunks still have pieces but this one shows nothing, so it reports a point at the
        // anchor's origin.
        bounds_ = Bounds{glm::vec3(anchorM[3]), glm::vec3(0.0f)};
        return;
    }
    // Extents of zero mark bounds that have not been taken from a mesh yet, which matters when the
    // anchor matrix equals the initial model_.
    if (anchorM != model_ || bounds_.extents == glm::vec3(0.0f)) {
        model_ = anchorM;
        bounds_ = mesh_->bounds().transformed(model_);
    }
}

void StaticBatchRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (!mesh_ || !group_) return;
    const Material* m = group_->chunks[static_cast<size_t>(chunk_)].material.get();
    float depth = glm::dot(bounds_.center - view.position, view.forward);
    DrawItem item{mesh_, 0, m, model_, depth};
    // The item points into this renderer, so it must be used before the next build() replaces the
    // boxes.
    if (!rimBoxes_.empty()) item.rimBoxes = &rimBoxes_;
    out.push_back(std::move(item));
}

void StaticBatchRenderer::OnDestroy() {
    // Pieces that outlive their batch draw themselves again.
    if (group_) group_->leaveChunk(chunk_);
}

std::vector<Ref<MeshRenderer>> StaticBatchRenderer::pieces() const {
    std::vector<Ref<MeshRenderer>> out;
    if (!group_) return out;
    for (const auto& p : group_->pieces)
        if (p.in && p.chunk == chunk_) out.push_back(p.renderer);
    return out;
}

namespace {

// A single component of a type in neither set, such as a script that might move the object, keeps
// the object out.
bool holdsStill(const GameObject& g, const std::set<std::string>& inert) {
    for (const auto& c : g.components()) {
        const std::string& t = c->type().shortName;
        if (!plainTypes().count(t) && !inert.count(t)) return false;
    }
    return true;
}

// Walks the hierarchy and carries down the nearest anchor and whether everything above holds
// still. A child of an object that may move is refused even if it is plain itself, and an inactive
// object cuts off its whole branch.
void gather(Transform* t, Transform* anchor, bool stillAbove, const StaticBatchOptions& o,
            const std::set<std::string>& inert, std::vector<std::pair<MeshRenderer*, Transform*>>& out) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    // An anchor moves, but what is on it moves with it: its own components do not count.
    const bool isAnchor = std::find(o.anchors.begin(), o.anchors.end(), t) != o.anchors.end();
    if (isAnchor) anchor = t;
    const bool still = stillAbove && (isAnchor || holdsStill(*g, inert));
    // Renderers already drawn by a batch are passed over, so a later call merges only what is new.
    if (still)
        if (auto* r = g->GetComponent<MeshRenderer>(); r && r->isActiveAndEnabled() && !r->drawnByBatch()) {
            auto* f = g->GetComponent<MeshFilter>();
            const Mesh* m = f ? f->sharedMesh.get() : nullptr;
            const Material* mat = r->sharedMaterials.size() == 1 ? r->sharedMaterials[0].get() : nullptr;
            if (m && m->subMeshCount() == 1 && m->vertexCount() > 0 && !m->triangles(0).empty() && mat &&
                mat->renderQueue() < 2500 && m->boneWeights().empty())
                out.emplace_back(r, anchor);
        }
    for (Transform* c : t->children()) gather(c, anchor, still, o, inert, out);
}

}  // namespace

// Builds new groups on each call and does not add to earlier ones. A renderer counts as merged
// only once its group is finished, so the roots should not repeat or contain one another, or a
// piece would be gathered twice.
StaticBatchResult CombineStatic(const std::vector<GameObject*>& roots, const StaticBatchOptions& options) {
    StaticBatchResult result;
    const std::set<std::string> inert(options.inertTypes.begin(), options.inertTypes.end());
    std::vector<std::pair<MeshRenderer*, Transform*>> found;
    for (GameObject* root : roots)
        if (root && IsAlive(root)) gather(root->transform(), nullptr, true, options, inert, found);
    // One group per anchor (null: the world).
    std::map<Transform*, std::vector<MeshRenderer*>> byAnchor;
    for (auto [r, a] : found) byAnchor[a].push_back(r);
    // A length of zero or less would make no sense as a divisor below, so it falls back to 32.
    const float length = options.chunkLength > 0.0f ? options.chunkLength : 32.0f;
    for (auto& [anchor, renderers] : byAnchor) {
        auto group = std::make_shared<StaticBatchGroup>();
        group->anchored = anchor != nullptr;
        group->anchor = anchor;
        const glm::mat4 toAnchor = glm::inverse(group->anchorMatrix());
        std::map<std::tuple<int, const Material*, int>, int> chunkOf;
        for (MeshRenderer* r : renderers) {
            StaticBatchGroup::Piece p;
            p.renderer = r;
            p.transform = r->transform();
            p.mesh = r->gameObject()->GetComponent<MeshFilter>()->sharedMesh;
            p.meshRevision = p.mesh->revision();
            p.material = r->sharedMaterials[0];
            p.version = r->transform()->version();
            const glm::mat4 world = r->transform()->localToWorldMatrix();
            p.local = toAnchor * world;
            // Taken from the world matrix and not from local, as box mapping measures in world
            // units. A piece scaled by 3 on an anchor scaled by 2 has a scale of 6 here.
            p.scale = {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                       glm::length(glm::vec3(world[2]))};
            p.layer = r->gameObject()->layer();
            const Bounds b = p.mesh->bounds().transformed(p.local);
            // With a length of 32, a centre at x = 40 falls in stretch 1 and one at -5 in stretch
            // -1. A plain cast would put -5 into stretch 0, making that one twice as long.
            const int stretch = static_cast<int>(std::floor(b.center.x / length));
            // Materials are told apart by address, so two copies with equal settings end up in
            // separate chunks.
            auto key = std::make_tuple(p.layer, p.material.get(), stretch);
            auto it = chunkOf.find(key);
            if (it == chunkOf.end()) {
                // The size before the push is the index the new chunk will have.
                it = chunkOf.emplace(key, static_cast<int>(group->chunks.size())).first;
                group->chunks.push_back({p.layer, p.material, {}, true});
            }
            p.chunk = it->second;
            group->pieces.push_back(std::move(p));
        }
        // Starts inside out, so the first piece sets both ends.
        group->lo = glm::vec3(INFINITY);
        group->hi = glm::vec3(-INFINITY);
        for (const auto& p : group->pieces) {
            const Bounds b = p.mesh->bounds().transformed(p.local);
            group->lo = glm::min(group->lo, b.min());
            group->hi = glm::max(group->hi, b.max());
        }
        // Neighbours that were merged before may have sides this group closes.
        for (const auto& g : group->neighbours()) g->dirtyAll();
        StaticBatchGroup::live().push_back(group);
        std::map<int, GameObject*> hostOf;
        for (size_t c = 0; c < group->chunks.size(); ++c) {
            auto& chunk = group->chunks[c];
            // A reference into the map, so creating the host below also stores it for later chunks
            // on the same layer.
            GameObject*& host = hostOf[chunk.layer];
            if (!host) {
                host = new GameObject("Static batch");
                host->setLayer(chunk.layer);
                group->hosts.emplace_back(host);
            }
            auto* r = host->AddComponent<StaticBatchRenderer>();
            // This shared pointer keeps the group alive once the local one goes out of scope.
            r->group_ = group;
            r->chunk_ = static_cast<int>(c);
            chunk.renderer = r;
        }
        // Set before the first prepareFrame(), whose check may release a piece and clear the flag
        // again. In the reverse order such a piece would be marked as batched while no batch draws
        // it.
        for (auto& p : group->pieces) p.renderer->setDrawnByBatch(true);
        // Built now rather than at the first frame: the load pays, not play.
        for (auto& chunk : group->chunks) chunk.renderer->prepareFrame();
        result.pieces += static_cast<int>(group->pieces.size());
        result.batches += static_cast<int>(group->chunks.size());
        // Read after all chunks have been built, when the count covers the whole group.
        result.trianglesDropped += group->trianglesDropped;
    }
    return result;
}

}  // namespace eng
