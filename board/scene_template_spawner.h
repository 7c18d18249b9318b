#pragma once
// Puts stored templates into a scene that is built from a scene asset: the
// game scene's screens live in their own templates ("UI/<Screen>"), and a
// scene file cannot name another template. On its creation step the
// spawner copies each template under `parent` (its own object when none),
// then activates `parent` when asked, so that a registry on `parent` (the
// screens' UIManager) finds every copy at once.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class SceneTemplateSpawner : public engine::Behaviour {
 public:
  std::vector<std::string> templates;      // asset paths, copied in this order
  engine::Ref<engine::GameObject> parent;  // none: this object
  bool activateParent = false;

  // Copies made by the last spawn, in template order (missing ones left out).
  const std::vector<engine::Ref<engine::GameObject>>& spawned() const { return spawned_; }

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> spawned_;
};
