/*
 * Gives each bus of the parade its rank and everything drawn from it. A refresh enters at one
 * TrombleBusNode, which stores its rank, updates its labels and dancers, then passes rank minus or
 * plus one along the PrevNode and NextNode links. TrombleBusInfo turns a rank into texts, sign
 * colour, paint and boss or ordinary models, reading the standings from TrombleMainController.
 * When a bus is moved to the other end of the chain it only changes position and its own links,
 * and it keeps its old rank until the next walk reaches it.
 */
#include "ranking/tromble_bus_node.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/player_progress_prefs.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/tromble_bus_dancer.h"
#include "ranking/tromble_main_controller.h"

// ---- labels ----

bool TrombleBusInfo::IsProvince(std::string_view name) {
  // The whole name must match: 广东 is found, 广东省 is not.
  return std::find(provinces.begin(), provinces.end(), name) != provinces.end();
}

void TrombleBusInfo::Awake() {
  if (PlayerText) PlayerText->gameObject().SetActive(true);
}

// A rank without a standings entry is drawn as the boss bus, and the early return leaves sign
// colour and paint as they were.
void TrombleBusInfo::TrombleReFreshUI(int Id) {
  TrombleMainController* main = TrombleMainController::Instance();
  const RankingProvinceData* entry = main->TrombleSelectData(Id);
  if (!entry) {
    if (ProvinceText) ProvinceText->text.clear();
    if (busTextMesh) busTextMesh->text = kBossName;
    if (PlayerText) PlayerText->text = kBossLine;
    TrombleShowBossModel(true);
    return;
  }
  if (ProvinceText) ProvinceText->text = fmt::format("第{0}名", Id);
  if (busTextMesh) busTextMesh->text = entry->name + "队";
  // For a score of 120, 广东 reads "广东省" over "120分", while 北京, not in the list, keeps its bare
  // name.
  if (PlayerText)
    PlayerText->text = IsProvince(entry->name) ? fmt::format("{0}省\n{1}分", entry->name, entry->score)
                                               : fmt::format("{0} \n{1}分", entry->name, entry->score);
  if (Id == main->ID)
    TrombleChangeTextColorGreen();
  else
    TrombleChangeTextColorBrown();
  // The rank itself is the index here, so entry 0 is never used for paint, and a rank past the end
  // of the table keeps the paint the bus already has.
  if (Id >= 1 && Id < static_cast<int>(main->basicProvinceData.size()))
    TrombleChangeBusSkin(main->basicProvinceData[static_cast<size_t>(Id)]);
  TrombleShowBossModel(false);
}

void TrombleBusInfo::TrombleShowBossModel(bool isShow) {
  for (auto& m : BossModels)
    if (m) m->SetActive(isShow);
  for (auto& m : NormalModels)
    if (m) m->SetActive(!isShow);
}

// The colour goes through a property block on this one renderer, so a material shared with other
// signs is not edited.
void TrombleBusInfo::SetTextColor(engine::Color c) {
  if (!textRenderer) return;
  engine::MaterialPropertyBlock block;
  block.SetColor(engine::Material::kColor, c);
  textRenderer->SetPropertyBlock(block);
  // A 3D text draws in its own colour; keep the two in step.
  if (auto* text = dynamic_cast<engine::TextMesh*>(textRenderer.get())) text->color = c;
}

void TrombleBusInfo::TrombleChangeTextColorGreen() { SetTextColor(greenColor); }
void TrombleBusInfo::TrombleChangeTextColorBrown() { SetTextColor(brownColor); }

// Only slot 0 is repainted and the other slots keep their materials. A skin without a material
// leaves the bus as it is.
void TrombleBusInfo::TrombleChangeBusSkin(DanceSkinType danceSkinType) {
  auto paint = TrombleMainController::MaterialAt(TrombleMainController::Instance()->carMats, danceSkinType);
  if (!paint) return;
  for (auto& r : BusMesh) {
    if (!r) continue;
    auto list = r->sharedMaterials();
    if (list.empty()) list.push_back(paint);
    else list[0] = paint;
    r->SetMaterials(std::move(list));
  }
}

void TrombleBusInfo::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "ProvinceText", ProvinceText);
  engine::Field(v, "PlayerText", PlayerText);
  engine::Field(v, "busTextMesh", busTextMesh);
  engine::Field(v, "BusMesh", BusMesh);
  engine::Field(v, "textRenderer", textRenderer);
  engine::Field(v, "BossModels", BossModels);
  engine::Field(v, "NormalModels", NormalModels);
}

// ---- chain ----

bool TrombleBusNode::IsPlayerBus(int r) {
  // Once the boss is beaten no ranked bus counts as the player's. Testing r >= 1 first keeps rank
  // 0 out even while the player's ID is 0.
  return r >= 1 && r == TrombleMainController::Instance()->ID && !PlayerProgressPrefs::IsBossBeaten();
}

