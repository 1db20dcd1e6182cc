/*
 * Implements rotation, interpolation and smoothing helpers on top of glm, taking angles in degrees
 * and converting to radians for the trigonometry. Euler and EulerAngles rely on the same Ry * Rx *
 * Rz order, so a change to one needs the matching change in the other. Vectors too short to give a
 * direction get a fallback result, such as the identity or zero. The scalar helpers build on each
 * other: Repeat carries PingPong and DeltaAngle, and DeltaAngle carries LerpAngle.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Math {
namespace {

float wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Values a hair below 360 read back as 0 so that round trips are stable.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

}  // namespace

Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3{1, 0, 0});
    Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3{0, 1, 0});
    Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // With R = Ry * Rx * Rz: m[2][1] (row 1, column 2 in glm's column-major) = -sin(x).
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes m[column][row].
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = Clamp(sx, -1.0f, 1.0f);
    float x, y, z;
    // Both atan2 pairs below carry a factor cos(x), which cancels as long as it is not close to
    // zero. The limit is reached at a pitch of about 89.7 degrees.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch at +-90; fold the roll into the yaw.
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        // With z taken as 0, the first column is (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-8f) return Quaternion{1, 0, 0, 0};
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-8f) return Quaternion{1, 0, 0, 0};
    Vector3 f = forward / len;
    // The order matters: +y cross +z gives +x, as Right() has it. Swapped, the result would be
    // upside down.
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up parallel to forward: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, f);
    }
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u has unit length, and any lean of up towards
    // forward is dropped.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalize(from), b = Normalize(to);
    if (glm::length(a) < 1e-8f || glm::length(b) < 1e-8f) return Quaternion{1, 0, 0, 0};
    float d = glm::dot(a, b);
    if (d > 0.999999f) return Quaternion{1, 0, 0, 0};
    // Opposite vectors have a zero cross product and so no axis. Any perpendicular one serves for
    // the half turn; the y axis steps in when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vector3{1, 0, 0}, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3{0, 1, 0}, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    Vector3 axis = glm::cross(a, b);
    // (1 + cos, sin * axis) points the same way as the half-angle quaternion, so normalizing
    // replaces the trigonometry. At 90 degrees, w is 1 / sqrt(2).
    return glm::normalize(Quaternion{1.0f + d, axis.x, axis.y, axis.z});
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence abs; min keeps rounding from taking acos out of its
    // range.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-6f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. A negative maxDegrees stays at from,
    // because Slerp clamps t.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    return std::acos(Clamp(glm::dot(from, to) / denom, -1, 1)) * kRad2Deg;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0, 1); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for falling ranges too: a = 10, b = 0, v = 2.5 gives 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. Clamp catches
    // rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    if (length <= 0) return 0;
    // For t = 5 and length 3, Repeat over 6 leaves 5, and 3 - |5 - 3| gives 1.
    t = Repeat(t, length * 2);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // The result lies in (-180, 180]: from 10 to 350 the raw 340 becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Critically damped spring, as in Game Programming Gems 4, 1.10.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x).
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; target is then moved to match the shortened
    // distance.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the real target lands on it and stops, so there is no overshoot.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0;
    }
    return out;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vector3 Normalize(const Vector3& v) {
    float len = glm::length(v);
    return len < 1e-8f ? Vector3{0} : v / len;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < 1e-15f) return v;
    // Dividing by the squared length lets normal have any length: (1, 2, 0) against (0, 2, 0)
    // gives (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / n2);
}

bool Approximately(float a, float b, float eps) { return std::abs(a - b) <= eps; }

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    // Scaling the columns equals multiplying by the scale on the right, so scale acts before
    // rotation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}

}  // namespace Math
}  // namespace eng
