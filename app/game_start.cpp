#include "app/game_start.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_types.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tromble_scene_loader.h"

namespace app {

void StartGame(engine::World& world, const Options& options) {
  // Scene files name the game's components by type name.
  RegisterGameTypes();
  // The autoplay saves the level itself, with the mode it is asked for.
  const bool startAtLevel = options.level > 0 && !options.autoplay;
  // Stored as is, like a save: not a level reached (no rank or score reports).
  if (startAtLevel) GameServices::GetSaveStore().SetInt("LevelInfo", options.level);
  // The menu scene holds the persistent roots; its scene loader goes on to
  // the game scene while the saved level is 2 or lower.
  engine::SceneManager& scenes = world.GetService<engine::SceneManager>();
  if (!scenes.HasScene("LoadScene")) {
    engine::Log::Error("scene LoadScene is missing; the game cannot start");
    return;
  }
  scenes.LoadScene("LoadScene");
  // A level asked for is played at once: past the menu as its start button goes.
  if (startAtLevel && PlayerProgressPrefs::GetLevel() > 2)
    if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({});
}

}  // namespace app
