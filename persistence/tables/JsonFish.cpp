/*
 * Registers the columns of a fish row as properties under the names of their fields, marks the
 * type for the JSON layer, and builds a one-line text of a row.
 */
#include "persistence/tables/JsonFish.h"

#include "persistence/json/pellam/JsonValueType.h"

ENG_REGISTER(JsonFish) {
    ENG_AUTO_PROPERTY(IsComplete, IsComplete);
    ENG_AUTO_PROPERTY(UID, UID);
    ENG_AUTO_PROPERTY(ObjectType, ObjectType);
    ENG_AUTO_PROPERTY(No, No);
    ENG_AUTO_PROPERTY(Order, Order);
    ENG_AUTO_PROPERTY(Name, Name);
    ENG_AUTO_PROPERTY(Probability, Probability);
    ENG_AUTO_PROPERTY(Grade, Grade);
    ENG_AUTO_PROPERTY(Weight, Weight);
    ENG_AUTO_PROPERTY(Strength, Strength);
    ENG_AUTO_PROPERTY(RecLurePropsPropID, RecLurePropsPropID);
    ENG_AUTO_PROPERTY(Coins, Coins);
    ENG_AUTO_PROPERTY(XP, XP);
    ENG_AUTO_PROPERTY(LocationSceneUID, LocationSceneUID);
}
JSONPELLAM_TYPE(JsonFish)

std::string JsonFish::ToString() const {
    using eng::ToText;
    // Numbers pass through ToText while strings are appended as they are, without quotes or
    // escapes. A Name holding a comma therefore looks like a further field, so the text suits
    // reading by people, not parsing.
    return "[JsonFish: IsComplete=" + ToText(IsComplete) + ", UID=" + UID + ", ObjectType=" + ObjectType + ", No=" + ToText(No) +
           ", Order=" + ToText(Order) + ", Name=" + Name + ", Probability=" + ToText(Probability) + ", Grade=" + Grade +
           ", Weight=" + ToText(Weight) + ", Strength=" + ToText(Strength) + ", RecLurePropsPropID=" + RecLurePropsPropID +
           ", Coins=" + ToText(Coins) + ", XP=" + ToText(XP) + ", LocationSceneUID=" + LocationSceneUID + "]";
}
