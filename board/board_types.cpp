/*
 * Binds the board's component classes to the string names under which the engine's component
 * registry knows them. The whole list runs inside the initializer of a function-local static, so
 * the first call does the work and later calls return at once. The call therefore belongs ahead of
 * code that looks these components up by name.
 */
#include "board/board_types.h"

#include "board/brick_view.h"
#include "board/bus_pool.h"
#include "board/demo_vexmoor.h"
#include "board/grid_component.h"
#include "board/inter_component.h"
#include "board/level_config.h"
#include "board/level_data_map.h"
#include "board/level_item.h"
#include "board/map_component.h"
#include "board/map_move_find.h"
#include "board/path_finder.h"
#include "board/sample_level_table.h"
#include "board/scene_template_spawner.h"
#include "board/standalone_path_finder.h"
#include "board/test_map_lv2.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/assets/serialize.h"

void RegisterBoardTypes() {
  // C++ runs this initializer once, even when several threads make the first call together. If a
  // registration threw, done would stay uninitialized and the next call would start again from the
  // first entry.
  static const bool done = [] {
    // The string leaves out the namespace, so a same-named class from another namespace would need
    // a different string.
    engine::RegisterComponentType<Brask::InterComponent>("InterComponent");
    engine::RegisterComponentType<Brask::GridComponent>("GridComponent");
    engine::RegisterComponentType<Brask::MapComponent>("MapComponent");
    engine::RegisterComponentType<Brask::PathFinder>("PathFinder");
    engine::RegisterComponentType<StandalonePathFinder>("StandalonePathFinder");
    engine::RegisterComponentType<MapMoveFind>("MapMoveFind");
    engine::RegisterComponentType<Brask::TrombleMapManager>("TrombleMapManager");
    engine::RegisterComponentType<TrombleLevelManager>("TrombleLevelManager");
    engine::RegisterComponentType<LevelConfig>("LevelConfig");
    engine::RegisterComponentType<LevelItem>("LevelItem");
    engine::RegisterComponentType<Orlen::LevelDataMap>("LevelDataMap");
    engine::RegisterComponentType<TestMapLv2>("TestMapLv2");
    engine::RegisterComponentType<LoadLevel>("LoadLevel");
    engine::RegisterComponentType<BrickView>("BrickView");
    engine::RegisterComponentType<Demo_Vexmoor>("Demo_Vexmoor");
    engine::RegisterComponentType<Demo_Vexmoor_Bus>("Demo_Vexmoor_Bus");
    engine::RegisterComponentType<Vexmoor_People>("Vexmoor_People");
    engine::RegisterComponentType<BusPool>("BusPool");
    engine::RegisterComponentType<SceneTemplateSpawner>("SceneTemplateSpawner");
    return true;
  }();
  (void)done;
}
