#pragma once
// The scene loader: the only way between the menu scene "LoadScene" and the
// game scene "MainScene". It comes with the menu scene and lives for the
// whole run; later copies remove themselves. The first one sends a player
// who has not yet passed level 2 straight into the game scene.
//
// Switches load in the background with activation held, so the scene being
// left stays on screen until the new one is ready at 90 %.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class TrombleSceneLoader : public engine::Behaviour {
 public:
  static constexpr const char* kMainScene = "MainScene";
  static constexpr const char* kStartScene = "LoadScene";

  // The loader of the run; none before the first menu scene.
  static TrombleSceneLoader* Instance() { return _instance.get(); }

  // Into the game scene: [GameMode] plays that challenge, any other number
  // of entries the normal sequence.
  void TrombleMainScene(std::vector<std::any> args = {});
  // Back to the menu scene: empty, or [GameMode, true] after a challenge,
  // which opens the challenge screen once the menu is in.
  void TrombleStartScene(std::vector<std::any> args = {});
  // The game scene is the active one (not while it is still loading).
  static bool TrombleIsGaming();

  void Awake() override;

 private:
  // Loads `name`, lets it in at 90 %, then runs callback a frame after the switch.
  engine::Routine LoadSceneRoutine(std::string name, std::function<void()> callback);
  void StartLoad(std::string name, std::function<void()> callback);

  static inline engine::Ref<TrombleSceneLoader> _instance;
};

// The persistent root of the menu scene: what the menu places under it lives
// for the whole run. Later copies destroy themselves with all below them.
class TrombleInstanceManager : public engine::Behaviour {
 public:
  static TrombleInstanceManager* Instance() { return instance.get(); }
  void Awake() override;

 private:
  static inline engine::Ref<TrombleInstanceManager> instance;
};
