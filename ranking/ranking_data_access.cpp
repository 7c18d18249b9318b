#include "ranking/ranking_data_access.h"

namespace {

struct ClientSlot {
  engine::Ref<engine::Component> owner;
  IRankingUserData* client = nullptr;
};

ClientSlot& Slot() {
  static ClientSlot slot;
  return slot;
}

}  // namespace

IRankingUserData* RankingDataAccess::GetRankingUserData() {
  ClientSlot& s = Slot();
  return s.owner ? s.client : nullptr;
}

void RankingDataAccess::SetRankingUserData(engine::Component* owner, IRankingUserData* client) {
  ClientSlot& s = Slot();
  s.owner = owner;
  s.client = owner ? client : nullptr;
}
