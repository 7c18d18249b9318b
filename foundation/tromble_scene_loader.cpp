/*
 * Switches between the menu and game scenes. Both entry points log the player's state and go
 * through StartLoad into one routine, which holds the new scene back until it is nearly loaded and
 * then runs an optional callback. The routine runs on the persistent loader, so it carries on
 * after the scene it left is gone.
 */
#include "foundation/tromble_scene_loader.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "collection/tromble_achievements_canvas.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_state.h"
#include "foundation/player_progress_prefs.h"
#include "platform/orlen_sdk.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"

namespace {

// A GameMode entry, or the normal sequence for anything else.
GameMode ModeOf(const std::any& entry) {
  // The pointer form of any_cast gives null instead of throwing, so an empty entry or a plain int
  // falls through to Normal.
  if (const GameMode* mode = std::any_cast<GameMode>(&entry)) return *mode;
  return GameMode::Normal;
}

void LogUser() {
  engine::Log::Info("用户" + PlayerProfilePrefs::GetNickName() + "省份：" + PlayerProfilePrefs::GetProvince() +
                    " uuid:" + PlayerProfilePrefs::GetUUID());
}

}  // namespace

void TrombleSceneLoader::Awake() {
  if (_instance && _instance.get() != this) {
    // A later menu scene brought a copy; its object stays, the behaviour goes.
    engine::DestroyImmediate(this);
    return;
  }
  _instance = this;
  // The load routine is started on this behaviour, so its object must survive the scene switch.
  engine::DontDestroyOnLoad(&gameObject());
  // Reached by the first loader but not by later copies, so coming back to the menu at level 2
  // does not start the game scene again.
  if (PlayerProgressPrefs::GetLevel() <= 2) TrombleMainScene({});
}

void TrombleSceneLoader::TrombleMainScene(std::vector<std::any> args) {
  GameMode mode = args.size() == 1 ? ModeOf(args[0]) : GameMode::Normal;
  // Set before the load begins, so the mode is in place when the game scene's objects awake.
  TrombleGlobalGameMono::SetGameMode(mode);
  engine::Log::Info("LoadMain---->");
  LogUser();
  engine::Log::Info(fmt::format("选择的皮肤：{0} 加载的关卡：{1}", PlayerProgressPrefs::GetUsedSkin(),
                                PlayerProgressPrefs::GetPassedLevelCount()));
  StartLoad(kMainScene, nullptr);
}

void TrombleSceneLoader::TrombleStartScene(std::vector<std::any> args) {
  Orlen::ReportEventOf("expt_levelout", std::map<std::string, int>{{"expt_data", PlayerProgressPrefs::GetLevel()}});
  engine::Log::Info("LoadStart---->");
  LogUser();
  engine::Log::Info(fmt::format("退出时皮肤：{0} 退出时的关卡：{1}", PlayerProgressPrefs::GetUsedSkin(),
                                PlayerProgressPrefs::GetPassedLevelCount()));
  if (Orlen::IGridAdSDK* grid = Orlen::SDK::GridAd())
    grid->SetGridAdsEnable("SimpleLeftTop", Orlen::GridAdType::Simple, false);
  // The second entry counts but its value is not read: a challenge mode with false opens the
  // screen as well.
  bool openChallenges = args.size() == 2 && ModeOf(args[0]) != GameMode::Normal;
  // The flag is captured by value, because the callback runs frames after this function has
  // returned.
  StartLoad(kStartScene, [openChallenges] {
    engine::Log::Info("场景加载完成");
    if (openChallenges) GameUI::TrombleAchievementsCanvas::ShowPanel({});
  });
}

bool TrombleSceneLoader::TrombleIsGaming() {
  engine::World* world = engine::World::TryGet();
  return world && world->activeScene().name() == kMainScene;
}

void TrombleSceneLoader::StartLoad(std::string name, std::function<void()> callback) {
  // A refused load is logged and its callback never runs.
  if (!gameObject().activeInHierarchy()) {
    engine::Log::Error("TrombleSceneLoader: 加载器未激活, 无法加载场景 " + name);
    return;
  }
  engine::StartRoutine(*this, LoadSceneRoutine(std::move(name), std::move(callback)));
}

// Both parameters are taken by value: the routine keeps them across its waits, long after the
// caller's strings are gone.
engine::Routine TrombleSceneLoader::LoadSceneRoutine(std::string name, std::function<void()> callback) {
  // Rank listeners belong to the scene being left.
  if (IRankingUserData* client = RankingDataAccess::GetRankingUserData())
    if (auto* data = client->Data()) data->StopAllListener();

  std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::Get().LoadSceneAsync(name);
  // Must be cleared before the first wait, or the new scene could come in as soon as it is ready.
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    co_await engine::EndOfFrame{};
    if (load->progress() >= 0.9f) {
      load->allowSceneActivation = true;
      co_await engine::EndOfFrame{};
    }
    co_await engine::NextFrame{};
  }
  // A failed load leaves here, so the callback runs only after a load that did not fail.
  if (load->failed()) {
    engine::Log::Error("TrombleSceneLoader: 场景加载失败 " + name);
    co_return;
  }
  co_await engine::NextFrame{};
  if (callback) callback();
}

void TrombleInstanceManager::Awake() {
  // The test against this lets the stored object pass if Awake runs on it again.
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}
