/*
 * Exercises the serialiser at start-up and reports through Dev::Log. Start sends a Person through
 * BinarySerializer, then through the JsonParser facade, and last calls ReadProps, which parses a
 * real JSON resource with eng::Json. ReadProps logs one error line and returns at the first check
 * that fails.
 */
#include "persistence/json/JsonTest.h"

#include <cstdio>

#include "engine/Resources.h"
#include "framework/Dev.h"
#include "persistence/json/BinarySerializer.h"
#include "persistence/json/JsonParser.h"

ENG_REGISTER(JsonTest) {}

ENG_REGISTER(JsonTest::Person) {
    ENG_AUTO_PROPERTY(Name, Name);
    ENG_AUTO_PROPERTY(Age, Age);
    ENG_AUTO_PROPERTY(Birthday, Birthday);
}
// Runs during static initialisation, so the type is in the table before Start needs it. Without it
// both round trips would throw SerializationError. Props has no such mark and cannot go through
// the serialiser.
QV_SERIALIZABLE(JsonTest::Person)

ENG_REGISTER(JsonTest::Props) {
    ENG_FIELD(UID);
    ENG_FIELD(ObjectType);
    ENG_FIELD(No);
    ENG_FIELD(PropType);
    ENG_FIELD(SubPropType);
    ENG_FIELD(PropID);
    ENG_FIELD(orderCol);
    ENG_FIELD(Name);
    ENG_FIELD(Description);
    ENG_FIELD(Icon);
    ENG_FIELD(Power);
    ENG_FIELD(Resistance);
    ENG_FIELD(Speed);
    ENG_FIELD(Stamina);
    ENG_FIELD(Health);
    ENG_FIELD(AttackCoef_Jab);
    ENG_FIELD(AttackCoef_Hook);
    ENG_FIELD(AttackCoef_Uppercut);
    ENG_FIELD(AttackCoef_PowerPunch);
    ENG_FIELD(HealthCoef);
    ENG_FIELD(PunchStaminaCoef);
    ENG_FIELD(StaminaCoef);
    ENG_FIELD(RageCoef);
    ENG_FIELD(Num);
    ENG_FIELD(Currency);
    ENG_FIELD(NumCurrency);
    ENG_FIELD(Own);
}

namespace {

using Qv::Datas::Json::BinarySerializer;
using Qv::Datas::Json::JsonParser;

std::string Describe(const JsonTest::Person& p) {
    return "Person{Name=" + p.Name + ", Age=" + std::to_string(p.Age) + ", Birthday=" + p.Birthday.toString() + "}";
}

// Payload bytes are binary: shown with everything outside printable ASCII escaped,
// so the log stays text.
std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        // The backslash is escaped too, so one in the output always begins an escape. The first
        // four bytes of a payload show as "QvB\x01".
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, "x", two digits and the terminating zero; an unsigned char
            // never needs more digits.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

void JsonTest::Start() {
    const Person first{.Name = "Zhang San", .Age = 28, .Birthday = {1996, 5, 3, 0, 0, 0}};

    // The serialiser directly; the payload stays bytes on its way through a text.
    const std::string text = BinarySerializer::Serialize(&first, typeid(Person));
    // Giving the expected type makes a mismatch fail as a SerializationError inside Deserialize,
    // before the any_cast could throw.
    const Person back = std::any_cast<Person>(BinarySerializer::Deserialize(std::string(text), &typeid(Person)));
    Dev::Log::D(Describe(back));

    // The facade.
    const std::string viaFacade = JsonParser::ObjectToJson<Person>(first);
    Dev::Log::D(Printable(viaFacade));

    Dev::Log::D("json:" + std::string(R"({"Name":"Li Si","Age":30,"Birthday":"1994-08-21"})"));

    const Person read = JsonParser::JsonToObject<Person>(viaFacade);
    Dev::Log::D("Li Si's age read back: " + std::to_string(read.Age));

    ReadProps();
}

void JsonTest::ReadProps() {
    auto asset = eng::Resources::Load<eng::TextAsset>(kPropsResource);
    if (!asset) {
        Dev::Log::E(std::string("JsonTest: no text resource \"") + kPropsResource + "\"");
        return;
    }
    eng::Json parsed;
    try {
        parsed = eng::Json::parse(asset->text());
    } catch (const eng::Json::parse_error& e) {
        Dev::Log::E(std::string("JsonTest: ") + kPropsResource + " is no JSON: " + e.what());
        return;
    }
    Dev::Log::D(std::string("parsed as: ") + parsed.type_name());
    // The order matters: the array and emptiness tests guard parsed[0], and the object test guards
    // the key lookup. Only the first row is checked.
    if (!parsed.is_array() || parsed.empty() || !parsed[0].is_object() || !parsed[0].contains("Name")) {
        Dev::Log::E(std::string("JsonTest: ") + kPropsResource + " is no array of objects whose first has a \"Name\"");
        return;
    }
    const eng::Json& name = parsed[0]["Name"];
    // A Name that is no string is shown in its JSON form, so a number 7 logs as "first Name: 7".
    Dev::Log::D("first Name: " + (name.is_string() ? name.get<std::string>() : name.dump()));
}
