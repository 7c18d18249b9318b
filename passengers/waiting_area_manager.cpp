/*
 * Keeps one list of hidden passengers that AddPeople fills and that either CheakBus or Clean
 * empties. A passenger leaves the list before it is handed to a vehicle or recycled, so it is
 * never in two places at once.
 */
#include "passengers/waiting_area_manager.h"

#include <algorithm>

#include "foundation/game_manager.h"
#include "passengers/move_component.h"
#include "vehicles/base_vehicle_mono.h"

void WaitingAreaManager::AddPeople(MoveComponent* moveComponent) {
  if (!moveComponent) return;
  // The duplicate test comes before the count: adding the same passenger twice must lower the
  // level's number by one, not two.
  for (auto& ref : waitPeoples)
    if (ref.get() == moveComponent) return;
  // Counted off here, once: the vehicle that later seats it does not count it again.
  GameManager::Instance()->SubPeople();
  moveComponent->gameObject().SetActive(false);
  waitPeoples.emplace_back(moveComponent);
}

void WaitingAreaManager::Clean() {
  std::vector<engine::Ref<MoveComponent>> all;
  // The list is emptied first, so whatever ResycleSelf sets off meets an empty list and cannot
  // disturb this loop.
  all.swap(waitPeoples);
  for (auto& ref : all)
    if (MoveComponent* p = ref.get()) p->ResycleSelf();
}

void WaitingAreaManager::CheakBus(BaseVehicleMono* busComponent) {
  if (!busComponent) return;
  // A separate list of pointers, which lets the loop below erase from waitPeoples without
  // upsetting its own iteration.
  std::vector<MoveComponent*> candidates;
  for (auto& ref : waitPeoples)
    if (MoveComponent* p = ref.get(); p && p->skinType == busComponent->skinType) candidates.push_back(p);
  // Ordinary before special; among one kind the order does not matter.
  std::sort(candidates.begin(), candidates.end(),
            [](const MoveComponent* a, const MoveComponent* b) { return a->special < b->special; });

  // A negative capacity is raised to 0 before the cast, which would otherwise make it huge. With
  // capacity 4 and six candidates the first four are looked at, and one that is turned down still
  // uses up its look.
  const size_t looked = std::min(candidates.size(), static_cast<size_t>(std::max(0, busComponent->Capacity())));
  for (size_t i = 0; i < looked; ++i) {
    MoveComponent* c = candidates[i];
    // Asked afresh for each candidate, because boarding the previous one can change what the
    // vehicle needs.
    const bool needed = c->IsSpecial() ? busComponent->IsNeedSpecialPeople() : busComponent->IsNeedNomralPeople();
    if (!needed) continue;  // keeps waiting
    std::erase_if(waitPeoples, [c](const engine::Ref<MoveComponent>& r) { return r.get() == c; });
    busComponent->AddHurtPlayer(c);
  }
}
