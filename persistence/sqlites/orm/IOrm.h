#pragma once
// The mapper's operations. Each exists for a record type given as a template
// argument and, where marked, for a type known at run time; the typed forms are
// thin wrappers over the virtual ones, which QvSqliteOrmHelper and SqliteOrmModel
// implement.
//
// Writes return false when the database refused them (the failure is logged);
// SelectAll gives nullopt when the table could not be read. An insert of a record
// whose key condition says "autoincreament" leaves the key column out; the record's
// key member keeps the value it had.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/sqlites/orm/RecordType.h"

namespace Qv::Datas::Sqlites::Orm {

class IOrm {
public:
    using Records = std::vector<std::shared_ptr<void>>;

    virtual ~IOrm() = default;

    // A full path; no folder is prefixed.
    virtual bool OpenConnection(const std::string& connectionString) = 0;
    virtual void CloseConnection() = 0;

    template <typename T>
    bool IsTableExist(const T& t) { return IsTableExistErased(RecordType::Of<T>(), &t); }
    template <typename T>
    bool IsTableExist() { return IsTableExistErased(RecordType::Of<T>(), nullptr); }
    bool IsTableExist(const eng::TypeInfo& type) { return IsTableExistErased(RecordType::OfInfo(type), nullptr); }

    template <typename T>
    bool CreateTable() { return CreateTableErased(RecordType::Of<T>(), nullptr); }
    template <typename T>
    bool CreateTable(const T& t) { return CreateTableErased(RecordType::Of<T>(), &t); }
    bool CreateTable(const eng::TypeInfo& type) { return CreateTableErased(RecordType::OfInfo(type), nullptr); }

    template <typename T>
    bool DropTable() { return DropTableErased(RecordType::Of<T>()); }

    template <typename T>
    bool Insert(T& t) { return InsertErased(RecordType::Of<T>(), &t); }
    // One transaction; a row the database rejects is logged and the next one follows.
    // True when every row went in.
    template <typename T>
    bool BulkInsert(std::vector<T>& list) {
        std::vector<void*> records;
        for (T& t : list) records.push_back(&t);
        return BulkInsertErased(RecordType::Of<T>(), records);
    }
    // records are addresses of instances of type.
    bool BulkInsert(const std::vector<void*>& records, const eng::TypeInfo& type) {
        return BulkInsertErased(RecordType::OfInfo(type), records);
    }

    // The rows whose key equals the record's.
    template <typename T>
    bool Delete(const T& t) { return DeleteErased(RecordType::Of<T>(), &t); }
    template <typename T>
    bool DeleteAll() { return DeleteAllErased(RecordType::Of<T>()); }
    // Every column, the key included, in the rows whose key equals the record's.
    template <typename T>
    bool Update(const T& t) { return UpdateErased(RecordType::Of<T>(), &t); }
    // The whole row, key column included, replacing one with the same key.
    template <typename T>
    bool InsertOrUpdate(T& t) { return InsertOrUpdateErased(RecordType::Of<T>(), &t); }

    // Every row as a new record, in the database's order.
    template <typename T>
    std::optional<std::vector<T>> SelectAll() {
        auto records = SelectAllErased(RecordType::Of<T>());
        if (!records) return std::nullopt;
        std::vector<T> out;
        out.reserve(records->size());
        for (const auto& r : *records) out.push_back(*static_cast<const T*>(r.get()));
        return out;
    }
    // Records made with the type's parameterless constructor, as shared pointers to
    // instances of type.
    std::optional<Records> SelectAll(const eng::TypeInfo& type) { return SelectAllErased(RecordType::OfInfo(type)); }

    // A null record: the type's own table.
    virtual bool IsTableExistErased(const RecordType& type, const void* record) = 0;
    virtual bool CreateTableErased(const RecordType& type, const void* record) = 0;
    virtual bool DropTableErased(const RecordType& type) = 0;
    virtual bool InsertErased(const RecordType& type, void* record) = 0;
    virtual bool BulkInsertErased(const RecordType& type, const std::vector<void*>& records) = 0;
    virtual bool DeleteErased(const RecordType& type, const void* record) = 0;
    virtual bool DeleteAllErased(const RecordType& type) = 0;
    virtual bool UpdateErased(const RecordType& type, const void* record) = 0;
    virtual bool InsertOrUpdateErased(const RecordType& type, void* record) = 0;
    virtual std::optional<Records> SelectAllErased(const RecordType& type) = 0;
};

}  // namespace Qv::Datas::Sqlites::Orm
