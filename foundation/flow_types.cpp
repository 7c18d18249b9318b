/*
 * Registers the flow's component types once: the static's initialiser runs on the first call only.
 */
#include "foundation/flow_types.h"

#include "engine/assets/serialize.h"
#include "foundation/dev_tools.h"
#include "foundation/game_manager.h"
#include "foundation/tromble_scene_loader.h"

void RegisterFlowTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<GameManager>("GameManager");
    engine::RegisterComponentType<TrombleSceneLoader>("TrombleSceneLoader");
    engine::RegisterComponentType<TrombleInstanceManager>("TrombleInstanceManager");
    // Keeps a static of its own, so an earlier direct call does not register those types twice.
    RegisterDevToolTypes();
    return true;
  }();
  (void)done;
}
