/*
 * Registers the physics, render and UI component types once per process; later calls return at
 * once.
 */
#include "engine/core/engine_types.h"

#include "engine/physics/physics.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUITypes();
}

}  // namespace engine
