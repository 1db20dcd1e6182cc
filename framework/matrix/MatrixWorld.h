#pragma once
// A plain singleton base: each class T derived from MatrixWorld<T> is its own
// singleton, reached through Instance().
#include "framework/Singleton.h"

namespace Qv::Matrix {

template <typename T>
class MatrixWorld : public Qv::Cs::Singleton<T> {
protected:
    MatrixWorld() = default;
};

}  // namespace Qv::Matrix
