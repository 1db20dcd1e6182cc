#pragma once
// Base for a game's settings object.
namespace Qv::Games {

class GameSettings {
public:
    virtual ~GameSettings() = default;
};

}  // namespace Qv::Games
