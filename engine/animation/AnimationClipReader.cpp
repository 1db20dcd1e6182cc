/*
 * Turns clip JSON into an AnimationClip and rejects what falls outside the format. ReadFile()
 * loads and parses the text, Read() checks the top level and hands each curve to ReadCurve(),
 * which picks a track type and fills it from ReadKeys(). One LoadContext is passed down through
 * the helpers so that a failure can name the file and the curve. Code after a c.Fail() counts on
 * that call not returning.
 */
#include "engine/animation/AnimationClipReader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/DataJson.h"

namespace eng {

namespace {

// Refusing unlisted keys means a misspelt optional key stops the load instead of silently leaving
// the default in place.
void CheckKeys(const Json& obj, const std::set<std::string>& allowed, LoadContext& c) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!allowed.count(it.key())) c.Fail(it.key(), it.value(), "unknown key");
}

// The result refers into the document, so obj must outlive it. The key must be present; callers
// check optional ones with contains() first.
const std::string& Text(const Json& obj, const char* key, LoadContext& c) {
    const Json& v = obj.at(key);
    if (!v.is_string()) c.Fail(key, v, "expected a text");
    return v.get_ref<const std::string&>();
}

float Number(const Json& v, const std::string& key, LoadContext& c) {
    if (!v.is_number()) c.Fail(key, v, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) c.Fail(key, v, "not a finite number");
    return static_cast<float>(d);
}

struct RawKey {
    float time;
    std::vector<float> values;
};

// Each key is [time, v1, ...] with `width` values (either of two widths when `alt` > 0).
std::vector<RawKey> ReadKeys(const Json& keys, size_t width, size_t alt, LoadContext& c) {
    if (!keys.is_array() || keys.empty()) c.Fail("keys", keys, "expected a non-empty array of keys");
    std::vector<RawKey> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        std::string name = "keys[" + std::to_string(i) + "]";
        // With width 3 and alt 4 a key has 4 or 5 entries, time included; with alt 0 only width +
        // 1 passes.
        if (!k.is_array() || (k.size() != width + 1 && (alt == 0 || k.size() != alt + 1))) {
            std::string want = std::to_string(width + 1) + (alt ? " or " + std::to_string(alt + 1) : "");
            c.Fail(name, k, "expected [time, values...] of " + want + " numbers");
        }
        RawKey r{Number(k[0], name, c), {}};
        if (r.time < 0) c.Fail(name, k, "key time below 0");
        // Equal times fail too, so neighbouring keys always span some time: after a key at 0.5 the
        // next must lie above 0.5.
        if (!out.empty() && r.time <= out.back().time) c.Fail(name, k, "key times must rise");
        for (size_t j = 1; j < k.size(); ++j) r.values.push_back(Number(k[j], name, c));
        out.push_back(std::move(r));
    }
    return out;
}

Interpolation ParseInterpolation(const Json& curve, LoadContext& c) {
    if (!curve.contains("interpolation")) return Interpolation::Linear;
    const std::string& s = Text(curve, "interpolation", c);
    if (s == "linear") return Interpolation::Linear;
    if (s == "smooth") return Interpolation::Smooth;
    if (s == "step") return Interpolation::Step;
    c.Fail("interpolation", curve["interpolation"], "expected linear, smooth or step");
}

template <typename T>
void Finish(KeyTrack<T>& track) {
    // Needs the complete key list, so ReadCurve() calls it after the last key is in.
    if (track.interpolation == Interpolation::Smooth) track.ComputeSmoothTangents();
}

