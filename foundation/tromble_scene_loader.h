#pragma once
// The persistent scene loader: the only way between the menu scene and the
// game scene.
//
// Least body for now: the return to the menu scene. The analytics report,
// the grid ad and the challenge screen opened after loading come with the
// level flow.
#include <any>
#include <vector>

#include "foundation/mono_singleton.h"

class TrombleSceneLoader : public Mirot_MonoSingleton<TrombleSceneLoader> {
 public:
  // The arguments of the last return to the menu scene, read once it has loaded:
  // [GameMode, true] after a challenge win, else empty.
  std::vector<std::any> startSceneArgs;

  // Loads the menu scene "LoadScene" in the background.
  void TrombleStartScene(std::vector<std::any> args);
};
