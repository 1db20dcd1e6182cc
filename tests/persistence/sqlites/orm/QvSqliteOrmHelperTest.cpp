#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"
#include "persistence/sqlites/orm/attributes/TableAttribute.h"
#include "tests/persistence/sqlites/TempDb.h"

namespace OrmSamples {

// A record with a number key (SQLite's AUTOINCREMENT in its table definition).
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

// A key marked "autoincreament": inserts leave it out.
struct Ticket {
    ENG_STRUCT(Ticket)
    int64_t id = 0;
    std::string text;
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
ENG_REGISTER(OrmSamples::Loose) {
    ENG_FIELD(n);
}
ENG_REGISTER(OrmSamples::Ticket) {
    ENG_FIELD(id).Annotate(ColumnAttribute({.Condition = "PRIMARY KEY autoincreament"}));
    ENG_FIELD(text);
}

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
    static Note MakeNote(int64_t id, std::string text, int priority) {
        Note n;
        n.id = id;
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

    Note a = MakeNote(1, "it's; a \"note\"", 1);
    Note b = MakeNote(2, "second", 2);
    ASSERT_TRUE(orm.Insert(a));
    ASSERT_TRUE(orm.Insert(b));

    b.text = "second, edited";
    b.priority = 9;
    ASSERT_TRUE(orm.Update(b));
    ASSERT_TRUE(orm.Delete(a));

    auto all = orm.SelectAll<Note>();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(all->at(0).id, 2);
    EXPECT_EQ(all->at(0).text, "second, edited");
    EXPECT_EQ(all->at(0).priority, 9);
    EXPECT_EQ(all->at(0).written, (eng::DateTime{2025, 1, 2, 3, 4, 5}));
    EXPECT_EQ(all->at(0).scratch, "");

    // A quote or ';' in a stored text round-trips.
    Note c = MakeNote(3, "'); DELETE FROM notes; --", 0);
    ASSERT_TRUE(orm.Insert(c));
    all = orm.SelectAll<Note>();
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ(all->at(1).text, "'); DELETE FROM notes; --");
    EXPECT_FALSE(log.contains("ErrorCode"));
}

TEST_F(QvSqliteOrmHelperTest, InsertOrUpdateKeepsOneRowPerKey) {
    Note n = MakeNote(0, "draft", 1);
    ASSERT_TRUE(orm.InsertOrUpdate(n));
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

TEST_F(QvSqliteOrmHelperTest, AnAutoIncreamentKeyIsLeftOutOfInsertsOnly) {
    // The table as a file may hold it; the key's own condition would not create one.
    ASSERT_TRUE(orm.SqlHelper().ExecuteQuery("CREATE TABLE Ticket (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT)"));
    Ticket t;
    t.id = 7;
    t.text = "first";
    ASSERT_TRUE(orm.Insert(t));
    EXPECT_EQ(t.id, 7);                  // the database chose the row's key; the record keeps its own
    ASSERT_TRUE(orm.InsertOrUpdate(t));  // the key column goes in as the record holds it
    t.text = "again";
    ASSERT_TRUE(orm.InsertOrUpdate(t));
    auto rows = orm.SelectAll<Ticket>();
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(0).id, 1);
    EXPECT_EQ(rows->at(0).text, "first");
    EXPECT_EQ(rows->at(1).id, 7);
    EXPECT_EQ(rows->at(1).text, "again");
}

TEST_F(QvSqliteOrmHelperTest, RejectedWritesReportFailure) {
    Setting s{"k", "v"};
    ASSERT_TRUE(orm.Insert(s));
    EXPECT_FALSE(orm.Insert(s));  // the key is taken

    // A rejected row of a batch is logged and the rows after it still go in.
    std::vector<Setting> batch{{"a", "1"}, {"k", "clash"}, {"b", "2"}};
    EXPECT_FALSE(orm.BulkInsert(batch));
    auto settings = orm.SelectAll<Setting>();
    ASSERT_EQ(settings->size(), 3u);
    EXPECT_EQ(settings->at(0).value, "v");
    EXPECT_EQ(settings->at(2).key, "b");
    std::vector<Note> notes{MakeNote(10, "x", 1), MakeNote(11, "y", 2)};
    ASSERT_TRUE(orm.BulkInsert(notes));
    EXPECT_EQ(orm.SelectAll<Note>()->size(), 2u);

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
    Note n = MakeNote(1, "by type", 4);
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
