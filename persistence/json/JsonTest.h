#pragma once
// Demonstration of the serialisation facade: at its first frame it round-trips a
// sample person through the binary serialiser and the facade, logs a JSON text of
// a second person, and reads the first row of the text resource "Jsons/Props".
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/WallClock.h"

class JsonTest : public eng::Component {
    ENG_OBJECT(JsonTest, eng::Component)

    // A sample record, marked serialisable.
    struct Person {
        ENG_STRUCT(Person)
        std::string Name;
        int32_t Age = 0;
        eng::DateTime Birthday;

        template <typename Archive>
        void serialize(Archive& ar) {
            ar(Name, Age, Birthday);
        }
    };

    // A row of "Jsons/Props"; nothing fills it.
    struct Props {
        ENG_STRUCT(Props)
        std::string UID;
        std::string ObjectType;
        int32_t No = 0;
        std::string PropType;
        std::string SubPropType;
        std::string PropID;
        int32_t orderCol = 0;
        std::string Name;
        std::string Description;
        std::string Icon;
        float Power = 0;
        float Resistance = 0;
        float Speed = 0;
        float Stamina = 0;
        float Health = 0;
        float AttackCoef_Jab = 0;
        float AttackCoef_Hook = 0;
        float AttackCoef_Uppercut = 0;
        float AttackCoef_PowerPunch = 0;
        float HealthCoef = 0;
        float PunchStaminaCoef = 0;
        float StaminaCoef = 0;
        float RageCoef = 0;
        int32_t Num = 0;
        std::string Currency;
        int32_t NumCurrency = 0;
        bool Own = false;
    };

    static constexpr const char* kPropsResource = "Jsons/Props";

    void Start() override;
    void Update() override {}

private:
    static void ReadProps();
};
