#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"
#include "persistence/sqlites/orm/SqliteOrmModel.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"
#include "tests/persistence/sqlites/TempDb.h"

namespace ModelSamples {

struct Card {
    ENG_STRUCT(Card)
    int64_t id = 0;
    std::string name;
    int cost = 0;
};

// Derives from Card: its own table and its own cache entry.
struct Spell : Card {
    ENG_CLASS(Spell, ModelSamples::Card)
    std::string school;
};

// Compares by name alone, through its own ==.
struct Tag {
    ENG_STRUCT(Tag)
    std::string name;
    int uses = 0;
    bool operator==(const Tag& o) const { return name == o.name; }
};

}  // namespace ModelSamples

using namespace ModelSamples;
using Qv::Datas::Sqlites::Orm::Attributes::ColumnAttribute;

ENG_REGISTER(ModelSamples::Card) {
    ENG_FIELD(id).Annotate(ColumnAttribute({.IsPrimaryKey = true, .Condition = "PRIMARY KEY AUTOINCREMENT"}));
    ENG_FIELD(name).Annotate(ColumnAttribute({.Condition = "UNIQUE"}));
    ENG_FIELD(cost);
}
ENG_REGISTER(ModelSamples::Spell) { ENG_FIELD(school); }
ENG_REGISTER(ModelSamples::Tag) {
    ENG_FIELD(name).Annotate(ColumnAttribute({.IsPrimaryKey = true}));
    ENG_FIELD(uses);
}

namespace {

using namespace Qv::Datas::Sqlites::Orm;

struct CreateInfo : GenerateInfo {
    std::function<void(IOrm&)> create;
};

// Creates the tables it lists.
class Schema : public Generator {
public:
    std::vector<std::shared_ptr<GenerateInfo>> GetGenerateInfos() override {
        auto card = std::make_shared<CreateInfo>();
        card->create = [](IOrm& orm) { orm.CreateTable<Card>(); };
        auto tag = std::make_shared<CreateInfo>();
        tag->create = [](IOrm& orm) { orm.CreateTable<Tag>(); };
        return {card, tag};
    }
    void Generate(IOrm& orm, const std::vector<std::shared_ptr<GenerateInfo>>& infos) override {
        for (const auto& i : infos) static_cast<CreateInfo&>(*i).create(orm);
    }
};

class Deck : public SqliteOrmModel {
public:
    std::string GetDbName() override { return "deck.db"; }
    std::shared_ptr<Generator> NewGenerator() override { return std::make_shared<Schema>(); }
};

struct SqliteOrmModelTest : ::testing::Test {
    sqltest::TempDb file{"deck.db"};
    eng::LogCapture log;
    std::unique_ptr<Deck> deck = SqliteOrmModel::New<Deck>();

