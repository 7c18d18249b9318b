#pragma once
// A designed level: the template "Level/" + name, copied under the level root
// at every load. It names its map data, carries the colour bag's counts and
// the bus capacity, and holds its doors below its child "Interactions".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/color_bag.h"
#include "board/level_map_data.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class BaseDoorBehaviour;

class ILevelItem {
 public:
  virtual ~ILevelItem() = default;
  virtual bool Init() = 0;
};

class LevelItem : public engine::Behaviour, public ILevelItem {
 public:
  std::vector<engine::Ref<BaseDoorBehaviour>> baseDoorBehaviours;  // filled by Init
  std::shared_ptr<LevelMapData> levelMapData;                     // filled by Init
  std::vector<int32_t> doorPeopleCounts;                          // authored; never read
  std::string levelName;                                          // Init loads "LevelData/" + this
  int32_t busCapacity = 3;                                        // seats per vehicle
  int32_t maxCount = 123;                                         // the level's passengers
  int32_t hidePeopleCount = 0;
  int32_t residue = 0;                                            // authored; never read
  std::shared_ptr<Orlen::ColorBag> colorNum;                      // this load's bag, built by Init
  // Passengers per colour (entry i: colour code i + 1). Shared with the bag,
  // which draws it down.
  std::shared_ptr<std::vector<int32_t>> colorNums =
      std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{21, 21, 21, 21, 21, 18});

  const std::vector<engine::Ref<BaseDoorBehaviour>>& GetBaseDoorBehaviours() const { return baseDoorBehaviours; }
  const std::shared_ptr<LevelMapData>& GetLevelMapData() const { return levelMapData; }

  // Collects the doors, loads the map data and builds the bag. False, with
  // an error line naming the level, when the template has no "Interactions"
  // child or its map data is missing: such a level cannot be built.
  bool Init() override;

  // Passengers beyond the cells that are neither obstacle nor queue cell.
  void CheakHidePeopleCount();

  // Levels are lit without shadows.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;
};
