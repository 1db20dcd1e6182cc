/*
 * Round-trips marked types through JsonParser, whose output here is a binary payload and not JSON,
 * then feeds it payloads it must refuse. A payload is a four-byte header, the type's name and then
 * the value's bytes. The refusal tests build on that layout: they swap the name, damage a length
 * or cut the bytes short, and expect a SerializationError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>

#include "persistence/json/BinarySerializer.h"
#include "persistence/json/JsonParser.h"
#include "persistence/tables/TimeStampInfo.h"

namespace {

// Not marked itself: it travels as a member of Sample, and only the outermost type needs the mark.
struct Inner {
    int32_t depth = 0;
    std::vector<std::string> tags;
    bool operator==(const Inner&) const = default;
    template <typename A>
    void serialize(A& ar) {
        ar(depth, tags);
    }
};

struct Sample {
    std::string text;
    int32_t count = 0;
    double ratio = 0;
    eng::DateTime when;
    std::map<std::string, int64_t> totals;
    Inner inner;
    bool operator==(const Sample&) const = default;
    template <typename A>
    void serialize(A& ar) {
        // The binary archive stores no field names, so this order is the layout. Reading and
        // writing share the function and can't drift apart.
        ar(text, count, ratio, when, totals, inner);
    }
};

// Counts its constructions, to show that a refused payload builds nothing.
struct Counted {
    static inline int made = 0;
    int32_t value = 0;
    Counted() { ++made; }
    // Declaring a copy constructor suppresses the implicit move, so moves end up here and are
    // counted too.
    Counted(const Counted& o) : value(o.value) { ++made; }
    template <typename A>
    void serialize(A& ar) {
        ar(value);
    }
};

// cereal could serialise this type, so a refusal can only come from the missing mark.
struct NotMarked {
    int32_t value = 0;
    template <typename A>
    void serialize(A& ar) {
        ar(value);
    }
};

}  // namespace

QV_SERIALIZABLE(Sample)
QV_SERIALIZABLE(Counted)

namespace {

using Qv::Datas::Json::BinarySerializer;
using Qv::Datas::Json::JsonParser;
using Qv::Datas::Json::SerializationError;
using ::testing::HasSubstr;

// The values are chosen to show losses: 1 << 40 doesn't fit 32 bits, 0.1 has no exact binary form,
// the date is a leap day, and one tag is empty.
Sample MakeSample() {
    // Bytes above 127 in the text: they must come back unchanged.
    return Sample{.text = "Grüße \xff\x80 end",
                  .count = -42,
                  .ratio = 0.1,
                  .when = {2024, 2, 29, 23, 59, 58},
                  .totals = {{"coins", 1LL << 40}, {"gems", -3}},
                  .inner = {.depth = 3, .tags = {"a", "", "c"}}};
}

// A payload in the serialiser's own layout that names any type.
std::string PayloadNaming(const std::string& typeName, const std::string& after = "") {
    std::ostringstream out(std::ios::binary);
    out.write("QvB\x01", 4);
    {
        // The inner scope ends the archive before the buffer is read. cereal writes the name as a
        // length followed by its characters.
        cereal::BinaryOutputArchive ar(out);
        ar(typeName);
    }
    return out.str() + after;
}

TEST(BinaryFacade, MarkedTypesRoundTripWithTheirBytesIntact) {
    const Sample s = MakeSample();
    const std::string text = JsonParser::ObjectToJson(s);
    // Shows that the high bytes are stored raw, not escaped.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }));
    EXPECT_EQ(JsonParser::JsonToObject<Sample>(text), s);

    // The overload that takes a type_info returns a std::any holding exactly that type.
    const std::any untyped = JsonParser::JsonToObject(text, typeid(Sample));
    ASSERT_EQ(untyped.type(), typeid(Sample));
    EXPECT_EQ(std::any_cast<Sample>(untyped), s);

    const TimeStampInfo stamp{.label = "lap", .time = 12.5f};
    const TimeStampInfo back = JsonParser::JsonToObject<TimeStampInfo>(JsonParser::ObjectToJson(stamp));
    EXPECT_EQ(back.label, "lap");
    EXPECT_EQ(back.time, 12.5f);
}

TEST(BinaryFacade, OnlyMarkedTypesOfTheAskedKindAreBuilt) {
    EXPECT_THROW(JsonParser::ObjectToJson(NotMarked{}), SerializationError);

    const std::string sample = JsonParser::ObjectToJson(MakeSample());
    // Reset just before the attempts, so the zero expected below covers both the typed and the
    // untyped call.
    Counted::made = 0;
    try {
        JsonParser::JsonToObject<Counted>(sample);
        FAIL() << "a Sample payload read as Counted";
    } catch (const SerializationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("type mismatch"));
    }
    EXPECT_THROW(JsonParser::JsonToObject(sample, typeid(Counted)), SerializationError);
    EXPECT_EQ(Counted::made, 0);

    // A foreign payload naming a type that was never marked: refused, whatever follows.
    try {
        // The error has to quote the foreign name, which shows that it was the name that was
        // refused, not the filler after it.
        JsonParser::JsonToObject<Sample>(PayloadNaming("System.Diagnostics.Process", std::string(64, 'x')));
        FAIL() << "a foreign payload was read";
    } catch (const SerializationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("System.Diagnostics.Process"));
    }
    // The type exists in this program, but existing is not enough without the mark.
    EXPECT_THROW(BinarySerializer::Deserialize(PayloadNaming("NotMarked")), SerializationError);
}

TEST(BinaryFacade, DamagedPayloadsFailCleanly) {
    const std::string good = JsonParser::ObjectToJson(MakeSample());
    // Binary headers with further bytes are built with an explicit length or by joining strings.
    // The eight 0xff bytes stand where the name's length is read. The last entry names Sample
    // correctly, so it gets past the name check and fails on the length of the first field.
    std::vector<std::pair<std::string, std::string>> cases{
        {"empty", ""},
        {"plain text", "{\"Name\":\"x\"}"},
        {"header only", "QvB\x01"},
        {"other format byte", "QvB\x02" + good.substr(4)},
        {"trailing bytes", good + "!"},
        // A text length far beyond the payload: refused before anything is allocated.
        {"huge name length", std::string("QvB\x01", 4) + std::string(8, '\xff')},
        {"huge text length", PayloadNaming(BinarySerializer::Find(typeid(Sample))->name, std::string(8, '\x7f'))},
    };
    // Starts at 4 so that the header is whole and the failure comes from what follows. The cut
    // stays below the full size, so at least one byte is always lacking.
    for (size_t cut = 4; cut < good.size(); cut += 3) cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    for (const auto& [name, payload] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(JsonParser::JsonToObject<Sample>(payload), SerializationError);
    }
}

}  // namespace
