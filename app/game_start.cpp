#include "app/game_start.h"

namespace app {

void StartGame(engine::World& world, const Options& options) {
  // The game's level flow starts its first scene here. Until it does, the
  // active scene stays empty and the front end shows a cleared background.
  (void)world;
  (void)options;
}

}  // namespace app
