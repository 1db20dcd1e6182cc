/*
 * Owns one coroutine frame: moving hands the handle on, destruction frees the frame, and MoveNext
 * resumes the body and rethrows what the body threw.
 */
#include "engine/Routine.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::MoveNext() {
    if (!h_ || h_.done()) return false;
    h_.resume();
    if (h_.promise().error) {
        auto e = h_.promise().error;
        h_.promise().error = nullptr;
        std::rethrow_exception(e);
    }
    return !h_.done();
}

}  // namespace eng
