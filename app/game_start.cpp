#include "app/game_start.h"

#include <any>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tromble_scene_loader.h"

namespace app {

bool CheckStartFolders(const Options& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!options.assetsDir.empty()) {
    const fs::path scene = fs::path(options.assetsDir) / "Scenes" / "LoadScene.json";
    if (!fs::is_directory(options.assetsDir, ec)) {
      engine::Log::Errorf("--assets {}: no such folder", options.assetsDir);
      return false;
    }
    if (!fs::is_regular_file(scene, ec)) {
      engine::Log::Errorf("--assets {}: no game content here (Scenes/LoadScene.json is missing)", options.assetsDir);
      return false;
    }
  }
  // Only a folder given explicitly is refused; the per-user default keeps
  // the store's fallback to memory with its warning.
  if (!options.dataDir.empty()) {
    fs::create_directories(options.dataDir, ec);
    if (ec || !fs::is_directory(options.dataDir, ec)) {
      engine::Log::Errorf("--data-dir {}: cannot be used as a data folder ({})", options.dataDir,
                          ec ? ec.message() : "not a folder");
      return false;
    }
  }
  return true;
}

std::optional<Orlen::HostAnswers> HostAnswersNamed(std::string_view host) {
  if (host == "tiktok") return Orlen::HostAnswers{.tikTok = true};
  if (host == "tiktok-android") return Orlen::HostAnswers{.tikTok = true, .android = true};
  if (host == "weixin") return Orlen::HostAnswers{.android = true, .weiXin = true};
  return std::nullopt;  // develop: the scene's flags
}

bool StartGame(engine::World& world, const Options& options) {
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
    return false;
  }
  // A mode asked for without the autoplay is played as the autoplay would:
  // read as the game scene starts.
  const std::optional<GameMode> mode = options.autoplay ? std::nullopt : GameModeNamed(options.mode);
  if (mode) TrombleGlobalGameMono::SetGameMode(*mode);
  Orlen::SDK::SetHostAnswers(HostAnswersNamed(options.host));
  scenes.LoadScene("LoadScene");
  // Below level 3 the scene loader has just sent the player on in the normal
  // mode; the game scene reads the mode only as it starts, so ask again.
  if (mode) TrombleGlobalGameMono::SetGameMode(*mode);
  // A level asked for is played at once: past the menu as its start button goes.
  if ((startAtLevel || mode) && PlayerProgressPrefs::GetLevel() > 2 && !TrombleSceneLoader::TrombleIsGaming()) {
    std::vector<std::any> args;
    if (mode && *mode != GameMode::Normal) args.emplace_back(*mode);
    if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene(std::move(args));
  }
  return true;
}

}  // namespace app
