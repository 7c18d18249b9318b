#pragma once
// Loads stored assets by path for the level and the figures.
//
// Minimal for now: the level catalogue, the level templates and the station
// templates. Figure models and their set-up come with the figure factory.
#include <memory>
#include <string_view>

#include "engine/template.h"

class LevelDataConfig;

class GameResLoader {
 public:
  // "LevelDataConfig"; not kept (the level manager keeps it). None when missing.
  static std::shared_ptr<LevelDataConfig> LoadLevelDataConfig();
  // "Level/" + levelName; none when missing.
  static std::shared_ptr<engine::Template> LoadLevelItem(std::string_view levelName);
  // "BusStations/LV" + index; none when missing. The caller makes the instance.
  static std::shared_ptr<engine::Template> LoadBusStation(int index);
};
