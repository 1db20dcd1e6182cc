/*
 * Checks the wire form of BrelvoRequest byte for byte through ProtoBufHelper. Expected bytes are
 * written as blank-separated hex: Hex turns a result into that text and Bytes turns such text into
 * input. The tests start from the defaults, go through a table of encodings and their round trips,
 * then cover fields the schema does not know, absent fields and malformed input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "persistence/proto/ProtoBufHelper.h"
#include "proto/BrelvoRequest.pb.h"

namespace {

using proto::brelvo::BrelvoRequest;

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // unsigned char keeps bytes above 127 positive; a negative value would index outside the
    // digits.
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Steps three characters at a time, two digits and a blank, so "08 01" is read at 0 and 3 and
// gives two bytes. Empty text gives no bytes; text that does not start as hex makes std::stoi
// throw.
std::string Bytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size() + 1; i += 3) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Lets a filled message be written as one expression inside the case table.
BrelvoRequest Request(const std::function<void(BrelvoRequest&)>& fill) {
    BrelvoRequest r;
    fill(r);
    return r;
}

TEST(BrelvoRequest, ANewRequestHoldsTheDefaults) {
    BrelvoRequest r;
    EXPECT_EQ(r.code(), 0u);
    EXPECT_FALSE(r.has_id());
    EXPECT_EQ(r.name(), "");
    EXPECT_EQ(r.time(), 0);
    EXPECT_EQ(r.begin_id(), 0);
    EXPECT_EQ(r.end_id(), 0);
    EXPECT_EQ(r.users_size(), 0);
}

// Required fields always written, optional ones only when they differ from their
// default (also when set to it explicitly), users one field 7 each, in order.
TEST(BrelvoRequest, EncodesByTheWriteRulesAndDecodesBack) {
    struct Case {
        std::string name;
        BrelvoRequest request;
        std::string hex;
    };
    // A key byte is the field number times 8 plus the wire type: 08 is field 1 as a varint, 12
    // field 2 with a length, 3a field 7 with a length. Varints carry seven bits a byte, lowest
    // first, so 300 is ac 02 (44 + 2 * 128) and 150 is 96 01 (22 + 128).
    const std::vector<Case> cases{
        {"code and id", Request([](auto& r) { r.set_code(1); r.set_id("a"); }), "08 01 12 01 61"},
        {"nothing set", BrelvoRequest(), "08 00"},
        {"defaults set explicitly",
         Request([](auto& r) { r.set_code(2); r.set_id("a"); r.set_name(""); r.set_time(0); r.set_begin_id(0); r.set_end_id(0); }),
         "08 02 12 01 61"},
        {"begin_id -1 as ten bytes", Request([](auto& r) { r.set_code(1); r.set_id("a"); r.set_begin_id(-1); }),
         "08 01 12 01 61 28 ff ff ff ff ff ff ff ff ff 01"},
        {"every scalar",
         Request([](auto& r) { r.set_code(5); r.set_id("p1"); r.set_name("bo"); r.set_time(300); r.set_begin_id(1); r.set_end_id(150); }),
         "08 05 12 02 70 31 1a 02 62 6f 20 ac 02 28 01 30 96 01"},
        {"negative time", Request([](auto& r) { r.set_code(1); r.set_id(""); r.set_time(-2); }),
         "08 01 12 00 20 fe ff ff ff ff ff ff ff ff 01"},
        {"two users",
         Request([](auto& r) {
             r.set_code(2);
             r.set_id("a");
             r.add_users()->set_id("x");
             // The second user's body is 0a 01 79 18 07, five bytes, hence the 3a 05 before it;
             // the first user's is three.
             auto* y = r.add_users();
             y->set_id("y");
             y->set_name("");  // the default: not written
             y->set_time(7);
         }),
         "08 02 12 01 61 3a 03 0a 01 78 3a 05 0a 01 79 18 07"},
        {"a user without its id", Request([](auto& r) { r.set_code(1); r.set_id("a"); r.add_users()->set_name("z"); }),
         "08 01 12 01 61 3a 03 12 01 7a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = ProtoBufHelper::Serialize(c.request);
        EXPECT_EQ(Hex(bytes), c.hex);
        EXPECT_EQ(ProtoBufHelper::SerializeObject(c.request), bytes);

        const BrelvoRequest back = ProtoBufHelper::Deserialize<BrelvoRequest>(bytes);
        EXPECT_EQ(back.code(), c.request.code());
        EXPECT_EQ(back.id(), c.request.id());
        EXPECT_EQ(back.name(), c.request.name());
        EXPECT_EQ(back.time(), c.request.time());
        EXPECT_EQ(back.begin_id(), c.request.begin_id());
        EXPECT_EQ(back.end_id(), c.request.end_id());
        // Fatal, because the loop below indexes both lists by one count.
        ASSERT_EQ(back.users_size(), c.request.users_size());
        for (int i = 0; i < back.users_size(); ++i) {
            EXPECT_EQ(back.users(i).id(), c.request.users(i).id());
            EXPECT_EQ(back.users(i).name(), c.request.users(i).name());
            EXPECT_EQ(back.users(i).time(), c.request.users(i).time());
        }
        EXPECT_EQ(ProtoBufHelper::Serialize(back), bytes);
    }
}

TEST(BrelvoRequest, FieldsOfANewerSchemaSurviveARoundTrip) {
    // Field 9 (varint 5) on the request, field 4 (varint 7) inside a user, field 10
    // (text "hi") after the users.
    const std::string bytes = Bytes("08 01 12 01 61 48 05 3a 05 0a 01 78 20 07 52 02 68 69");
    const BrelvoRequest r = ProtoBufHelper::Deserialize<BrelvoRequest>(bytes);
    EXPECT_EQ(r.id(), "a");
    ASSERT_EQ(r.users_size(), 1);
    EXPECT_EQ(r.users(0).id(), "x");
    // Known fields first, in number order, then what was kept.
    EXPECT_EQ(Hex(ProtoBufHelper::Serialize(r)), "08 01 12 01 61 3a 05 0a 01 78 20 07 48 05 52 02 68 69");

    // Here the type is found by its full name at run time; the cast shows that the result is the
    // generated class and not a generic message.
    auto any = ProtoBufHelper::DeserializeBytes(bytes, "proto.brelvo.BrelvoRequest");
    ASSERT_NE(dynamic_cast<BrelvoRequest*>(any.get()), nullptr);
    EXPECT_EQ(ProtoBufHelper::SerializeObject(*any), ProtoBufHelper::Serialize(r));
}

TEST(BrelvoRequest, ReadingLeavesMissingFieldsAsANewMessageHasThem) {
    // Only field 3 is in the input. Leaving out code and id is no error on reading, and empty
    // input gives a message with its defaults.
    const BrelvoRequest r = ProtoBufHelper::Deserialize<BrelvoRequest>(Bytes("1a 02 62 6f"));
    EXPECT_EQ(r.name(), "bo");
    EXPECT_EQ(r.code(), 0u);
    EXPECT_FALSE(r.has_id());
    EXPECT_TRUE(ProtoBufHelper::Deserialize<BrelvoRequest>("").name().empty());
}

TEST(BrelvoRequest, BadBytesAndUnknownTypesFail) {
    // In turn: a varint whose last byte promises another, an id of five bytes with one present, a
    // user of nine bytes with two present, and a key with no value.
    for (const char* hex : {"ff", "12 05 61", "3a 09 0a 01", "08"}) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(ProtoBufHelper::Deserialize<BrelvoRequest>(Bytes(hex)), ProtoBufError);
        EXPECT_THROW(ProtoBufHelper::DeserializeBytes(Bytes(hex), "proto.brelvo.BrelvoRequest"), ProtoBufError);
    }
    try {
        ProtoBufHelper::DeserializeBytes("", "proto.brelvo.Nothing");
        FAIL();
    } catch (const ProtoBufError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("proto.brelvo.Nothing"));
    }
    EXPECT_EQ(BrelvoRequest::POST, 1);
    EXPECT_EQ(BrelvoRequest::GET, 2);
}

}  // namespace
