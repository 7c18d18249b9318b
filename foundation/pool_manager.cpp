/*
 * Hands out passenger figures and vehicles and takes them back for reuse. Init picks the templates
 * from the saved skin; a Get call then pops a free object from the matching stack or copies a
 * template when the stack has none, and a Set call switches the object off, parents it to the pool
 * and pushes it. Stacks hold engine references, so an object destroyed elsewhere reads as absent
 * and is skipped. Vehicles of an unwanted type leave the pool through a queue that is emptied in
 * LateUpdate.
 */
#include "foundation/pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "foundation/player_progress_prefs.h"
#include "passengers/player_skin.h"
#include "passengers/tromble_people_manager.h"
#include "vehicles/base_vehicle_mono.h"

int PoolManager::SavedUsedSkin() { return PlayerProgressPrefs::GetUsedSkin(); }

// Run this before the first figure is requested: until the templates are set, an empty stack gives
// a logged error and null.
void PoolManager::Init() {
  int index = SavedUsedSkin();
  if (index < 0 || index >= kSkinCount) {
    engine::Log::Warningf("PoolManager: saved skin {} is not one of 0..{}; using skin 0", index, kSkinCount - 1);
    index = 0;
  }
  // Models are numbered one above skins, so saved skin 0 uses model 1 and skin 8 uses model 9.
  // That leaves model 0 free for the special figures below.
  key = index + 1;
  TromblePeopleManager* people = peopleManager.get();
  if (!people) {
    engine::Log::Error("PoolManager.Init: no figure factory (peopleManager) is set");
    return;
  }
  PeopleTemplate = people->TrombleGetMovePeopleTemplate(key);
  HitPeopleTemplate = people->TrombleGetHitPeopleTemplate(key);
  SeatTemplate = people->TrombleGetSeatPeopleTemplate(key);
  specialPeopleTemplate = people->TrombleGetMovePeopleTemplate(0);
  specialHitTemplate = people->TrombleGetHitPeopleTemplate(0);
  specialSeatTemplate = people->TrombleGetSeatPeopleTemplate(0);
}

bool PoolManager::FigureIsSpecial(const engine::GameObject& figure) {
  const PlayerSkin* skin = figure.GetComponentInChildren<PlayerSkin>(true);
  // A figure without a PlayerSkin counts as normal.
  return skin && skin->isSpecial;
}

// Counts only references whose object still exists, so the result can be smaller than the stack's
// size.
int PoolManager::LiveCount(const Stack& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](auto& r) { return static_cast<bool>(r); }));
}

// The parent matters only for a new copy. A reused figure comes back as Give left it, inactive and
// under the pool's object, so the caller has to activate and place it.
engine::GameObject* PoolManager::Take(Stack& stack, engine::GameObject* tmpl, engine::Transform* parent,
                                      const char* what) {
  while (!stack.empty()) {
    engine::GameObject* top = stack.back().get();
    stack.pop_back();
    if (top) return top;  // something else destroyed the ones that read as absent
  }
  if (!tmpl) {
    engine::Log::Errorf("PoolManager: no {} template (Init has not run?); no figure made", what);
    return nullptr;
  }
  return engine::Instantiate(*tmpl, parent ? &parent->gameObject() : nullptr);
}

void PoolManager::Give(Stack& stack, engine::GameObject* figure) {
  if (!figure) return;
  // Handing in the same figure twice must not stack it twice, or two later Get calls would return
  // one object to two users.
  for (auto& r : stack)
    if (r.get() == figure) return;
  stack.emplace_back(figure);
  figure->SetParent(&gameObject(), true);
  figure->SetActive(false);
}

engine::GameObject* PoolManager::GetPeople(engine::Transform* parent, bool isSpecial) {
  return isSpecial ? Take(specialPeoplePool, specialPeopleTemplate.get(), parent, "special walking")
                   : Take(PeoplePool, PeopleTemplate.get(), parent, "walking");
}

engine::GameObject* PoolManager::GetSeatPeople(engine::Transform* parent, bool isSpecial) {
  return isSpecial ? Take(specialSeatPeoplePool, specialSeatTemplate.get(), parent, "special seated")
                   : Take(SeatPeoplePool, SeatTemplate.get(), parent, "seated");
}

