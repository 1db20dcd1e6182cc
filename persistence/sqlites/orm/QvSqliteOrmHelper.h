#pragma once
// The mapper on one database file: records of registered types (see ClassParser)
// stored in, updated in, deleted from and read back from their own tables.
//
//   QvSqliteOrmHelper orm("scores.db");          // in the data folder
//   if (!orm.IsTableExist<Score>()) orm.CreateTable<Score>();
//   Score s; s.player = "O'Brien";
//   orm.Insert(s);
//   auto all = orm.SelectAll<Score>();           // nullopt when the read failed
#include <memory>
#include <string>

#include "persistence/sqlites/orm/IOrm.h"
#include "persistence/sqlites/qvsqlite/QvSqliteHelper.h"

namespace Qv::Datas::Sqlites::Orm {

class QvSqliteOrmHelper : public IOrm {
public:
    // Opens dbName in the data folder.
    explicit QvSqliteOrmHelper(const std::string& dbName);
    // No database: statements are skipped and reads give nothing until OpenConnection.
    QvSqliteOrmHelper();

    bool OpenConnection(const std::string& connectionString) override;
    void CloseConnection() override;
    QvSqlite::QvSqliteHelper& SqlHelper() { return *sqliteHelper; }

    bool IsTableExistErased(const RecordType& type, const void* record) override;
    bool CreateTableErased(const RecordType& type, const void* record) override;
    bool DropTableErased(const RecordType& type) override;
    bool InsertErased(const RecordType& type, void* record) override;
    bool BulkInsertErased(const RecordType& type, const std::vector<void*>& records) override;
    bool DeleteErased(const RecordType& type, const void* record) override;
    bool DeleteAllErased(const RecordType& type) override;
    bool UpdateErased(const RecordType& type, const void* record) override;
    bool InsertOrUpdateErased(const RecordType& type, void* record) override;
    std::optional<Records> SelectAllErased(const RecordType& type) override;

    // BulkInsert that tells row by row which went in (see QvSqliteHelper::BulkInsert).
    bool BulkInsertRows(const RecordType& type, const std::vector<void*>& records, std::vector<bool>* inserted);

private:
    std::unique_ptr<QvSqlite::QvSqliteHelper> sqliteHelper;
};

}  // namespace Qv::Datas::Sqlites::Orm
