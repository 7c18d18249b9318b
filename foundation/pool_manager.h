#pragma once
// Keeps the game scene's passenger figures (walking, seated, knocked-down,
// each normal and special) and its vehicles for reuse.
//
// Stacks are last in, first out. A free object is inactive and a child of
// the pool's object, and stands once in its stack. A figure goes back to the
// normal or the special stack by its own PlayerSkin's isSpecial.
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "foundation/mono_singleton.h"

class TromblePeopleManager;
class BaseVehicleMono;

class PoolManager : public Mirot_MonoSingleton<PoolManager> {
 public:
  static constexpr int kSkinCount = 9;  // player skins 0..8, models 1..9

  engine::Ref<TromblePeopleManager> peopleManager;  // set in the scene
  engine::Ref<engine::GameObject> PeopleTemplate;
  engine::Ref<engine::GameObject> SeatTemplate;
  engine::Ref<engine::GameObject> HitPeopleTemplate;
  engine::Ref<engine::GameObject> specialPeopleTemplate;
  engine::Ref<engine::GameObject> specialSeatTemplate;
  engine::Ref<engine::GameObject> specialHitTemplate;
  int key = 1;  // model id of the chosen figure: saved skin + 1

  // Takes the templates of the saved skin's model and of the special model.
  // A saved skin outside 0..8 falls back to skin 0 with a log line.
  void Init();

  engine::GameObject* GetPeople(engine::Transform* parent, bool isSpecial);
  engine::GameObject* GetSeatPeople(engine::Transform* parent, bool isSpecial);
  // The variant follows the figure being knocked down under parent.
  engine::GameObject* GetHitPeople(engine::Transform* parent);
  void SetPeople(engine::GameObject* figure);
  void SetSeatPeople(engine::GameObject* figure);
  void SetHitPeople(engine::GameObject* figure);

  // A pooled vehicle of the template's type, or a new copy under parent.
  // Vehicles of other types met on the way are destroyed after this frame's updates.
  BaseVehicleMono* GetBus(engine::Transform* parent, BaseVehicleMono* busTemplate);
  void SetBus(BaseVehicleMono* vehicle);

  // Free objects per stack, for tools and tests.
  int PeopleCount(bool isSpecial) const;
  int SeatPeopleCount(bool isSpecial) const;
  int HitPeopleCount(bool isSpecial) const;
  int BusCount() const { return static_cast<int>(BusPool.size()); }
  int pendingDestroyCount() const { return static_cast<int>(destoryObjectsTemps.size()); }

  void LateUpdate() override { FlushDestroyQueue(); }
  void Serialize(engine::FieldVisitor& v) override;

 private:
  using Stack = std::vector<engine::Ref<engine::GameObject>>;

  static int SavedUsedSkin();
  static bool FigureIsSpecial(const engine::GameObject& figure);
  static int LiveCount(const Stack& s);
  engine::GameObject* Take(Stack& stack, engine::GameObject* tmpl, engine::Transform* parent, const char* what);
  void Give(Stack& stack, engine::GameObject* figure);
  void FlushDestroyQueue();

  Stack PeoplePool;
  std::vector<engine::Ref<BaseVehicleMono>> BusPool;
  Stack HitPeoplePool;
  Stack SeatPeoplePool;
  Stack specialPeoplePool;
  Stack specialHitPeoplePool;
  Stack specialSeatPeoplePool;
  std::vector<engine::Ref<engine::GameObject>> destoryObjectsTemps;
};
