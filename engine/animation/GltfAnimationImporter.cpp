/*
 * Converts the animations of a parsed glTF model into clips. For each channel it reads key times
 * and values through a bounds-checking accessor reader, builds a typed track with the coordinates
 * mirrored, and attaches it to the path of the channel's node. Malformed data throws a DataError
 * that carries the source name, so a failed import returns no clips at all, not a partial list.
 */
#include "engine/animation/GltfAnimationImporter.h"

#include <tiny_gltf.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/render/GltfFile.h"

namespace eng {

namespace {

// glTF is right-handed; mirroring z gives the engine's left-handed space.
Vector3 Mirror(const Vector3& v) {
    return {v.x, v.y, -v.z};
}
// Mirroring z keeps the z part of a rotation and reverses the x and y parts: a turn about z stays
// within the mirrored plane, while turns about x or y change direction.
Quaternion Mirror(const Quaternion& q) {
    return {q.w, -q.x, -q.y, q.z};
}

// Reads accessors and reports errors under one source name. It keeps a reference to the model,
// which must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& m, std::string source) : m_(m), source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& what) const { throw DataError(source_ + ": " + what); }

    // Floats of an accessor: float data, or normalised integers (allowed for rotations).
    std::vector<float> Floats(int index, int components, const std::string& what) const {
        if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size())
            Fail(what + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
        int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        // Checked before any read, so callers can step through the flat result in fixed strides of
        // `components`.
        if (comps != components)
            Fail(what + ": expected " + std::to_string(components) + " components, found " + std::to_string(comps));
        GltfAccessorBytes bytes;
        // Locate returns the reason for a failure; an empty string means that `bytes` has been
        // filled in.
        if (auto why = GltfFile::Locate(m_, index, bytes); !why.empty()) Fail(what + ": " + why);
        std::vector<float> out;
        out.reserve(bytes.count * static_cast<size_t>(comps));
        for (size_t i = 0; i < bytes.count; ++i)
            for (int c = 0; c < comps; ++c) {
                const unsigned char* p = bytes.at(i, c);
                float v = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        // Copied rather than read through a cast pointer, because the bytes need
                        // not be aligned for a float.
                        std::memcpy(&v, p, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE:
                        // Signed integers have one more negative step than positive: -128 / 127 is
                        // about -1.008, so the result is held at -1. The 16-bit case does the
                        // same.
                        v = std::max(static_cast<float>(*reinterpret_cast<const int8_t*>(p)) / 127.0f, -1.0f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        v = static_cast<float>(*p) / 255.0f;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        int16_t s;
                        std::memcpy(&s, p, 2);
                        v = std::max(static_cast<float>(s) / 32767.0f, -1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, p, 2);
                        v = static_cast<float>(s) / 65535.0f;
                        break;
                    }
                    default:
                        Fail(what + ": unsupported component type " + std::to_string(a.componentType));
                }
                out.push_back(v);
            }
        return out;
    }

    const tinygltf::Model& m_;
    std::string source_;
};

// Builds a track from flat arrays; `make` turns `comps` floats into one T, and does any mirroring
// as well. `what` names the channel in error messages.
template <typename T, typename Make>
KeyTrack<T> BuildTrack(const std::vector<float>& times, const std::vector<float>& values, int comps,
                       Interpolation interp, Make make, const Reader& rd, const std::string& what) {
    size_t perKey = interp == Interpolation::Cubic ? 3 : 1;  // cubic: in-tangent, value, out-tangent
    // This exact match keeps the pointer steps below inside the array. Five cubic rotation keys,
    // for example, need 5 * 3 * 4 = 60 floats.
    if (values.size() != times.size() * perKey * static_cast<size_t>(comps))
        rd.Fail(what + ": " + std::to_string(times.size()) + " key times but " + std::to_string(values.size()) +
                " values");
    KeyTrack<T> t;
    t.interpolation = interp;
    for (size_t i = 0; i < times.size(); ++i) {
        // Equal neighbouring times are allowed, but a falling one would break the binary search in
        // KeyTrack::Evaluate, which relies on sorted keys.
        if (i > 0 && times[i] < times[i - 1]) rd.Fail(what + ": key times must not fall");
        const float* base = values.data() + i * perKey * static_cast<size_t>(comps);
        Keyframe<T> k;
        k.time = times[i];
        if (perKey == 3) {
            // Tangents go through the same `make` as the value, so they are mirrored with it and
            // the curve keeps its shape.
            k.inTangent = make(base);
            k.value = make(base + comps);
            k.outTangent = make(base + 2 * comps);
        } else {
            k.value = make(base);
        }
        t.keys.push_back(k);
    }
    return t;
}

}  // namespace

