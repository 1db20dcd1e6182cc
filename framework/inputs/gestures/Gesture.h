#pragma once
// Base of an input gesture.
namespace Qv::Inputs::Gestures {

class Gesture {
public:
    virtual ~Gesture() = 0;
};

inline Gesture::~Gesture() = default;

}  // namespace Qv::Inputs::Gestures
