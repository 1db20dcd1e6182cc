/*
 * Puts a cache of records, one list per type, in front of the mapper. Cached loads a type's table
 * on first use and afterwards returns the stored list. Row writes fetch that list first, then
 * write to the database, and touch the list only on success; clearing or dropping a table discards
 * the list instead. Init must run before the database is used, since Helper throws until both
 * mapper and cache exist.
 */
#include "persistence/sqlites/orm/SqliteOrmModel.h"

#include <algorithm>

#include "persistence/sqlites/orm/ClassParser.h"
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"

namespace Qv::Datas::Sqlites::Orm {

namespace {

[[noreturn]] void NotImplemented(const char* op) {
    throw std::logic_error(std::string("SqliteOrmModel::") + op + " for a run-time type is not implemented");
}

}  // namespace

void SqliteOrmModel::Init() {
    modelCache = std::make_unique<ModelCache>();
    sqliteHelper = std::make_unique<QvSqliteOrmHelper>(GetDbName());
    // The generator comes last because it works on the mapper just made. A model may return null
    // from NewGenerator to go without one.
    if (std::shared_ptr<Generator> generator = NewGenerator()) generator->Generate(*sqliteHelper, generator->GetGenerateInfos());
}

IOrm& SqliteOrmModel::Helper() {
    if (!sqliteHelper || !modelCache) throw std::logic_error("model used before Init: make it with SqliteOrmModel::New");
    return *sqliteHelper;
}

bool SqliteOrmModel::OpenConnection(const std::string& connectionString) { return Helper().OpenConnection(connectionString); }

void SqliteOrmModel::CloseConnection() {
    if (sqliteHelper) sqliteHelper->CloseConnection();
}

bool SqliteOrmModel::IsTableExistErased(const RecordType& type, const void* record) { return Helper().IsTableExistErased(type, record); }

bool SqliteOrmModel::CreateTableErased(const RecordType& type, const void* record) { return Helper().CreateTableErased(type, record); }

ModelCache::List* SqliteOrmModel::Cached(const RecordType& type) {
    // Called before the cache is touched, so that a model used before Init throws here instead of
    // dereferencing a null cache.
    IOrm& helper = Helper();
    if (ModelCache::List* list = modelCache->Get(type.id)) return list;
    auto read = helper.SelectAllErased(type);
    // Nothing is stored after a failed read. An empty table is stored, as an empty list, and so is
    // not read again.
    if (!read) return nullptr;
    modelCache->Set(type.id, std::move(*read));
    return modelCache->Get(type.id);
}

bool SqliteOrmModel::Equal(const RecordType& type, const void* a, const void* b) const {
    if (type.equals) return type.equals(a, b);
    eng::ObjectView va = type.view(a), vb = type.view(b);
    // Past this line both records have one type, so if the first has a key cell the second can be
    // dereferenced without a test.
    if (va.type != vb.type) return false;
    // Without an operator==, a cached record with key 7 equals another of its type with key 7,
    // whatever their other columns hold.
    if (auto ka = ClassParser::GetPrimaryKeyCell(va)) return *ka == *ClassParser::GetPrimaryKeyCell(vb);
    return ClassParser::GetColumnCells(va, true) == ClassParser::GetColumnCells(vb, true);
}

std::optional<IOrm::Records> SqliteOrmModel::SelectAllErased(const RecordType& type) {
    if (!type.copy) NotImplemented("SelectAll");
    Records out;
    if (ModelCache::List* list = Cached(type))
        for (const auto& r : *list) out.push_back(type.copy(r.get()));
    return out;
}

bool SqliteOrmModel::InsertErased(const RecordType& type, void* record) {
    ModelCache::List* list = Cached(type);  // read first, or the new row would be listed twice
    if (!Helper().InsertErased(type, record)) return false;
    // The cache keeps its own copy, so later changes to the caller's record do not reach it.
    if (list && type.copy) list->push_back(type.copy(record));
    return true;
}

bool SqliteOrmModel::BulkInsertErased(const RecordType& type, const std::vector<void*>& records) {
    if (!type.copy) NotImplemented("BulkInsert");
    ModelCache::List* list = Cached(type);
    // Only the rows that went in are listed.
    std::vector<bool> inserted;
    bool all = false;
    // Only this mapper reports row by row. For any other, the single result stands for all rows:
    // three records and a false give three false flags, and nothing is listed.
    if (auto* orm = dynamic_cast<QvSqliteOrmHelper*>(&Helper())) {
        all = orm->BulkInsertRows(type, records, &inserted);
    } else {
        all = Helper().BulkInsertErased(type, records);
        inserted.assign(records.size(), all);
    }
    // The second bound covers flags that were filled for fewer rows than were given; rows without
    // a flag are not listed.
    if (list)
        for (size_t i = 0; i < records.size() && i < inserted.size(); ++i)
            if (inserted[i]) list->push_back(type.copy(records[i]));
    return all;
}

bool SqliteOrmModel::DeleteErased(const RecordType& type, const void* record) {
    ModelCache::List* list = Cached(type);
    if (!Helper().DeleteErased(type, record)) return false;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& r) { return Equal(type, r.get(), record); });
        // With no match in the list, the delete still counts as done and the list stays as it is.
        if (it != list->end()) list->erase(it);
    }
    return true;
}

bool SqliteOrmModel::UpdateErased(const RecordType& type, const void* record) {
    ModelCache::List* list = Cached(type);
    if (!Helper().UpdateErased(type, record)) return false;
    if (list && type.copy)
        for (auto& r : *list)
            if (Equal(type, r.get(), record)) r = type.copy(record);
    return true;
}

bool SqliteOrmModel::InsertOrUpdateErased(const RecordType& type, void* record) {
    ModelCache::List* list = Cached(type);
    if (!Helper().InsertOrUpdateErased(type, record)) return false;
    if (list && type.copy) {
        bool found = false;
        for (auto& r : *list)
            if (Equal(type, r.get(), record)) {
                r = type.copy(record);
                found = true;
            }
        // No cached entry matched, so the row is taken as new and goes to the end of the list.
        if (!found) list->push_back(type.copy(record));
    }
    return true;
}

bool SqliteOrmModel::DeleteAllErased(const RecordType& type) {
    bool ok = Helper().DeleteAllErased(type);
    modelCache->Remove(type.id);  // read again next time, whatever the outcome
    return ok;
}

bool SqliteOrmModel::DropTableErased(const RecordType& type) {
    bool ok = Helper().DropTableErased(type);
    // The table may be created again with other rows, so the old list must not answer later reads.
    modelCache->Remove(type.id);
    return ok;
}

}  // namespace Qv::Datas::Sqlites::Orm
