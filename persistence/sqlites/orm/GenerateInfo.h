#pragma once
// One entry of a model's schema generator: what a concrete generator defines (a
// table to create, rows to seed).
namespace Qv::Datas::Sqlites::Orm {

class GenerateInfo {
public:
    virtual ~GenerateInfo() = default;
};

}  // namespace Qv::Datas::Sqlites::Orm
