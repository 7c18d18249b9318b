#include "foundation/tromble_scene_loader.h"

#include "engine/scene_manager.h"

void TrombleSceneLoader::TrombleStartScene(std::vector<std::any> args) {
  startSceneArgs = std::move(args);
  engine::SceneManager::Get().LoadSceneAsync("LoadScene");
}
