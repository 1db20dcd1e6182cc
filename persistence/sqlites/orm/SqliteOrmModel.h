#pragma once
// A data model kept in one SQLite file, with the rows of each record type cached in
// memory after their first read. Reads after the first are served from the cache:
// SelectAll<T> hands out the cached list itself, so two reads give the same list,
// a record inserted later shows in a list obtained before, and a change made
// through the list changes the cache. A write goes to the database first and
// changes the cache only when the database accepted it (for a bulk insert, the
// rows that went in). A read that fails gives no list and is tried again next time.
//
// A concrete model names its file and its schema generator, and is made through
// New, which runs Init once the model is fully built:
//
//   class Scores : public SqliteOrmModel {
//   public:
//       std::string GetDbName() override { return "scores.db"; }
//       std::shared_ptr<Generator> NewGenerator() override { return std::make_shared<ScoresSchema>(); }
//   };
//   auto scores = SqliteOrmModel::New<Scores>();
//
// Records compare with their type's operator== when it has one, else by key, else
// by every column. Main thread only.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/sqlites/orm/Generator.h"
#include "persistence/sqlites/orm/IOrm.h"
#include "persistence/sqlites/orm/ModelCache.h"

namespace Qv::Datas::Sqlites::Orm {

class SqliteOrmModel : public IOrm {
public:
    template <typename M, typename... A>
    static std::unique_ptr<M> New(A&&... args) {
        static_assert(std::is_base_of_v<SqliteOrmModel, M>, "New makes models");
        std::unique_ptr<M> model(new M(std::forward<A>(args)...));
        static_cast<SqliteOrmModel*>(model.get())->Init();
        return model;
    }

    bool OpenConnection(const std::string& connectionString) override;
    void CloseConnection() override;

    // The cached list of T itself, read from the table when there is none; nullopt
    // when that read failed. Through IOrm the records come as copies.
    using IOrm::SelectAll;
    template <typename T>
    std::optional<ModelCache::ListOf<T>> SelectAll() {
        Cached(RecordType::Of<T>());
        std::shared_ptr<ModelCache::List> list = modelCache->GetShared(typeid(T));
        if (!list) return std::nullopt;
        return ModelCache::ListOf<T>(std::move(list));
    }

    // Copies of the records for which pred(record, position in the cached list) holds.
    template <typename T, typename Pred>
    std::vector<T> Where(Pred pred) {
        std::vector<T> out;
        auto all = SelectAll<T>();
        if (!all) return out;
        for (size_t i = 0; i < all->size(); ++i)
            if (pred(static_cast<const T&>((*all)[i]), i)) out.push_back((*all)[i]);
        return out;
    }

    bool IsTableExistErased(const RecordType& type, const void* record) override;
    bool CreateTableErased(const RecordType& type, const void* record) override;
    bool DropTableErased(const RecordType& type) override;
    bool InsertErased(const RecordType& type, void* record) override;
    // The run-time type form (no copies can be made of such records) is not implemented.
    bool BulkInsertErased(const RecordType& type, const std::vector<void*>& records) override;
    bool DeleteErased(const RecordType& type, const void* record) override;
    bool DeleteAllErased(const RecordType& type) override;
    bool UpdateErased(const RecordType& type, const void* record) override;
    bool InsertOrUpdateErased(const RecordType& type, void* record) override;
    // Copies of the cached records; the run-time type form is not implemented.
    std::optional<Records> SelectAllErased(const RecordType& type) override;

protected:
    SqliteOrmModel() = default;

    virtual std::string GetDbName() = 0;
    virtual std::shared_ptr<Generator> NewGenerator() = 0;
    // Makes the cache and the mapper on GetDbName() in the data folder, then runs the
    // generator. A model that overrides it calls this first.
    virtual void Init();

    std::unique_ptr<IOrm> sqliteHelper;
    std::unique_ptr<ModelCache> modelCache;

private:
    IOrm& Helper();
    // The cached list, read from the table when there is none; null when the read failed.
    ModelCache::List* Cached(const RecordType& type);
    bool Equal(const RecordType& type, const void* a, const void* b) const;
};

}  // namespace Qv::Datas::Sqlites::Orm
