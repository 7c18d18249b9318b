/*
 * Seats figures from the dance pool on a parade bus and exchanges the one at kPlayerSeat between
 * the player model and a normal figure. TrombleRefreshDancer fills and shuffles the seats; the bus
 * and boss refreshes work on the seated figure and show or hide the two boxes. The skin methods
 * also record the figure's anchor in PlayerBoxTag, which LateUpdate reads to place the boxes. A
 * seat's figure is its first child, so a seat without children counts as empty.
 */
#include "ranking/tromble_bus_dancer.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "foundation/player_progress_prefs.h"
#include "ranking/tromble_bus_node.h"
#include "ranking/tromble_dance_pool.h"

namespace {

// Reorders in place. Draws come from the engine's seeded random (never the
// clock), so one seed seats every figure the same way.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  engine::Random& random = engine::Random::Get();
  for (int i = 0; i < n; ++i) {
    const int j = random.Range(0, n - 1);
    if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  return list;
}

}  // namespace

std::string TrombleBusDancer::PlayerBoxText(const std::string& name, int points) {
  // Only a province reads "<name>省"; a municipality or region stands by its name.
  if (TrombleBusInfo::IsProvince(name)) return fmt::format("你为{0}省加了{1}分", name, points);
  return fmt::format("你为{0}加了{1}分", name, points);
}

engine::Transform* TrombleBusDancer::PlayerSeat() const {
  if (DancerParent.size() <= static_cast<size_t>(kPlayerSeat)) return nullptr;
  return DancerParent[kPlayerSeat].get();
}

engine::GameObject* TrombleBusDancer::SeatFigure(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= DancerParent.size()) return nullptr;
  engine::Transform* seat = DancerParent[static_cast<size_t>(index)].get();
  if (!seat || seat->childCount() == 0) return nullptr;
  return &seat->GetChild(0)->gameObject();
}

// Null on either side does nothing, so callers can pass pool results straight in. Clearing the
// local pose puts the figure exactly at the seat.
void TrombleBusDancer::Seat(engine::GameObject* figure, engine::Transform* seat) {
  if (!figure || !seat) return;
  figure->transform().SetParent(seat, false);
  figure->transform().SetLocalPosition({0, 0, 0});
  figure->transform().SetLocalRotation({});
}

void TrombleBusDancer::TrombleRefreshDancer(bool /*isPlayerBus*/, const std::string& /*Name*/) {
  TrombleDancePool* pool = TrombleDancePool::Instance();
  if (!pool) {
    engine::Log::Error("TrombleBusDancer: no dance pool; the bus stays empty");
    return;
  }
  for (size_t i = 0; i < DancerParent.size(); ++i) {
    engine::Transform* seat = DancerParent[i].get();
    // Occupied seats keep their figures, so a repeated call fills only the gaps.
    if (!seat || seat->childCount() > 0) continue;
    // Indices 0 to 7 get normal people and later ones skinned people, by the order before the
    // shuffle below.
    Seat(i <= 7 ? pool->CreateNormalPeople() : pool->TrombleCreateSkinPeople(false), seat);
  }
  // A player model still sitting here from earlier is handed to the pool, and a normal figure
  // takes its place.
  if (engine::GameObject* figure = SeatFigure(kPlayerSeat)) {
    TrombleDancerTag* tag = figure->GetComponent<TrombleDancerTag>();
    if (tag && tag->isPlayer) {
      pool->TrombleSetPlayerModel(tag);
      Seat(pool->TrombleGetNormalModel(), PlayerSeat());
    }
  }
  // Reorders DancerParent itself, so kPlayerSeat afterwards names whichever seat landed at that
  // index. The exchange above must come first, or it would look at a different seat.
  Shuffle(DancerParent);
  // Seat i moves under place i and takes its figure along. Seats without a matching place stay
  // where they are.
  for (size_t i = 0; i < DancerParent.size() && i < SwapParent.size(); ++i) {
    engine::Transform* seat = DancerParent[i].get();
    if (!seat || !SwapParent[i]) continue;
    seat->SetParent(SwapParent[i].get(), false);
    seat->SetLocalPosition({0, 0, 0});
    seat->SetLocalRotation({});
    seat->SetLocalScale({1, 1, 1});
  }
}

void TrombleBusDancer::SetPlayerBoxText(const std::string& text) {
  if (!PlayerBox || PlayerBox->childCount() == 0) return;
  engine::GameObject& inner = PlayerBox->GetChild(0)->gameObject();
  if (inner.childCount() == 0) return;
  engine::GameObject* label = inner.GetChild(0);
  // The label may be a mesh or a UI text; whichever component is there gets the words.
  if (auto* mesh = label->GetComponent<engine::TextMesh>()) mesh->text = text;
  if (auto* ui = label->GetComponent<engine::Text>()) ui->SetText(text);
}

