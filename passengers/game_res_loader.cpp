#include "passengers/game_res_loader.h"

#include <fmt/format.h>

#include "board/level_data_config.h"

std::shared_ptr<LevelDataConfig> GameResLoader::LoadLevelDataConfig() { return LevelDataConfig::Load("LevelDataConfig"); }

std::shared_ptr<engine::Template> GameResLoader::LoadLevelItem(std::string_view levelName) {
  return engine::Template::Load(fmt::format("Level/{}", levelName));
}

std::shared_ptr<engine::Template> GameResLoader::LoadBusStation(int index) {
  return engine::Template::Load(fmt::format("BusStations/LV{}", index));
}
