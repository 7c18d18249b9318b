#pragma once
// Reuses the game scene's short-lived effect objects (the refused-tap emoji,
// the seat sparkle). A requester takes an object, places it and plays its
// effect; the object is free again once it switches itself off.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "foundation/mono_singleton.h"

enum class StackObjectType : int {
  Null = 0,
  People = 1,
  Bus = 2,
  Emjoy = 3,
  Effect_Belin = 4,
  EffectTrail = 5,
};

class StackObjectsManager;

class StackObjectBehaviour : public engine::Behaviour {
 public:
  StackObjectType type = StackObjectType::Null;
  std::function<void()> recycleObjectAction;  // optional, run by RecycleObject()

  // Runs the callback, then hands the object back to its manager.
  void RecycleObject();
  // Plays every particle effect on the object and below it.
  void PlayEffect();

  void OnDisable() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  friend class StackObjectsManager;
  engine::Ref<StackObjectsManager> owner_;  // the manager that made it; none on templates
};

class StackObjectsManager : public MonoSingleton<StackObjectsManager> {
 public:
  // The effect templates the game ships, loaded when a scene sets none.
  static constexpr const char* kEmojiPath = "Prefabs/Effects/Emjoy";
  static constexpr const char* kBelinPath = "Prefabs/Effects/Effect_Belin";

  std::vector<engine::Ref<StackObjectBehaviour>> stackObjectTemplates;  // one per type, set in the scene
  // Stored templates copied (inactive) under the manager at creation and
  // added to stackObjectTemplates.
  std::vector<std::string> templatePaths{kEmojiPath, kBelinPath};

  // The newest free object of the type, else a new copy of its template;
  // activated either way. None, with an error line, for a type without a template.
  StackObjectBehaviour* GetNewObject(StackObjectType type);
  // Frees one of this manager's objects; anything else is left alone.
  void RecycleObject(StackObjectBehaviour* stackObject);

  int objectCount() const { return static_cast<int>(_stackObjectPool.size()); }
  const std::vector<engine::Ref<StackObjectBehaviour>>& objects() const { return _stackObjectPool; }

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  std::map<StackObjectType, engine::Ref<StackObjectBehaviour>> _stackObjectTemplateDict;
  std::vector<engine::Ref<StackObjectBehaviour>> _stackObjectPool;
};