    static Card MakeCard(int64_t id, std::string name, int cost) {
        Card c;
        c.id = id;
        c.name = std::move(name);
        c.cost = cost;
        return c;
    }
    // What the file holds, through a mapper of its own.
    size_t RowsOnFile() {
        QvSqliteOrmHelper other(file.name);
        auto all = other.SelectAll<Card>();
        return all ? all->size() : 0;
    }
};

TEST_F(SqliteOrmModelTest, SelectAllHandsOutTheCachedListItself) {
    EXPECT_TRUE(deck->IsTableExist<Card>());  // the generator ran
    Card fire = MakeCard(1, "fire", 3);
    ASSERT_TRUE(deck->Insert(fire));
    auto first = deck->SelectAll<Card>();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    (*first)[0].cost = 99;  // the cached record itself
    EXPECT_EQ(deck->SelectAll<Card>()->at(0).cost, 99);
    Card ice = MakeCard(2, "ice", 2);
    ASSERT_TRUE(deck->Insert(ice));
    ASSERT_EQ(first->size(), 2u);  // a list obtained before the insert shows it
    EXPECT_EQ(first->at(1).name, "ice");

    // Later reads come from memory: a row written behind the model's back is not seen.
    QvSqliteOrmHelper other(file.name);
    Card stealth = MakeCard(3, "stealth", 1);
    ASSERT_TRUE(other.Insert(stealth));
    EXPECT_EQ(deck->SelectAll<Card>()->size(), 2u);
    auto cheap = deck->Where<Card>([](const Card& c, size_t) { return c.cost < 5; });
    ASSERT_EQ(cheap.size(), 1u);
    EXPECT_EQ(cheap[0].name, "ice");

    // DeleteAll drops the cached list; the next read asks the database again and
    // gives a new list, while the one handed out before keeps its records.
    ASSERT_TRUE(deck->DeleteAll<Card>());
    EXPECT_TRUE(deck->SelectAll<Card>()->empty());
    EXPECT_EQ(first->size(), 2u);
}

TEST_F(SqliteOrmModelTest, TheCacheChangesOnlyWithAcceptedWrites) {
    Card a = MakeCard(1, "a", 1), b = MakeCard(2, "b", 2);
    ASSERT_TRUE(deck->Insert(a));
    ASSERT_TRUE(deck->Insert(b));

    Card clash = MakeCard(3, "a", 7);  // the name is UNIQUE
    EXPECT_FALSE(deck->Insert(clash));
    // Of a batch, only the rows that went in are listed.
    std::vector<Card> batch{MakeCard(4, "b", 4), MakeCard(5, "c", 3)};
    EXPECT_FALSE(deck->BulkInsert(batch));
    Card renamed = b;
    renamed.name = "a";
    EXPECT_FALSE(deck->Update(renamed));
    EXPECT_TRUE(log.contains("UNIQUE constraint failed"));

    auto cards = deck->SelectAll<Card>();
    ASSERT_EQ(cards->size(), 3u);
    EXPECT_EQ(cards->at(0).name, "a");
    EXPECT_EQ(cards->at(0).cost, 1);
    EXPECT_EQ(cards->at(1).name, "b");
    EXPECT_EQ(cards->at(1).cost, 2);
    EXPECT_EQ(cards->at(2).name, "c");
    EXPECT_EQ(RowsOnFile(), 3u);

    // Accepted writes show at once, matched by key.
    b.cost = 20;
    ASSERT_TRUE(deck->Update(b));
    ASSERT_TRUE(deck->Delete(a));
    cards = deck->SelectAll<Card>();
    ASSERT_EQ(cards->size(), 2u);
    EXPECT_EQ(cards->at(0).cost, 20);
    EXPECT_EQ(RowsOnFile(), 2u);
}

TEST_F(SqliteOrmModelTest, AFailedReadGivesNoListAndIsTriedAgain) {
    ASSERT_TRUE(deck->DropTable<Card>());
    EXPECT_FALSE(deck->SelectAll<Card>());
    EXPECT_TRUE(log.contains("no such table: Card"));
    Card lost = MakeCard(1, "lost", 1);
    EXPECT_FALSE(deck->Insert(lost));

    ASSERT_TRUE(deck->CreateTable<Card>());
    Card found = MakeCard(1, "found", 1);
    ASSERT_TRUE(deck->Insert(found));
    auto cards = deck->SelectAll<Card>();
    ASSERT_EQ(cards->size(), 1u);  // read anew, the insert not listed twice
    EXPECT_EQ(cards->at(0).name, "found");
}

TEST_F(SqliteOrmModelTest, EqualityAndSeparateTypes) {
    Tag t{"red", 1};
    ASSERT_TRUE(deck->InsertOrUpdate(t));
    Tag again{"red", 5};
    ASSERT_TRUE(deck->InsertOrUpdate(again));
    auto tags = deck->SelectAll<Tag>();
    ASSERT_EQ(tags->size(), 1u);
    EXPECT_EQ(tags->at(0).uses, 5);

    ASSERT_TRUE(deck->CreateTable<Spell>());
    Spell s;
    s.name = "frost";
    s.school = "water";
    ASSERT_TRUE(deck->Insert(s));
    EXPECT_EQ(deck->SelectAll<Spell>()->size(), 1u);
    EXPECT_TRUE(deck->SelectAll<Card>()->empty());

    EXPECT_THROW(deck->SelectAll(Card::StaticType()), std::logic_error);
    std::vector<void*> none;
    EXPECT_THROW(deck->BulkInsert(none, Card::StaticType()), std::logic_error);
}

}  // namespace
