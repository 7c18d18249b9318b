#pragma once
// One bus of the menu parade: its place in the chain of buses and its rank
// (TrombleBusNode), and its labels, highlight, paint and boss model
// (TrombleBusInfo). Rank r >= 1 is position r of the sorted standings; rank 0
// is the boss convoy.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/assets/serialize.h"
#include "ranking/tromble_dance_pool.h"

class TrombleBusDancer;

class TrombleBusInfo : public engine::Behaviour {
 public:
  static constexpr const char* kBossName = "BOSS车队";
  static constexpr const char* kBossLine = "只有0.1%的人\n能站上这辆车！";
  // The names that read as "<name>省"; the municipalities and regions do not.
  static constexpr std::array<std::string_view, 23> provinces = {
      "黑龙江", "吉林", "辽宁", "河北", "甘肃", "青海", "陕西", "河南", "山东", "山西", "安徽", "湖北",
      "湖南",   "江苏", "四川", "贵州", "云南", "浙江", "江西", "广东", "福建", "台湾", "海南"};
  static constexpr engine::Color brownColor{0.45f, 0.36f, 0.27f, 1.0f};
  // A deep green: the lighter one reads at about 2 : 1 on the light sign board.
  static constexpr engine::Color greenColor{0.0f, 0.35f, 0.15f, 1.0f};

  engine::Ref<engine::TextMesh> ProvinceText;
  engine::Ref<engine::TextMesh> PlayerText;
  engine::Ref<engine::TextMesh> busTextMesh;
  std::vector<engine::Ref<engine::Renderer>> BusMesh;
  engine::Ref<engine::Renderer> textRenderer;
  std::vector<engine::Ref<engine::GameObject>> BossModels;
  std::vector<engine::Ref<engine::GameObject>> NormalModels;

  static bool IsProvince(std::string_view name);

  void TrombleReFreshUI(int Id);
  void TrombleShowBossModel(bool isShow);
  void TrombleChangeTextColorGreen();
  void TrombleChangeTextColorBrown();
  void TrombleChangeBusSkin(DanceSkinType danceSkinType);

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void SetTextColor(engine::Color c);
};

class TrombleBusNode : public engine::Behaviour {
 public:
  static constexpr float kSpacing = 25.0f;
  // No chain of the scene is longer; a walk that goes on further has met a
  // loop in the links and stops with a log line.
  static constexpr int kMaxWalk = 64;

  int Id = 0;
  engine::Ref<TrombleBusNode> PrevNode;
  engine::Ref<TrombleBusNode> NextNode;
  int RankId = 0;
  int MaxCount = 0;
  engine::Ref<TrombleBusInfo> busInfo;
  engine::Ref<TrombleBusDancer> busDancer;
  bool hasReceiveData = false;

  void TrombleRefreshRank(int rankId, int maxCount, bool isPrev, bool isNext);
  void TrombleMovePrev(TrombleBusNode* Node);
  void TrombleMoveNext(TrombleBusNode* Node);
  void TrombleOnSkinChanged();

  // Whether rank r is the player's bus now.
  static bool IsPlayerBus(int r);

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void RefreshRank(int rankId, int maxCount, bool isPrev, bool isNext, int depth);
  bool seatedAsPlayerBus_ = false;  // whether the last set-up was as the player's bus
};
