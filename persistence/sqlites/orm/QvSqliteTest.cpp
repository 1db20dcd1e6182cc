/*
 * Registers the component with the engine, with an empty registration body.
 */
#include "persistence/sqlites/orm/QvSqliteTest.h"

namespace Qv::Datas::Sqlites::Orm {

ENG_REGISTER(QvSqliteTest) {}

}  // namespace Qv::Datas::Sqlites::Orm
