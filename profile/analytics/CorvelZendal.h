#pragma once
// The four currency events, each with a twin "First_" event sent once per install.
// The first-time keys are "Bucks_Consume", "Bucks_Purchased", "Coins_Consume" and
// "Coins_Purchased"; their presence alone marks the twin as sent.
#include <string_view>

class CorvelZendal {
public:
    static void Bucks_Consume(int day, int level, std::string_view s, int num);
    static void Bucks_Purchased(int day, int level, std::string_view s, float num);
    static void Coins_Consume(int day, int level, std::string_view s, int num);
    static void Coins_Purchased(int day, int level, std::string_view s, int num);
};
