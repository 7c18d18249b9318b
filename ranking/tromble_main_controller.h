#pragma once
// The menu scene's controller of the parade of province buses: the material
// tables the buses and dancers use, the province list it sorts, the rank of
// the player's province (ID), and the refresh that renumbers the road and
// writes the player's rank into the menu's tip line whenever the rank
// client publishes new standings, however late they come.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "foundation/mono_singleton.h"
#include "ranking/ranking_data_access.h"
#include "ranking/tromble_dance_pool.h"

class TrombleRayCastController;

class TrombleMainController : public MonoSingleton<TrombleMainController> {
 public:
  std::vector<std::string> skinMats;  // dancer materials by DanceSkinType (asset paths)
  std::vector<std::string> carMats;   // bus paints by DanceSkinType (asset paths)
  std::shared_ptr<RankingProvinceList> data;
  std::vector<DanceSkinType> basicProvinceData;  // bus colour by rank; entry 0 unused
  engine::Ref<TrombleRayCastController> rayCastController;
  int ID = 0;

  // The stored province.
  std::string provinceName() const;

  // The listener on the rank client's store.
  void Init(const std::string& key, const std::any& Data);
  // The refresh at scene start.
  void TrombleRefreshData();
  // Renumbers the road from the recycler's bus with the current list, nothing else.
  void Init();
  // After a province was chosen: new ID and tip, no renumbering.
  void TrombleUpdateTip(const std::string& uid);
  // The entry of rank id (1-based); none for 0 and beyond the list.
  const RankingProvinceData* TrombleSelectData(int id) const;

  // The material of a DanceSkinType from one of the tables; none outside it.
  static std::shared_ptr<engine::Material> MaterialAt(const std::vector<std::string>& table, DanceSkinType type);

  void Awake() override;
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  // Sort, ID, renumber, tip over the given list.
  void Refresh(std::shared_ptr<RankingProvinceList> list);
  static int RankOf(const RankingProvinceList& list, const std::string& name);
};
