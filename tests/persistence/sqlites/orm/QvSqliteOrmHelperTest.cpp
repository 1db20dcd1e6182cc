#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"
#include "persistence/sqlites/orm/attributes/TableAttribute.h"
#include "tests/persistence/sqlites/TempDb.h"

namespace OrmSamples {

// A record with a database-assigned key.
struct Note {
    ENG_STRUCT(Note)
    int64_t id = 0;
    std::string text;
    eng::DateTime written;
    int priority = 0;
    std::string scratch;  // ignored
};

// A record keyed by a text of its own.
struct Setting {
    ENG_STRUCT(Setting)
    std::string key;
    std::string value;
};

// No key at all.
struct Loose {
    ENG_STRUCT(Loose)
    int n = 0;
};

}  // namespace OrmSamples

using namespace OrmSamples;
using Qv::Datas::Sqlites::Orm::Attributes::ColumnAttribute;
using Qv::Datas::Sqlites::Orm::Attributes::TableAttribute;

ENG_REGISTER(OrmSamples::Note) {
    ENG_ANNOTATE(TableAttribute("notes"));
    ENG_FIELD(id).Annotate(ColumnAttribute({.IsPrimaryKey = true, .Condition = "PRIMARY KEY AUTOINCREMENT"}));
    ENG_FIELD(text).Annotate(ColumnAttribute({.Name = "body", .Condition = "NOT NULL"}));
    ENG_FIELD(written);
    ENG_FIELD(priority);
    ENG_FIELD(scratch).Annotate(ColumnAttribute({.Ignore = true}));
}
ENG_REGISTER(OrmSamples::Setting) {
    ENG_FIELD(key).Annotate(ColumnAttribute({.IsPrimaryKey = true}));
    ENG_FIELD(value);
}
ENG_REGISTER(OrmSamples::Loose) { ENG_FIELD(n); }

