#pragma once
#include "app/options.h"
#include "engine/engine.h"

namespace app {

// Where the game begins: loads its first scene into the World. Called once,
// before the first frame, in every mode (window, headless, screenshot).
void StartGame(engine::World& world, const Options& options);

}  // namespace app
