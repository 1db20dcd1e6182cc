/*
 * Checks how ClassParser turns registered records into table names, column names, types,
 * conditions and keys. The sample structs declare members, and the ENG_REGISTER blocks below them
 * list which members are mapped and with what annotations; the tests then ask ClassParser about a
 * type or an object of it. Columns follow the order of registration, so reordering a block changes
 * the expected lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistence/sqlites/orm/ClassParser.h"
#include "persistence/sqlites/orm/ColumnInfoFactory.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"
#include "persistence/sqlites/orm/attributes/TableAttribute.h"

namespace ParserSamples {

// No annotations at all.
struct Plain {
    ENG_STRUCT(Plain)
    int a = 0;
    std::string b;
    std::function<void()> callback;  // a delegate field: no column
    int Count() const { return count_; }
    void SetCount(int c) { count_ = c; }

private:
    float hidden = 0;  // non-public fields are columns too
    // Not registered itself, so it gives no column; its value is reached through the Count
    // property.
    int count_ = 0;
};

// Holds the mixed cases: an ignored key, a key given by its condition, a plain condition, an
// annotated callback and a second key.
struct Annotated {
    ENG_STRUCT(Annotated)
    int64_t ignoredKey = 0;
    std::string code;
    std::string label;
    std::function<void()> annotatedCallback;
    int later = 0;
};

struct NoName {
    ENG_STRUCT(NoName)
    int v = 0;
};

// The key comes last here and stays last in the column list.
struct AutoKey {
    ENG_STRUCT(AutoKey)
    std::string text;
    int64_t id = 0;
};

struct Misspelt {
    ENG_STRUCT(Misspelt)
    int64_t id = 0;
};

}  // namespace ParserSamples

using namespace ParserSamples;
using Qv::Datas::Sqlites::Orm::Attributes::ColumnAttribute;
using Qv::Datas::Sqlites::Orm::Attributes::TableAttribute;

ENG_REGISTER(ParserSamples::Plain) {
    ENG_FIELD(a);
    ENG_FIELD(b);
    ENG_FIELD(callback);
    ENG_FIELD(hidden).Private();
    ENG_PROPERTY(Count, Count, SetCount);
}
ENG_REGISTER(ParserSamples::Annotated) {
    ENG_ANNOTATE(TableAttribute("annotated_rows"));
    ENG_FIELD(ignoredKey).Annotate(ColumnAttribute({.IsPrimaryKey = true, .Ignore = true}));
    // Not flagged as a key: the words Primary Key in the condition are what make it one, whatever
    // their case.
    ENG_FIELD(code).Annotate(ColumnAttribute({.Name = "Code", .Condition = "Primary Key NOT NULL"}));
    ENG_FIELD(label).Annotate(ColumnAttribute({.Condition = "DEFAULT 'none'"}));
    // An annotation without any setting is enough to make a callback a column; the bare one in
    // Plain is left out.
    ENG_FIELD(annotatedCallback).Annotate(ColumnAttribute());
    // With the flag and no condition, the column gets PRIMARY KEY as its condition.
    ENG_FIELD(later).Annotate(ColumnAttribute({.IsPrimaryKey = true}));
}
ENG_REGISTER(ParserSamples::NoName) {
    // An empty table name falls back to the name of the type.
    ENG_ANNOTATE(TableAttribute(""));
    ENG_FIELD(v);
}
ENG_REGISTER(ParserSamples::AutoKey) {
    ENG_FIELD(text);
    ENG_FIELD(id).Annotate(ColumnAttribute({.IsPrimaryKey = true, .Condition = "PRIMARY KEY autoincrement"}));
}
ENG_REGISTER(ParserSamples::Misspelt) { ENG_FIELD(id).Annotate(ColumnAttribute({.Condition = "PRIMARY KEY AUTOINCREAMENT"})); }

namespace {

using Qv::Datas::Sqlites::Orm::ClassParser;
using Qv::Datas::Sqlites::Orm::ColumnInfoFactory;
using Names = std::vector<std::string>;

TEST(ClassParserTest, ARecordWithoutAnnotationsMapsEveryMember) {
    EXPECT_EQ(ClassParser::GetTableName<Plain>(), "Plain");
    EXPECT_EQ(ClassParser::GetColumnNames<Plain>(), (Names{"a", "b", "hidden", "Count"}));
    EXPECT_EQ(ClassParser::GetColumnTypes<Plain>(), (Names{"INTEGER", "TEXT", "FLOAT", "INTEGER"}));
    EXPECT_EQ(ClassParser::GetColumnConditions<Plain>(), (Names{"", "", "", ""}));
    // Having no key is a normal state: the key, its condition and its value come back empty
    // instead of raising an error.
    EXPECT_FALSE(ClassParser::GetPrimaryKey<Plain>());
    EXPECT_FALSE(ClassParser::GetPrimaryKeyCondition<Plain>());
    EXPECT_FALSE(ClassParser::IsAutoIncreament<Plain>());
    Plain p;
    EXPECT_FALSE(ClassParser::GetPrimaryKeyValue(p));
    EXPECT_EQ(ClassParser::GetTableName(p), "Plain");
}

TEST(ClassParserTest, AnnotationsNameTheTableColumnsAndKey) {
    EXPECT_EQ(ClassParser::GetTableName<Annotated>(), "annotated_rows");
    EXPECT_EQ(ClassParser::GetTableName<NoName>(), "NoName");
    // The ignored member is nowhere, though marked as key; the annotated callback is
    // a column; of two key members the first is the key.
    EXPECT_EQ(ClassParser::GetColumnNames<Annotated>(), (Names{"Code", "label", "annotatedCallback", "later"}));
    EXPECT_EQ(ClassParser::GetColumnConditions<Annotated>(), (Names{"Primary Key NOT NULL", "DEFAULT 'none'", "", "PRIMARY KEY"}));
    EXPECT_EQ(ClassParser::GetPrimaryKey<Annotated>(), "Code");
    EXPECT_EQ(ClassParser::GetPrimaryKeyCondition<Annotated>(), "Primary Key NOT NULL");
    // Without the key every key member goes; the rest keep their order.
    Annotated a;
    a.code = "it's";
    a.label = "x";
    // Passing false leaves out the key columns, here both Code and later.
    EXPECT_EQ(ClassParser::GetColumnNames(a, false), (Names{"label", "annotatedCallback"}));
    EXPECT_EQ(ClassParser::GetColumnValues(a, false).at(0), "'x'");
    // Values come back as SQL literals, so text is put in quotes and a quote inside it is doubled.
    EXPECT_EQ(ClassParser::GetPrimaryKeyValue(a), "'it''s'");
}

TEST(ClassParserTest, OnlyTheWordAutoincreamentMakesAKeyAutoIncrement) {
    // The mapper's own spelling, in any case, counts; SQLite's keyword does not.
    EXPECT_TRUE(ClassParser::IsAutoIncreament<Misspelt>());
    EXPECT_EQ(ClassParser::GetPrimaryKey<Misspelt>(), "id");
    EXPECT_FALSE(ClassParser::IsAutoIncreament<AutoKey>());
    EXPECT_EQ(ClassParser::GetColumnNames<AutoKey>(), (Names{"text", "id"}));
    EXPECT_EQ(ClassParser::GetColumnConditions<AutoKey>(), (Names{"", "PRIMARY KEY autoincrement"}));
    struct Case {
        const char* condition;
        bool autoIncreament;
    };
    const Case cases[] = {
        {"PRIMARY KEY AUTOINCREAMENT", true},
        {"primary key AutoIncreament", true},
        {"INTEGER PRIMARY KEY AUTOINCREMENT", false},
        {"autoincrement", false},
        {"", false},
    };
    // This overload judges the condition text alone, without a type; case is ignored and empty
    // text is no match.
    for (const Case& c : cases)
        EXPECT_EQ(ClassParser::IsAutoIncreament(std::string(c.condition)), c.autoIncreament) << c.condition;
    EXPECT_TRUE(ClassParser::IsPrimaryKey("integer PRIMARY key"));
    EXPECT_FALSE(ClassParser::IsPrimaryKey(""));
}

TEST(ClassParserTest, FieldMappingsAreKeptPropertyMappingsAreNot) {
    const eng::TypeInfo& t = Plain::StaticType();
    const eng::FieldInfo* field = t.FindField("a");
    const eng::FieldInfo* property = t.FindField("Count");
    ASSERT_TRUE(field && property);
    // Two calls for one field give the same mapping and two for a property give different ones, so
    // code must not rely on a property's mapping keeping its identity.
    EXPECT_EQ(ColumnInfoFactory::newColumnInfo(*field), ColumnInfoFactory::newColumnInfo(*field));
    EXPECT_NE(ColumnInfoFactory::newColumnInfo(*property), ColumnInfoFactory::newColumnInfo(*property));
    // b carries no annotation, which is reported as null.
    EXPECT_EQ(ClassParser::GetColumnAttribute(*t.FindField("b")), nullptr);
}

}  // namespace
