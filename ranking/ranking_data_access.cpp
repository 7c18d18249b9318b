#include "ranking/ranking_data_access.h"

#include "ranking/tromble_ranking_uer_data_controller.h"

namespace {

struct StandIn {
  // Kept apart from owner: a destroyed owner reads as null too, yet must not bring the controller
  // back.
  bool installed = false;
  engine::Ref<engine::Component> owner;
  IRankingUserData* client = nullptr;
};

StandIn& Slot() {
  static StandIn slot;
  return slot;
}

}  // namespace

IRankingUserData* RankingDataAccess::GetRankingUserData() {
  StandIn& s = Slot();
  if (s.installed) return s.owner ? s.client : nullptr;
  return TrombleRankingUerDataController::Instance();
}

void RankingDataAccess::SetRankingUserData(engine::Component* owner, IRankingUserData* client) {
  StandIn& s = Slot();
  s.installed = owner != nullptr;
  s.owner = owner;
  s.client = owner ? client : nullptr;
}
