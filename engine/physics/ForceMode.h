#pragma once
// How AddForce's vector is read.
namespace eng {

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

}  // namespace eng
