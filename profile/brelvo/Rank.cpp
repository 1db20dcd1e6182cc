/*
 * Supplies the out-of-line values of the leaderboard's request strings, plus thin forwards to the
 * profile singleton and to the log under the tag Rank.
 */
#include "profile/brelvo/Rank.h"

#include "engine/Log.h"
#include "profile/constant/MyEnvironment.h"

Corvel::Constant::MyEnvironment& Rank::environment() { return Corvel::Constant::MyEnvironment::GetInstance(); }

const std::string Rank::post = "POST";
const std::string Rank::get = "GET";
// Plain HTTP on the studio network's leaderboard host.
const std::string Rank::host = "http://192.168.1.20:2015/game/brelvo";

void Rank::print(const std::string& s) { eng::Log::info("Rank", s); }
