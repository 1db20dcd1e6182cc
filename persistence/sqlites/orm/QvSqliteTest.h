#pragma once
// Demonstration component of the SQLite layer; its first frame does nothing.
#include "engine/Component.h"

namespace Qv::Datas::Sqlites::Orm {

class QvSqliteTest : public eng::Component {
    ENG_OBJECT(QvSqliteTest, eng::Component)
    void Start() override {}
};

}  // namespace Qv::Datas::Sqlites::Orm
