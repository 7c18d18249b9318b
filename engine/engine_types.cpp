/*
 * Registers the engine's types once; later calls return at once.
 */
#include "engine/engine_types.h"

#include "engine/physics.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsTypes();
}

}  // namespace engine