// Either component may be absent, which is why later uses of both are guarded. The pool is looked
// up only here, so the subscription is made now or not at all.
void TrombleBusNode::Awake() {
  busInfo = GetComponent<TrombleBusInfo>();
  busDancer = GetComponent<TrombleBusDancer>();
  if (busDancer) busDancer->TrombleRefreshDancer(false, {});
  if (TrombleDancePool* pool = TrombleDancePool::Instance()) {
    engine::Ref<TrombleBusNode> self(this);
    // The list holds a Ref instead of a bare pointer, so an entry whose bus is gone does nothing.
    pool->ChangeSkin.push_back([self] {
      if (TrombleBusNode* node = self.get()) node->TrombleOnSkinChanged();
    });
  } else {
    engine::Log::Error("TrombleBusNode: no dance pool; this bus keeps its figure on a skin change");
  }
}

void TrombleBusNode::TrombleRefreshRank(int rankId, int maxCount, bool isPrev, bool isNext) {
  RefreshRank(rankId, maxCount, isPrev, isNext, 0);
}

// Starting at rank 5 with both flags set, the bus ahead gets 4 and carries on backward only, and
// the bus behind gets 6 and carries on forward only. Depth counts the links followed from the
// starting bus, which has depth 0.
void TrombleBusNode::RefreshRank(int r, int max, bool isPrev, bool isNext, int depth) {
  // Every continuation goes one way with ranks toward 0 or max, so a sound
  // chain ends by itself; a bound guards against links made into a loop.
  if (depth > kMaxWalk) {
    engine::Log::Errorf("TrombleBusNode: the rank walk passed {} buses; the chain's links loop, stopped", kMaxWalk);
    return;
  }
  RankId = r;
  MaxCount = max;
  if (r == 0) {
    if (busInfo) busInfo->TrombleReFreshUI(0);
    if (NextNode && isNext) NextNode->RefreshRank(1, max, false, true, depth + 1);
    if (busDancer) busDancer->TrombleRefrshBossData(PlayerProgressPrefs::IsBossBeaten());
    return;
  }
  // Set up once per placement, and again when the bus became or stopped
  // being the player's: standings that arrive late still seat the figure.
  const bool playerBus = IsPlayerBus(r);
  if (!hasReceiveData || playerBus != seatedAsPlayerBus_) {
    hasReceiveData = true;
    seatedAsPlayerBus_ = playerBus;
    if (busDancer) busDancer->TrombleRefreshBusData(playerBus, false, PlayerProfilePrefs::GetProvince());
  }
  // Unlike the seats, the labels are rewritten on each refresh, so changed scores show without a
  // new placement.
  if (busInfo) busInfo->TrombleReFreshUI(r);
  if (r == 1) {
    if (NextNode && isNext) NextNode->RefreshRank(2, max, false, true, depth + 1);
    // A bus just brought from behind rank 2 to the front still carries rank 3. It becomes the boss
    // bus here, and both flags are false so the walk ends with it.
    if (PrevNode && PrevNode->RankId == 3) PrevNode->RefreshRank(0, max, false, false, depth + 1);
  } else if (r == max) {
    if (PrevNode && isPrev) PrevNode->RefreshRank(max - 1, max, true, false, depth + 1);
  } else {
    if (PrevNode && isPrev) PrevNode->RefreshRank(r - 1, max, true, false, depth + 1);
    if (NextNode && isNext) NextNode->RefreshRank(r + 1, max, false, true, depth + 1);
  }
}

// Puts this bus ahead of Node, toward greater x: with Node at x 50 it lands at 75. Only this bus's
// links are set, so the caller must point Node back at it and cut the link from its former
// neighbour. Clearing hasReceiveData makes the next refresh seat the dancers again.
void TrombleBusNode::TrombleMovePrev(TrombleBusNode* Node) {
  if (!Node) return;
  transform().SetLocalPosition(Node->transform().localPosition() + engine::Vec3{kSpacing, 0, 0});
  PrevNode = nullptr;
  NextNode = Node;
  if (busDancer) busDancer->TrombleRefreshDancer(false, {});
  hasReceiveData = false;
  seatedAsPlayerBus_ = false;
}

// The mirror move, behind Node: from x 50 to 25. The caller again completes the links on the other
// side.
void TrombleBusNode::TrombleMoveNext(TrombleBusNode* Node) {
  if (!Node) return;
  transform().SetLocalPosition(Node->transform().localPosition() - engine::Vec3{kSpacing, 0, 0});
  PrevNode = Node;
  NextNode = nullptr;
  if (busDancer) busDancer->TrombleRefreshDancer(false, {});
  hasReceiveData = false;
  seatedAsPlayerBus_ = false;
}

// Goes past the once-per-placement check in RefreshRank, because the rank is unchanged while the
// figure to show is not.
void TrombleBusNode::TrombleOnSkinChanged() {
  if (!busDancer) return;
  busDancer->TrombleRefreshBusData(IsPlayerBus(RankId), RankId == 0, PlayerProfilePrefs::GetProvince());
  busDancer->TrombleRefrshBossData(RankId == 0 && PlayerProgressPrefs::IsBossBeaten());
}

// Rank and seating state are not stored; they are set by the first refresh.
void TrombleBusNode::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "Id", Id);
  engine::Field(v, "PrevNode", PrevNode);
  engine::Field(v, "NextNode", NextNode);
}