AnimationCurve ReadCurve(const Json& j, LoadContext& c) {
    if (!j.is_object()) c.Fail("curve", j, "expected an object");
    CheckKeys(j, {"path", "property", "component", "interpolation", "keys"}, c);
    for (const char* required : {"property", "keys"})
        if (!j.contains(required)) c.Fail(required, Json(nullptr), "missing");
    AnimationCurve curve;
    if (j.contains("path")) curve.path = Text(j, "path", c);
    const std::string& property = Text(j, "property", c);
    Interpolation interp = ParseInterpolation(j, c);
    const Json& keys = j["keys"];

    // Tested before the property names, because with a component the property is a field name:
    // "scale" then means a float field called scale, not the transform's scale.
    if (j.contains("component")) {
        curve.component = Text(j, "component", c);
        if (curve.component.empty()) c.Fail("component", j["component"], "empty type name");
        if (property.empty()) c.Fail("property", j["property"], "empty field name");
        curve.property = AnimatedProperty::Float;
        curve.field = property;
        FloatTrack t;
        t.interpolation = interp;
        for (auto& k : ReadKeys(keys, 1, 0, c)) t.keys.push_back({k.time, k.values[0]});
        Finish(t);
        curve.track = std::move(t);
        return curve;
    }
    if (property == "rotation") {
        curve.property = AnimatedProperty::Rotation;
        RotationTrack t;
        t.interpolation = interp;
        for (auto& k : ReadKeys(keys, 3, 4, c)) {
            // Three values are Euler degrees, four a quaternion. The file puts w last but the
            // constructor takes it first, so values[3] leads. Normalizing admits non-unit input:
            // 0, 0, 0, 2 becomes 0, 0, 0, 1.
            Quaternion q = k.values.size() == 3
                               ? Math::Euler(k.values[0], k.values[1], k.values[2])
                               : glm::normalize(Quaternion{k.values[3], k.values[0], k.values[1], k.values[2]});
            t.keys.push_back({k.time, q});
        }
        // q and -q are the same rotation, but neighbours of opposite sign would interpolate the
        // long way round. This precedes Finish() so that tangents come from the aligned keys.
        AlignHemispheres(t);
        Finish(t);
        curve.track = std::move(t);
        return curve;
    }
    // euler keeps its angles as plain numbers, so y from 0 to 360 makes a full turn; under
    // rotation both keys would be the same orientation and nothing would turn.
    if (property == "position" || property == "scale" || property == "euler") {
        curve.property = property == "position" ? AnimatedProperty::Position
                         : property == "scale"  ? AnimatedProperty::Scale
                                                : AnimatedProperty::EulerAngles;
        Vector3Track t;
        t.interpolation = interp;
        for (auto& k : ReadKeys(keys, 3, 0, c)) t.keys.push_back({k.time, {k.values[0], k.values[1], k.values[2]}});
        Finish(t);
        curve.track = std::move(t);
        return curve;
    }
    c.Fail("property", j["property"],
           "expected position, rotation, euler or scale (or a field name with \"component\")");
}

}  // namespace

// ok tells an unknown word from "default", since both return WrapMode::Default. Matching is
// case-sensitive.
WrapMode AnimationClipReader::ParseWrapMode(const std::string& s, bool& ok) {
    ok = true;
    if (s == "default") return WrapMode::Default;
    if (s == "once") return WrapMode::Once;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingpong") return WrapMode::PingPong;
    if (s == "clampforever") return WrapMode::ClampForever;
    ok = false;
    return WrapMode::Default;
}

std::shared_ptr<AnimationClip> AnimationClipReader::Read(const Json& root, const std::string& file) {
    LoadContext c;
    c.file = file;
    if (!root.is_object()) c.Fail("clip", root, "a clip file is one JSON object");
    CheckKeys(root, {"name", "wrapMode", "length", "curves"}, c);
    auto clip = std::make_shared<AnimationClip>();
    if (root.contains("name")) clip->setClipName(Text(root, "name", c));
    if (root.contains("wrapMode")) {
        bool ok = false;
        clip->wrapMode = ParseWrapMode(Text(root, "wrapMode", c), ok);
        if (!ok) c.Fail("wrapMode", root["wrapMode"], "expected once, loop, pingpong, clampforever or default");
    }
    if (!root.contains("curves")) c.Fail("curves", Json(nullptr), "missing");
    const Json& curves = root["curves"];
    if (!curves.is_array()) c.Fail("curves", curves, "expected an array");
    for (size_t i = 0; i < curves.size(); ++i) {
        // Failures inside a curve are reported under its index, such as curves[2]. The label is
        // cleared after the loop so that a bad length is not blamed on the last curve.
        c.where = "curves[" + std::to_string(i) + "]";
        clip->AddCurve(ReadCurve(curves[i], c));
    }
    c.where.clear();
    // Handled after the curves so that the file's value replaces the length AddCurve() grew: keys
    // ending at 0.5 with a length of 2 give 2. lengthSet_ then stops later curves from growing it.
    if (root.contains("length")) {
        float length = Number(root["length"], "length", c);
        if (length < 0) c.Fail("length", root["length"], "below 0");
        clip->setLength(length);
        clip->lengthSet_ = true;
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClipReader::ReadFile(const std::filesystem::path& file) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be read");
    std::stringstream s;
    s << in.rdbuf();
    return Read(DataJson::Parse(s.str(), file.string()), file.string());
}

}  // namespace eng
