#pragma once
// The dancing crowd on one parade bus: seats filled from the dance pool and
// shuffled over the bus's places, seat 2 kept for the player's own figure,
// and the player box and boss box beside it.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class TrombleDancerTag;

class TrombleBusDancer : public engine::Behaviour {
 public:
  static constexpr int kPlayerSeat = 2;

  std::vector<engine::Ref<engine::Transform>> DancerParent;  // the seats; index 2 is the player seat
  std::vector<engine::Ref<engine::Transform>> SwapParent;    // the places on the bus
  engine::Ref<engine::Transform> PlayerBox;
  engine::Ref<engine::Transform> BossBox;
  engine::Ref<engine::Transform> PlayerBoxTag;
  engine::Ref<TrombleDancerTag> dancerTag;

  // Neither argument is read.
  void TrombleRefreshDancer(bool isPlayerBus, const std::string& Name);
  void TrombleRefreshBusData(bool isPlayerBus, bool isBossBus, const std::string& Name);
  void TrombleRefrshBossData(bool isBossBus);

  // The player box's text ("你为{0}省加了{1}分" or without 省, see TrombleBusInfo::IsProvince).
  static std::string PlayerBoxText(const std::string& name, int points);

  void LateUpdate() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Transform* PlayerSeat() const;
  engine::GameObject* SeatFigure(int index) const;
  void TrombleChangePlayerSkin();
  void TrombleChangeNormalSkin();
  void SetPlayerBoxText(const std::string& text);
  static void Seat(engine::GameObject* figure, engine::Transform* seat);
};
