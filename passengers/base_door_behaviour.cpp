#include "passengers/base_door_behaviour.h"

#include "board/level_data_map.h"
#include "board/point_fields.h"
#include "engine/log.h"

void BaseDoorBehaviour::Init(Orlen::LevelDataMap& levelDataMap) {
  dataMap = &levelDataMap;
  people.clear();
  for (int i = 0; i < peopleCount; ++i) {
    int code = levelDataMap.GetColorId();
    if (code == -1) {
      engine::Log::Error("值取完了");
      continue;
    }
    people.push_back(code);
  }
  mark = -1;
  // Every door kind shows its head passenger on the queue cell; the plan
  // counts that passenger with the cell.
  if (!people.empty()) levelDataMap.AddOneToQueueGrid(people[0], TP.x, TP.y);
}

void BaseDoorBehaviour::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "peopleCount", peopleCount);
  FieldPoint(v, "TP", TP);
}
