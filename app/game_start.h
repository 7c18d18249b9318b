#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"
#include "engine/core/engine.h"
#include "platform/orlen_sdk.h"

namespace app {

// The folders asked for on the command line, before anything is made of
// them: the assets folder must exist and hold the first scene, an explicit
// data folder must be (or become) a folder. An error line and false when not.
bool CheckStartFolders(const Options& options);

// The development SDK's host answers for a --host name; none for develop.
std::optional<Orlen::HostAnswers> HostAnswersNamed(std::string_view host);

// Where the game begins: loads its first scene into the World. Called once,
// before the first frame, in every mode (window, headless, screenshot).
// False, with an error line, when the first scene is missing.
bool StartGame(engine::World& world, const Options& options);

}  // namespace app
