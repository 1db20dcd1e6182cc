#pragma once
// The stages of one game round, each given the game's information object.
#include <type_traits>

#include "framework/games/IGameInfo.h"

namespace Qv::Games {

template <typename T>
class IGameManager {
    static_assert(std::is_base_of_v<IGameInfo, T>, "T must implement IGameInfo");

public:
    virtual ~IGameManager() = default;
    virtual void GameInit(T& info) = 0;
    virtual void GameReset(T& info) = 0;
    virtual void GameReady(T& info) = 0;
    virtual void GameStart(T& info) = 0;
    virtual void GameOver(T& info) = 0;
    virtual void GameResult(T& info) = 0;
    virtual void GameReplay(T& info) = 0;
    virtual void GamePause(T& info) = 0;
    virtual void GameContinue(T& info) = 0;
    virtual void GameToggle(T& info) = 0;
};

}  // namespace Qv::Games
