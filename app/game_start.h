#pragma once
#include <string>

#include "app/options.h"
#include "engine/engine.h"

namespace app {

// The folders asked for on the command line, before anything is made of
// them: the assets folder must exist and hold the first scene, an explicit
// data folder must be (or become) a folder. An error line and false when not.
bool CheckStartFolders(const Options& options);

// Where the game begins: loads its first scene into the World. Called once,
// before the first frame, in every mode (window, headless, screenshot).
// False, with an error line, when the first scene is missing.
bool StartGame(engine::World& world, const Options& options);

}  // namespace app
