/*
 * Turns the first seats of an ordinary bus into wheelchair places for one ride. Init clears the
 * last ride's boards, hangs a new one by each special seat, switches the seat and wheelchair
 * renderers to match, and ends with the base Init. GetSeat then picks the renderer by the same
 * split, so seat marking lands on the one that shows.
 */
#include "vehicles/special_bus_component.h"

#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "passengers/game_res_loader.h"

engine::Renderer* SpecialBusComponent::WheelchairRenderer(int index) const {
  if (index < 0 || index >= static_cast<int>(wheelchairRenderers.size())) return nullptr;
  return wheelchairRenderers[static_cast<size_t>(index)].get();
}

void SpecialBusComponent::Init(int count) {
  // At once, not at the end of the frame: the new boards take the same places.
  std::vector<engine::Ref<engine::GameObject>> old;
  old.swap(specialBoards);
  for (auto& board : old)
    if (engine::GameObject* g = board.get()) engine::DestroyImmediate(g);

  if (count > 0) {
    std::shared_ptr<engine::Template> sign = GameResLoader::LoadSpecialSignTemplate();
    // Without the sign template the loop is skipped and the bus goes without boards; the renderers
    // below are still switched.
    for (int i = 0; i < count && sign; ++i) {
      engine::Transform* point = GetSeatPoint(i);
      engine::Transform* holder = point ? point->parent() : nullptr;
      if (!holder) {
        engine::Log::Errorf("{}: seat {} has no seat point to put a sign board by", gameObject().name(), i);
        continue;
      }
      engine::GameObject* board = engine::Instantiate(*sign, &holder->gameObject());
      if (!board) continue;
      engine::Transform& t = board->transform();
      t.SetLocalPosition(kBoardLocalPosition);
      t.SetLocalEulerAngles(kBoardLocalEuler);
      t.SetLocalScale({kBoardScale, kBoardScale, kBoardScale});
      board->SetActive(true);  // the stored board is kept switched off
      specialBoards.emplace_back(board);
    }
  }

  for (int i = 0; i < static_cast<int>(seatRenders.size()); ++i) {
    // With a count of 2 on four seats, seats 0 and 1 show their wheelchair and 2 and 3 the plain
    // seat; 0 shows plain seats throughout. The test uses count, not GetSeat, which goes by the
    // stored specialCount.
    if (engine::Renderer* seat = seatRenders[static_cast<size_t>(i)].get()) seat->SetEnabled(i >= count);
    if (engine::Renderer* chair = WheelchairRenderer(i)) chair->SetEnabled(i < count);
  }
  BusComponent::Init(count);
}

engine::Renderer* SpecialBusComponent::GetSeat(int index) {
  if (index < specialCount) return WheelchairRenderer(index);
  return BusComponent::GetSeat(index);
}

void SpecialBusComponent::Serialize(engine::FieldVisitor& v) {
  BusComponent::Serialize(v);
  engine::Field(v, "wheelchairRenderers", wheelchairRenderers);
}
