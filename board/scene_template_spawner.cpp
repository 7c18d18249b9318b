/*
 * Copies a configured list of templates under one parent object during Awake, logging and skipping
 * those that fail to load.
 */
#include "board/scene_template_spawner.h"

#include "engine/core/log.h"
#include "engine/assets/template.h"

void SceneTemplateSpawner::Awake() {
  engine::GameObject* target = parent ? parent.get() : &gameObject();
  spawned_.clear();
  for (const std::string& path : templates) {
    std::shared_ptr<engine::Template> t = engine::Template::Load(path);
    if (!t) {
      engine::Log::Errorf("SceneTemplateSpawner: 模板缺失 {}", path);
      continue;
    }
    // A failed copy is left out too, so positions in spawned_ need not match those in templates.
    if (engine::GameObject* copy = engine::Instantiate(*t, target)) spawned_.emplace_back(copy);
  }
  if (activateParent) target->SetActive(true);
}

void SceneTemplateSpawner::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "templates", templates);
  engine::Field(v, "parent", parent);
  engine::Field(v, "activateParent", activateParent);
}
