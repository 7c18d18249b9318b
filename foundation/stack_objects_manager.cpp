/*
 * Keeps a pool of effect objects that are switched off and on again instead of being made anew.
 * Awake indexes the templates by type, GetNewObject reactivates a free object or copies a
 * template, and RecycleObject switches one off. Being inactive is the only mark of a free object,
 * so there is no separate flag to keep in step.
 */
#include "foundation/stack_objects_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/assets/template.h"

void StackObjectBehaviour::RecycleObject() {
  if (recycleObjectAction) recycleObjectAction();
  if (StackObjectsManager* manager = owner_.get()) manager->RecycleObject(this);
}

void StackObjectBehaviour::PlayEffect() {
  if (auto* ps = GetComponentInChildren<engine::ParticleSystem>()) ps->Play(true);
}

void StackObjectBehaviour::OnDisable() {
  // Returns objects that were switched off without a RecycleObject() call; recycleObjectAction is
  // not run on this path.
  if (StackObjectsManager* manager = owner_.get()) manager->RecycleObject(this);
}

// "type" names the component itself in a template, so the kind goes under its own key.
void StackObjectBehaviour::Serialize(engine::FieldVisitor& v) { engine::Field(v, "objectType", type); }

void StackObjectsManager::Awake() {
  _stackObjectPool.clear();
  _stackObjectTemplateDict.clear();
  for (const std::string& path : templatePaths) {
    auto tmpl = engine::Template::Load(path);
    if (!tmpl) continue;  // the loader has logged it
    engine::Json root = tmpl->root();
    root["active"] = false;  // a template stays off; only its copies play
    engine::GameObject* made = engine::InstantiateJson(root, path, &gameObject());
    StackObjectBehaviour* behaviour = made ? made->GetComponent<StackObjectBehaviour>() : nullptr;
    if (!behaviour) {
      engine::Log::Errorf("StackObjectsManager: template {} has no StackObjectBehaviour", path);
      continue;
    }
    // Loaded templates go behind those set in the scene, and the emplace below keeps the first of
    // each type, so the scene's own template wins.
    stackObjectTemplates.emplace_back(behaviour);
  }
  for (auto& ref : stackObjectTemplates) {
    StackObjectBehaviour* t = ref.get();
    if (!t) continue;
    if (!_stackObjectTemplateDict.emplace(t->type, ref).second)
      engine::Log::Errorf("StackObjectsManager: a second template of type {} (\"{}\") is ignored",
                          static_cast<int>(t->type), t->gameObject().name());
  }
}

StackObjectBehaviour* StackObjectsManager::GetNewObject(StackObjectType type) {
  StackObjectBehaviour* chosen = nullptr;
  for (auto& ref : _stackObjectPool) {
    StackObjectBehaviour* o = ref.get();
    // The search runs on after a match, so the last one wins; copies are appended, which makes
    // that the newest. Handles whose object is gone are passed over.
    if (o && o->type == type && !o->gameObject().activeInHierarchy()) chosen = o;
  }
  if (!chosen) {
    auto it = _stackObjectTemplateDict.find(type);
    StackObjectBehaviour* tmpl = it == _stackObjectTemplateDict.end() ? nullptr : it->second.get();
    if (!tmpl) {
      engine::Log::Errorf("StackObjectsManager: no template of type {}", static_cast<int>(type));
      return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), &gameObject());
    chosen = copy ? copy->GetComponent<StackObjectBehaviour>() : nullptr;
    if (!chosen) return nullptr;
    // Set before activation, so that OnDisable can already find the manager.
    chosen->owner_ = this;
    _stackObjectPool.emplace_back(chosen);
  }
  chosen->gameObject().SetActive(true);
  return chosen;
}

void StackObjectsManager::RecycleObject(StackObjectBehaviour* stackObject) {
  // OnDisable may call this while the manager is being torn down, when nothing should be moved
  // under it any more.
  if (!stackObject || gameObject().destroyed()) return;
  auto mine = std::find_if(_stackObjectPool.begin(), _stackObjectPool.end(),
                           [stackObject](auto& r) { return r.get() == stackObject; });
  if (mine == _stackObjectPool.end()) return;
  // A requester may have placed the object under another parent; bringing it back keeps it from
  // being destroyed along with that parent.
  stackObject->gameObject().SetParent(&gameObject(), true);
  stackObject->gameObject().SetActive(false);
}

// The pool and the type index are left out, as Awake starts both afresh.
void StackObjectsManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "stackObjectTemplates", stackObjectTemplates);
  engine::Field(v, "templatePaths", templatePaths);
}
