#include "app/game_start.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/game_types.h"

namespace app {

void StartGame(engine::World& world, const Options& options) {
  (void)options;
  // Scene files name the game's components by type name.
  RegisterGameTypes();
  // The menu scene holds the persistent roots; its scene loader goes on to
  // the game scene while the saved level is 2 or lower.
  engine::SceneManager& scenes = world.GetService<engine::SceneManager>();
  if (!scenes.HasScene("LoadScene")) {
    engine::Log::Error("scene LoadScene is missing; the game cannot start");
    return;
  }
  scenes.LoadScene("LoadScene");
}

}  // namespace app
