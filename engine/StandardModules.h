#pragma once
// The modules every game engine runs with, made for the engine's mode (windowed or
// headless). The executable and the headless harness both install them here, so a
// test plays the same engine the player does.
namespace eng {

class Engine;

void InstallStandardModules(Engine& engine);

}  // namespace eng