namespace {

using Qv::Datas::Sqlites::Orm::QvSqliteOrmHelper;

struct QvSqliteOrmHelperTest : ::testing::Test {
    sqltest::TempDb file{"orm.db"};
    QvSqliteOrmHelper orm{file.name};
    eng::LogCapture log;
    void SetUp() override {
        ASSERT_FALSE(orm.IsTableExist<Note>());
        ASSERT_TRUE(orm.CreateTable<Note>());
        ASSERT_TRUE(orm.CreateTable<Setting>());
    }
    static Note MakeNote(std::string text, int priority) {
        Note n;
        n.text = std::move(text);
        n.written = {2025, 1, 2, 3, 4, 5};
        n.priority = priority;
        n.scratch = "not stored";
        return n;
    }
};

TEST_F(QvSqliteOrmHelperTest, ARecordIsStoredUpdatedDeletedAndReadBack) {
    EXPECT_TRUE(orm.IsTableExist<Note>());
    auto none = orm.SelectAll<Note>();
    ASSERT_TRUE(none);  // an empty table is an empty list
    EXPECT_TRUE(none->empty());

    Note a = MakeNote("it's; a \"note\"", 1);
    Note b = MakeNote("second", 2);
    ASSERT_TRUE(orm.Insert(a));
    ASSERT_TRUE(orm.Insert(b));
    EXPECT_GT(a.id, 0);  // the assigned key is written back
    EXPECT_EQ(b.id, a.id + 1);

    b.text = "second, edited";
    b.priority = 9;
    ASSERT_TRUE(orm.Update(b));
    ASSERT_TRUE(orm.Delete(a));

    auto all = orm.SelectAll<Note>();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(all->at(0).id, b.id);
    EXPECT_EQ(all->at(0).text, "second, edited");
    EXPECT_EQ(all->at(0).priority, 9);
    EXPECT_EQ(all->at(0).written, (eng::DateTime{2025, 1, 2, 3, 4, 5}));
    EXPECT_EQ(all->at(0).scratch, "");

    // A quote or ';' in a stored text round-trips.
    Note c = MakeNote("'); DELETE FROM notes; --", 0);
    ASSERT_TRUE(orm.Insert(c));
    all = orm.SelectAll<Note>();
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ(all->at(1).text, "'); DELETE FROM notes; --");
    EXPECT_FALSE(log.contains("ErrorCode"));
}

TEST_F(QvSqliteOrmHelperTest, InsertOrUpdateKeepsOneRowPerKey) {
    Note n = MakeNote("draft", 1);
    ASSERT_TRUE(orm.InsertOrUpdate(n));  // never stored: inserted, key assigned
    ASSERT_GT(n.id, 0);
    n.text = "final";
    ASSERT_TRUE(orm.InsertOrUpdate(n));
    auto notes = orm.SelectAll<Note>();
    ASSERT_EQ(notes->size(), 1u);
    EXPECT_EQ(notes->at(0).text, "final");

    Setting s{"volume", "3"};
    ASSERT_TRUE(orm.InsertOrUpdate(s));
    s.value = "7";
    ASSERT_TRUE(orm.InsertOrUpdate(s));
    auto settings = orm.SelectAll<Setting>();
    ASSERT_EQ(settings->size(), 1u);
    EXPECT_EQ(settings->at(0).value, "7");
}

TEST_F(QvSqliteOrmHelperTest, RejectedWritesReportFailure) {
    Setting s{"k", "v"};
    ASSERT_TRUE(orm.Insert(s));
    EXPECT_FALSE(orm.Insert(s));  // the key is taken

    std::vector<Setting> batch{{"a", "1"}, {"k", "clash"}, {"b", "2"}};
    EXPECT_FALSE(orm.BulkInsert(batch));
    EXPECT_EQ(orm.SelectAll<Setting>()->size(), 1u);  // all or nothing
    std::vector<Setting> good{{"a", "1"}, {"b", "2"}};
    EXPECT_TRUE(orm.BulkInsert(good));
    EXPECT_EQ(orm.SelectAll<Setting>()->size(), 3u);

    std::vector<Note> notes{MakeNote("x", 1), MakeNote("y", 2)};
    ASSERT_TRUE(orm.BulkInsert(notes));
    EXPECT_EQ(notes[1].id, notes[0].id + 1);

    // Without a key there is nothing to match on: refused, not a delete of every row.
    ASSERT_TRUE(orm.CreateTable<Loose>());
    Loose l;
    ASSERT_TRUE(orm.Insert(l));
    log.clear();
    EXPECT_FALSE(orm.Delete(l));
    EXPECT_FALSE(orm.Update(l));
    EXPECT_TRUE(log.contains("has no primary key"));
    EXPECT_EQ(orm.SelectAll<Loose>()->size(), 1u);

    ASSERT_TRUE(orm.DropTable<Setting>());
    EXPECT_FALSE(orm.Update(s));
    EXPECT_FALSE(orm.SelectAll<Setting>());  // the read failed: no list
    EXPECT_TRUE(orm.DeleteAll<Note>());
    EXPECT_TRUE(orm.SelectAll<Note>()->empty());
}

TEST_F(QvSqliteOrmHelperTest, RunTimeTypesAddressTheSameTable) {
    const eng::TypeInfo& type = Note::StaticType();
    EXPECT_TRUE(orm.IsTableExist(type));
    Note n = MakeNote("by type", 4);
    std::vector<void*> records{&n};
    ASSERT_TRUE(orm.BulkInsert(records, type));
    auto read = orm.SelectAll(type);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(static_cast<const Note*>(read->at(0).get())->text, "by type");

    QvSqliteOrmHelper unopened;
    EXPECT_FALSE(unopened.IsTableExist<Note>());
    EXPECT_FALSE(unopened.SelectAll<Note>());
    EXPECT_FALSE(unopened.Insert(n));
    ASSERT_TRUE(unopened.OpenConnection(file.path.string()));
    EXPECT_EQ(unopened.SelectAll<Note>()->size(), 1u);
    unopened.CloseConnection();
    EXPECT_FALSE(unopened.SelectAll<Note>());
}

}  // namespace
