// Loading a level onto the built grid. Placeholder until level loading is in:
// MapInit builds the grid and loads nothing onto it yet.
#include "board/level_info.h"
#include "board/map_component.h"

namespace Brask {

void MapComponent::LoadLevelByInfo(const LevelInfo&) {}

}  // namespace Brask
