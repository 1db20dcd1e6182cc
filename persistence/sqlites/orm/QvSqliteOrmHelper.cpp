/*
 * Turns operations on type-erased records into calls on the SQL helper: ClassParser supplies the
 * table name, column names and cells, and the helper builds and runs the statement. An empty
 * optional from the helper becomes false, or nullopt for a read. Single-record operations go by
 * the record's run-time type, while bulk insert, drop, delete-all and select take the table from
 * the registered type. Reading makes a fresh record for each row and fills it member by member
 * through the column mappings.
 */
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"

#include "framework/Dev.h"
#include "persistence/sqlites/orm/ClassParser.h"
#include "persistence/sqlites/orm/ColumnInfoFactory.h"
#include "persistence/sqlites/orm/QvSqlValueHolder.h"

namespace Qv::Datas::Sqlites::Orm {

using QvSqlite::Cell;

namespace {

// Logs the missing key and returns false, so that Delete and Update can end with this call before
// any statement is run.
bool Refuse(const eng::TypeInfo& type, const char* op) {
    Dev::Log::E(std::string(op) + ": " + type.name + " has no primary key");
    return false;
}

}  // namespace

QvSqliteOrmHelper::QvSqliteOrmHelper(const std::string& dbName) : sqliteHelper(std::make_unique<QvSqlite::QvSqliteHelper>(dbName)) {}

QvSqliteOrmHelper::QvSqliteOrmHelper() : sqliteHelper(std::make_unique<QvSqlite::QvSqliteHelper>()) {}

bool QvSqliteOrmHelper::OpenConnection(const std::string& connectionString) { return sqliteHelper->OpenConnection(connectionString); }

void QvSqliteOrmHelper::CloseConnection() { sqliteHelper->CloseConnection(); }

bool QvSqliteOrmHelper::IsTableExistErased(const RecordType& type, const void* record) {
    return sqliteHelper->IsTableExist(ClassParser::GetTableName(type.TypeOf(record)));
}

// The true flag keeps the key column in. All three lists need the same flag, since names, types
// and conditions are matched by position.
bool QvSqliteOrmHelper::CreateTableErased(const RecordType& type, const void* record) {
    const eng::TypeInfo& t = type.TypeOf(record);
    return sqliteHelper
        ->CreateTable(ClassParser::GetTableName(t), ClassParser::GetColumnNames(t, true), ClassParser::GetColumnTypes(t, true),
                      ClassParser::GetColumnConditions(t, true))
        .has_value();
}

bool QvSqliteOrmHelper::DropTableErased(const RecordType& type) {
    return sqliteHelper->DropTable(ClassParser::GetTableName(*type.info)).has_value();
}

bool QvSqliteOrmHelper::InsertErased(const RecordType& type, void* record) {
    eng::ObjectView view = type.view(record);
    // An auto-increment key is left out of both the names and the cells. Giving the two calls
    // different flags would shift the cells against their columns.
    const bool autoKey = ClassParser::IsAutoIncreament(*view.type);
    // The record's key member keeps the value it had, also when the key was left out.
    return sqliteHelper
        ->Insert(ClassParser::GetTableName(*view.type), ClassParser::GetColumnNames(*view.type, !autoKey),
                 ClassParser::GetColumnCells(view, !autoKey))
        .has_value();
}

bool QvSqliteOrmHelper::BulkInsertErased(const RecordType& type, const std::vector<void*>& records) {
    return BulkInsertRows(type, records, nullptr);
}

bool QvSqliteOrmHelper::BulkInsertRows(const RecordType& type, const std::vector<void*>& records,
                                       std::vector<bool>* inserted) {
    const bool autoKey = ClassParser::IsAutoIncreament(*type.info);
    std::vector<std::vector<std::string>> colss;
    std::vector<std::vector<Cell>> valuess;
    // Entry i of colss and of valuess describes records[i]. Each record brings its own column list
    // because its run-time type may differ from the registered one.
    for (void* r : records) {
        eng::ObjectView view = type.view(r);
        colss.push_back(ClassParser::GetColumnNames(*view.type, !autoKey));
        valuess.push_back(ClassParser::GetColumnCells(view, !autoKey));
    }
    return sqliteHelper->BulkInsert(ClassParser::GetTableName(*type.info), colss, valuess, inserted);
}

bool QvSqliteOrmHelper::DeleteErased(const RecordType& type, const void* record) {
    eng::ObjectView view = type.view(record);
    auto key = ClassParser::GetPrimaryKey(*view.type);
    if (!key) return Refuse(*view.type, "Delete");
    // The key cell is dereferenced unchecked: the test above has already turned away types without
    // a key.
    return sqliteHelper->Delete(ClassParser::GetTableName(*view.type), {*key}, {*ClassParser::GetPrimaryKeyCell(view)}).has_value();
}

bool QvSqliteOrmHelper::DeleteAllErased(const RecordType& type) {
    return sqliteHelper->DeleteAll(ClassParser::GetTableName(*type.info)).has_value();
}

bool QvSqliteOrmHelper::UpdateErased(const RecordType& type, const void* record) {
    eng::ObjectView view = type.view(record);
    auto key = ClassParser::GetPrimaryKey(*view.type);
    if (!key) return Refuse(*view.type, "Update");
    // The row is found by the key the record holds now, so a key changed in memory since the read
    // addresses a different row.
    return sqliteHelper
        ->Update(ClassParser::GetTableName(*view.type), ClassParser::GetColumnNames(*view.type, true),
                 ClassParser::GetColumnCells(view, true), *key, *ClassParser::GetPrimaryKeyCell(view))
        .has_value();
}

bool QvSqliteOrmHelper::InsertOrUpdateErased(const RecordType& type, void* record) {
    // The whole row, key included, auto-increment or not.
    eng::ObjectView view = type.view(record);
    return sqliteHelper
        ->Replace(ClassParser::GetTableName(*view.type), ClassParser::GetColumnNames(*view.type, true),
                  ClassParser::GetColumnCells(view, true))
        .has_value();
}

std::optional<IOrm::Records> QvSqliteOrmHelper::SelectAllErased(const RecordType& type) {
    const eng::TypeInfo& t = *type.info;
    // Checked before the query, because each row read needs a new record to fill.
    if (!type.make) throw std::logic_error(t.name + " has no parameterless constructor");
    auto result = sqliteHelper->SelectAll(ClassParser::GetTableName(t));
    // A failed read gives nullopt, while an empty table goes on and gives an empty list.
    if (!result) return std::nullopt;
    // Fields first, then properties, so that a property's setter sees the fields filled.
    std::vector<std::shared_ptr<const ColumnInfo>> columns;
    // The mappings are worked out once here and reused for each row. Ignored members and delegate
    // fields get none, so they keep the value that make gave them.
    for (const eng::FieldInfo* f : ClassParser::Members(t)) {
        const Attributes::ColumnAttribute* a = ClassParser::GetColumnAttribute(*f);
        if (a && a->Ignore) continue;
        if (ClassParser::IsDelegateField(*f)) continue;
        columns.push_back(ColumnInfoFactory::newColumnInfo(*f));
    }
    Records out;
    out.reserve(result->Rows.size());
    for (const QvSqlite::Row& row : result->Rows) {
        std::shared_ptr<void> record = type.make();
        eng::ObjectView view{record.get(), &t};
        // The holder only refers to this row and to the result's columns, so it is made anew for
        // each row and must not leave the loop.
        QvSqlValueHolder holder(result->Columns, row);
        // An exception from a mapping ends the whole read; the records built so far are dropped
        // with it.
        for (const auto& c : columns) c->SetValue(view, holder);
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace Qv::Datas::Sqlites::Orm
