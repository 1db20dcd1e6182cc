#pragma once
// Seeds a model's database once, when the model starts: the model asks for the
// entries and hands them back to Generate with its mapper.
#include <memory>
#include <vector>

#include "persistence/sqlites/orm/GenerateInfo.h"
#include "persistence/sqlites/orm/IOrm.h"

namespace Qv::Datas::Sqlites::Orm {

class Generator {
public:
    virtual ~Generator() = default;
    virtual std::vector<std::shared_ptr<GenerateInfo>> GetGenerateInfos() = 0;
    virtual void Generate(IOrm& sqliteHelper, const std::vector<std::shared_ptr<GenerateInfo>>& generateInfos) = 0;
};

}  // namespace Qv::Datas::Sqlites::Orm