engine::GameObject* PoolManager::GetHitPeople(engine::Transform* parent) {
  const bool special = parent && FigureIsSpecial(parent->gameObject());
  Stack& stack = special ? specialHitPeoplePool : HitPeoplePool;
  // Has to be read before Take, which pops the figure and so hides where it came from. A stack
  // holding only destroyed figures counts as 0, and Take then drops them and makes a copy.
  const bool reused = LiveCount(stack) > 0;
  engine::GameObject* figure =
      Take(stack, special ? specialHitTemplate.get() : HitPeopleTemplate.get(), parent, "knocked-down");
  // A new copy was already created under parent; only a reused figure still hangs under the pool
  // and must be moved.
  if (figure && reused && parent) figure->SetParent(&parent->gameObject(), true);
  return figure;
}

void PoolManager::SetPeople(engine::GameObject* figure) {
  if (figure) Give(FigureIsSpecial(*figure) ? specialPeoplePool : PeoplePool, figure);
}

void PoolManager::SetSeatPeople(engine::GameObject* figure) {
  if (figure) Give(FigureIsSpecial(*figure) ? specialSeatPeoplePool : SeatPeoplePool, figure);
}

void PoolManager::SetHitPeople(engine::GameObject* figure) {
  if (figure) Give(FigureIsSpecial(*figure) ? specialHitPeoplePool : HitPeoplePool, figure);
}

int PoolManager::PeopleCount(bool isSpecial) const { return LiveCount(isSpecial ? specialPeoplePool : PeoplePool); }
int PoolManager::SeatPeopleCount(bool isSpecial) const {
  return LiveCount(isSpecial ? specialSeatPeoplePool : SeatPeoplePool);
}
int PoolManager::HitPeopleCount(bool isSpecial) const {
  return LiveCount(isSpecial ? specialHitPeoplePool : HitPeoplePool);
}

BaseVehicleMono* PoolManager::GetBus(engine::Transform* parent, BaseVehicleMono* busTemplate) {
  engine::Log::Info("当前大巴数量" + std::to_string(BusPool.size()));
  if (!busTemplate) {
    engine::Log::Error("PoolManager.GetBus: no vehicle template");
    return nullptr;
  }
  const VehicleType wanted = busTemplate->GetVehicleType();
  while (!BusPool.empty()) {
    BaseVehicleMono* top = BusPool.back().get();
    BusPool.pop_back();
    if (!top) continue;
    if (top->GetVehicleType() == wanted) return top;
    // A vehicle of another type is not put back. With type A below type B in the stack and A
    // wanted, B is popped and queued for destruction, then A is returned. If no A is found, the
    // pool ends up empty and a copy is made.
    destoryObjectsTemps.emplace_back(&top->gameObject());
  }
  engine::GameObject* copy = engine::Instantiate(busTemplate->gameObject(), parent ? &parent->gameObject() : nullptr);
  BaseVehicleMono* vehicle = copy ? copy->GetComponent<BaseVehicleMono>() : nullptr;
  if (copy && !vehicle) engine::Log::Errorf("PoolManager.GetBus: the copy of \"{}\" has no vehicle", copy->name());
  // Null when the copy failed or carries no vehicle component, so callers must check the result.
  return vehicle;
}

void PoolManager::SetBus(BaseVehicleMono* vehicle) {
  if (!vehicle) return;
  for (auto& r : BusPool)
    if (r.get() == vehicle) return;
  vehicle->gameObject().SetParent(&gameObject(), true);
  BusPool.emplace_back(vehicle);
  vehicle->gameObject().SetActive(false);
}

void PoolManager::FlushDestroyQueue() {
  if (destoryObjectsTemps.empty()) return;
  // The list is moved out first, so anything queued while objects are being destroyed goes into
  // the fresh member list and waits for the next pass instead of disturbing this loop.
  auto queued = std::move(destoryObjectsTemps);
  destoryObjectsTemps.clear();
  for (auto& r : queued)
    if (engine::GameObject* g = r.get()) engine::DestroyImmediate(g);
}

void PoolManager::Serialize(engine::FieldVisitor& v) {
  // The base class handles its own `global` field. Of the pool's fields only the factory reference
  // is serialized; the templates come from Init.
  Mirot_MonoSingleton<PoolManager>::Serialize(v);
  engine::Field(v, "peopleManager", peopleManager);
}
