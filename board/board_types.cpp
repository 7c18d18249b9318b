#include "board/board_types.h"

#include "board/grid_component.h"
#include "board/inter_component.h"
#include "board/map_component.h"
#include "board/map_move_find.h"
#include "board/path_finder.h"
#include "board/standalone_path_finder.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/serialize.h"

void RegisterBoardTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<Brask::InterComponent>("InterComponent");
    engine::RegisterComponentType<Brask::GridComponent>("GridComponent");
    engine::RegisterComponentType<Brask::MapComponent>("MapComponent");
    engine::RegisterComponentType<Brask::PathFinder>("PathFinder");
    engine::RegisterComponentType<StandalonePathFinder>("StandalonePathFinder");
    engine::RegisterComponentType<MapMoveFind>("MapMoveFind");
    engine::RegisterComponentType<Brask::TrombleMapManager>("TrombleMapManager");
    engine::RegisterComponentType<TrombleLevelManager>("TrombleLevelManager");
    return true;
  }();
  (void)done;
}
