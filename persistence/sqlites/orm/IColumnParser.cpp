/*
 * Registers IColumnParser with the type registry, with an empty registration body.
 */
#include "persistence/sqlites/orm/IColumnParser.h"

namespace Qv::Datas::Sqlites::Orm {

ENG_REGISTER(IColumnParser) {}

}  // namespace Qv::Datas::Sqlites::Orm
