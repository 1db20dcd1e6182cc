#pragma once
// How the HUD's pages find the level controller: the component of the scene object
// "GameController". The pages look when they are made and again at first use,
// since a scene's objects wake in file order and the controller's may come later.
class GameController;

class LevelLink {
public:
    // Null when the scene has no such object or it holds no controller.
    static GameController* Find();
};