// Inverts the child lists into a parent index per node, then walks up from each node, putting each
// ancestor's name in front. A node 2 named "Hand" under an unnamed node 1 under "Root" becomes
// "Root/node1/Hand".
std::vector<std::string> GltfAnimationImporter::NodePaths(const tinygltf::Model& model) {
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int c : model.nodes[i].children)
            if (c >= 0 && static_cast<size_t>(c) < parent.size()) parent[static_cast<size_t>(c)] = static_cast<int>(i);
    auto nameOf = [&](size_t i) {
        return model.nodes[i].name.empty() ? "node" + std::to_string(i) : model.nodes[i].name;
    };
    std::vector<std::string> paths(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        std::string p = nameOf(i);
        size_t guard = 0;
        // The guard limits the climb to the number of nodes, so a file whose nodes form a cycle
        // cannot loop forever.
        for (int up = parent[i]; up >= 0 && guard++ < model.nodes.size(); up = parent[static_cast<size_t>(up)])
            p = nameOf(static_cast<size_t>(up)) + "/" + p;
        paths[i] = p;
    }
    return paths;
}

std::vector<std::shared_ptr<AnimationClip>> GltfAnimationImporter::Import(const tinygltf::Model& model,
                                                                          const std::string& source) {
    Reader rd(model, source);
    std::vector<std::string> paths = NodePaths(model);
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (size_t ai = 0; ai < model.animations.size(); ++ai) {
        const tinygltf::Animation& anim = model.animations[ai];
        auto clip = std::make_shared<AnimationClip>();
        std::string name = anim.name.empty() ? "animation" + std::to_string(ai) : anim.name;
        clip->setClipName(name);
        clip->setName(name);
        for (size_t ci = 0; ci < anim.channels.size(); ++ci) {
            const tinygltf::AnimationChannel& ch = anim.channels[ci];
            std::string what = "animation \"" + name + "\" channel " + std::to_string(ci);
            // Tested before the node and sampler checks, so a morph channel is skipped even if
            // those would fail.
            if (ch.target_path == "weights") {
                Log::warn("animation", source + ": " + what + ": morph weights are not animated");
                continue;
            }
            if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= model.nodes.size())
                rd.Fail(what + ": no target node");
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size())
                rd.Fail(what + ": no sampler");
            const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
            Interpolation interp = Interpolation::Linear;
            // An empty interpolation counts as linear; an unknown one is an error rather than a
            // silent fallback.
            if (s.interpolation == "STEP")
                interp = Interpolation::Step;
            else if (s.interpolation == "CUBICSPLINE")
                interp = Interpolation::Cubic;
            else if (s.interpolation != "LINEAR" && !s.interpolation.empty())
                rd.Fail(what + ": unknown interpolation \"" + s.interpolation + "\"");
            std::vector<float> times = rd.Floats(s.input, 1, what + " times");
            // An empty time list has to fail here, because BuildTrack would accept it together
            // with an empty value list.
            if (times.empty()) rd.Fail(what + ": no keys");
            AnimationCurve curve;
            curve.path = paths[static_cast<size_t>(ch.target_node)];
            if (ch.target_path == "translation" || ch.target_path == "scale") {
                bool position = ch.target_path == "translation";
                curve.property = position ? AnimatedProperty::Position : AnimatedProperty::Scale;
                curve.track = BuildTrack<Vector3>(
                    times, rd.Floats(s.output, 3, what + " values"), 3, interp,
                    [position](const float* f) {
                        Vector3 v{f[0], f[1], f[2]};
                        // Only positions are mirrored. Scale factors have no handedness, and
                        // negating z would turn the object inside out along that axis.
                        return position ? Mirror(v) : v;
                    },
                    rd, what);
            } else if (ch.target_path == "rotation") {
                curve.property = AnimatedProperty::Rotation;
                auto track = BuildTrack<Quaternion>(
                    times, rd.Floats(s.output, 4, what + " values"), 4, interp,
                    [](const float* f) {
                        // The file stores x, y, z, w, but the constructor takes w first, hence
                        // f[3] in front.
                        return Mirror(Quaternion{f[3], f[0], f[1], f[2]});
                    },
                    rd, what);
                // Values read from normalised integers are only roughly unit length, and slerp
                // expects unit rotations. Cubic keys are left as they are: their tangents belong
                // to the values as stored, so rescaling or flipping a value alone would bend the
                // curve. Evaluate normalises the interpolated result instead.
                if (interp != Interpolation::Cubic) {
                    for (auto& k : track.keys) k.value = detail::TrackNormalize(k.value);
                    AlignHemispheres(track);
                }
                curve.track = std::move(track);
            } else {
                rd.Fail(what + ": unknown target path \"" + ch.target_path + "\"");
            }
            clip->AddCurve(std::move(curve));
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

std::vector<std::shared_ptr<AnimationClip>> GltfAnimationImporter::ImportFile(const std::filesystem::path& file) {
    return Import(GltfFile::Read(file), file.string());
}

// The source is only a label for error messages here; no file of that name is opened for the JSON
// text.
std::vector<std::shared_ptr<AnimationClip>> GltfAnimationImporter::ImportText(const std::string& gltfJson,
                                                                              const std::string& source) {
    return Import(GltfFile::ReadText(gltfJson, source), source);
}

}  // namespace eng
