#pragma once
// The capsule catalogue's records and the in-memory view of one item.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/serialize.h"

// The item groups. The enumerator names are part of save keys and of the
// picture path, so they are spelled as the server files them.
enum class GashaponCollectType {
  colorfulChristmas = 0,
  cuteMouse = 1,
  cocoMilk = 2,
  shoolBus = 3,
  penguinBaby = 4,
  shoolGril = 5,
  myMoto = 6,
  snowman = 7,
  cow = 8,
  panda = 9,
  sheep = 10,
  happlyDog = 11,
};
inline constexpr int kGashaponGroupCount = 12;

// The enumerator's name; a value outside the table gives its decimal digits.
std::string GashaponTypeName(GashaponCollectType type);
bool IsKnownGashaponType(int value);

struct GashaponData {
  int index = 0;
  std::string name;
  GashaponCollectType collectTpye = GashaponCollectType::colorfulChristmas;
  void Serialize(engine::FieldVisitor& v);
};

struct GashaponGroup {
  std::string groupName;
  GashaponCollectType collectTpye = GashaponCollectType::colorfulChristmas;
  std::vector<GashaponData> gashaponDatas;
  void Serialize(engine::FieldVisitor& v);
  // The item list as a JSON array.
  std::string ToString() const;
};

struct ListGashaponGroup {
  std::vector<GashaponGroup> gashaponGroups;
  ListGashaponGroup() = default;
  explicit ListGashaponGroup(std::vector<GashaponGroup> groups) : gashaponGroups(std::move(groups)) {}
  void Serialize(engine::FieldVisitor& v);
};

// Saved unlock states of one item.
inline constexpr int kGashaponLocked = 0;
inline constexpr int kGashaponNew = 1;
inline constexpr int kGashaponSeen = 2;

struct GashaponUnLockData {
  bool IsUnLock = false;
  bool IsNew = false;
  GashaponData gashaponData;

  GashaponUnLockData() = default;
  GashaponUnLockData(bool unlock, bool isNew, GashaponData data)
      : IsUnLock(unlock), IsNew(isNew), gashaponData(std::move(data)) {}
  // The flags of a saved state (0 locked, 1 new, 2 seen).
  static GashaponUnLockData FromState(int state, GashaponData data);
  // Opened in the album: no longer new, saved as seen.
  void MarkSeen();
};
