#pragma once
// Marks the information object of a game.
namespace Qv::Games {

class IGameInfo {
public:
    virtual ~IGameInfo() = default;
};

}  // namespace Qv::Games
