// The board's walks and refill checks. Placeholders until taps and walks are
// in: a walk hand-over and a refill change nothing yet.
#include "board/map_component.h"

namespace Brask {

void MapComponent::Move(MoveComponent*, PathStack, const Callback&) {}

void MapComponent::UpdatePlayerBackState(Vec2Int) {}

}  // namespace Brask
