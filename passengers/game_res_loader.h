#pragma once
// Loads the stored assets that put figures and levels on screen, and holds
// the three steps that turn a raw passenger model into its walking, seated
// or knocked-down form. Only the skin configuration is kept (per World).
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/assets/template.h"

class PlayerSkin;
struct SkinMaterialsDataConfig;

class GameResLoader {
 public:
  static constexpr std::string_view kSkinMaterialsConfigPath = "Skins/People/SkinMaterialsDataConfig";

  // The one shared configuration: loaded on first use (and again while it is
  // missing), the same object afterwards.
  static std::shared_ptr<SkinMaterialsDataConfig> GetSkinMaterialsConfig();

  // The level catalogue "LevelDataConfig"; the caller names its record type and keeps it.
  template <class T>
  static std::shared_ptr<T> LoadLevelDataConfig() {
    return engine::LoadRecord<T>("LevelDataConfig");
  }
  // "Level/" + levelName; the caller copies it under its level root.
  static std::shared_ptr<engine::Template> LoadLevelItem(std::string_view levelName);
  // "BusStations/LV" + index.
  static std::shared_ptr<engine::Template> LoadBusStation(int index);
  // The sign board of a special seat, "canjiren_paizi".
  static std::shared_ptr<engine::Template> LoadSpecialSignTemplate();

  // A passenger model "Prefabs/" + skinName, made as an inactive object under
  // holder (none: the scene root); its PlayerSkin with the slot map built.
  // None, and a log line, when the asset is missing or has no PlayerSkin.
  static PlayerSkin* LoadPlayerSkin(std::string_view skinName, engine::GameObject* holder = nullptr);
  // "Prefabs/main{id}_blue".
  static PlayerSkin* LoadPlayerSkin(int id, engine::GameObject* holder = nullptr);

  // Each returns the object equipped for its kind (see the .cpp).
  static engine::GameObject* SetupMovePeople(engine::GameObject* player);
  static engine::GameObject* SetupSeatPeople(engine::GameObject* player);
  // Returns the new knocked-down wrapper holding the model.
  static engine::GameObject* SetupHitPeople(engine::GameObject* player);

  // A template copied with its root switched off, so nothing in it wakes
  // before its owner activates it.
  static engine::GameObject* InstantiateInactive(const engine::Template& tmpl, engine::GameObject* parent);

  // The layer passengers are on ("Player"), named on first use.
  static int PlayerLayer();
};
