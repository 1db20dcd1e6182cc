#pragma once
// The stages of a game clock.
namespace Qv::Games {

class IGameTime {
public:
    virtual ~IGameTime() = default;
    virtual void GameTimeStart() = 0;
    virtual void GameTimeStop() = 0;
    virtual void GameTimePause() = 0;
    virtual void GameTimeContinue() = 0;
    virtual void GameTimeUp() = 0;
    virtual void GameTimeUpdate() = 0;
};

}  // namespace Qv::Games
