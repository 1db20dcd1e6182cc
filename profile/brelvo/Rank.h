#pragma once
// Endpoint and request constants of the game server's leaderboard service. Nothing
// in the game sends to it: the service sits on the studio's private network.
#include <cstdint>
#include <string>

namespace Corvel::Constant {
class MyEnvironment;
}

class Rank {
public:
    Rank() = delete;

    // The player profile, fetched on first use (not at start-up, which would build
    // the profile in every program that links this); nothing reads it.
    static Corvel::Constant::MyEnvironment& environment();

    static const std::string post;  // "POST"
    static const std::string get;   // "GET"
    static const std::string host;  // the service's request URL

    // Request kinds, carried in BrelvoRequest.code.
    static constexpr uint32_t UPLOAD = 1;
    static constexpr uint32_t GET_RANK = 2;
    static constexpr uint32_t GET_LAST_WEEK_RANK = 3;
    static constexpr uint32_t GET_REWARD = 4;
    static constexpr uint32_t HAVE_GOT_REWARD = 5;

private:
    static void print(const std::string& s);
};