static void Show(engine::Ref<engine::Transform>& box, bool on) {
  if (box) box->gameObject().SetActive(on);
}

void TrombleBusDancer::TrombleRefreshBusData(bool isPlayerBus, bool isBossBus, const std::string& Name) {
  if (isPlayerBus) {
    engine::Log::Info("是PlayerBus");
    const int passed = PlayerProgressPrefs::GetPassedLevelCount();
    if (passed < 2) {
      Show(PlayerBox, false);
      return;
    }
    Show(PlayerBox, true);
    Show(BossBox, false);
    // passed is at least 2 here, so the points start at 1: 2 passed levels give 1 point, 5 give 4.
    SetPlayerBoxText(PlayerBoxText(Name, passed - 1));
    TrombleChangePlayerSkin();
    return;
  }
  Show(PlayerBox, false);
  // A boss bus keeps its boss box and figure as they are here; TrombleRefrshBossData sets both.
  if (isBossBus) return;
  Show(BossBox, false);
  TrombleChangeNormalSkin();
}

void TrombleBusDancer::TrombleRefrshBossData(bool isBossBus) {
  if (!isBossBus) return;
  Show(BossBox, true);
  TrombleChangePlayerSkin();
}

void TrombleBusDancer::TrombleChangePlayerSkin() {
  TrombleDancePool* pool = TrombleDancePool::Instance();
  engine::GameObject* figure = SeatFigure(kPlayerSeat);
  if (!pool || !figure) return;
  TrombleDancerTag* tag = figure->GetComponent<TrombleDancerTag>();
  // Recorded before the early return below, so the boxes follow the seated figure even when its
  // skin already fits.
  if (tag) {
    dancerTag = tag;
    PlayerBoxTag = tag->Anchor();
  }
  const int skin = TrombleUsedSkin();
  if (tag && tag->isPlayer && tag->SkinId == skin) return;
  // The seated figure goes to the pool by kind: player models and normal figures are handed in
  // through different calls.
  if (tag && tag->isPlayer)
    pool->TrombleSetPlayerModel(tag);
  else
    pool->TrombleSetNormalModel(figure);
  TrombleDancerTag* player = pool->TrombleGetPlayerModel();
  if (!player) return;
  player->gameObject().SetActive(true);
  Seat(&player->gameObject(), PlayerSeat());
  player->isPlayer = true;
  player->SkinId = skin;
  dancerTag = player;
  PlayerBoxTag = player->Anchor();
}

void TrombleBusDancer::TrombleChangeNormalSkin() {
  TrombleDancePool* pool = TrombleDancePool::Instance();
  if (!pool || !PlayerSeat()) return;
  engine::GameObject* figure = SeatFigure(kPlayerSeat);
  if (!figure) {
    // Another bus took the player model from this seat: fill the gap.
    figure = pool->TrombleGetNormalModel();
    Seat(figure, PlayerSeat());
    if (!figure) return;
  }
  TrombleDancerTag* tag = figure->GetComponent<TrombleDancerTag>();
  if (tag) {
    dancerTag = tag;
    PlayerBoxTag = tag->Anchor();
  }
  // A normal figure may stay; only a player model is exchanged.
  if (!tag || !tag->isPlayer) return;
  pool->TrombleSetPlayerModel(tag);
  engine::GameObject* other = pool->TrombleGetNormalModel();
  if (!other) return;
  other->SetActive(true);
  Seat(other, PlayerSeat());
  if (TrombleDancerTag* t = other->GetComponent<TrombleDancerTag>()) {
    t->isPlayer = false;
    t->SkinId = 0;
    dancerTag = t;
    PlayerBoxTag = t->Anchor();
  }
}

void TrombleBusDancer::LateUpdate() {
  // Without an anchor both boxes keep their last position.
  if (!PlayerBoxTag) return;
  const engine::Vec3 at = PlayerBoxTag->position();
  // Over the figure's head, where a look at the figure finds it.
  if (PlayerBox) PlayerBox->SetPosition(at + engine::Vec3{0, 0.3f, 0});
  // Half a unit above PlayerBox, so the two boxes do not share a spot.
  if (BossBox) BossBox->SetPosition(at + engine::Vec3{0, 0.8f, 0});
}

void TrombleBusDancer::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "DancerParent", DancerParent);
  engine::Field(v, "SwapParent", SwapParent);
  engine::Field(v, "PlayerBox", PlayerBox);
  engine::Field(v, "BossBox", BossBox);
  engine::Field(v, "PlayerBoxTag", PlayerBoxTag);
}
