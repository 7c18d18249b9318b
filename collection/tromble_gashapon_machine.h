#pragma once
// The capsule machine: coins, the catalogue of twelve item groups, the saved
// unlock state of every item and the draw pool of the items still locked.
//
// One scene object of the menu carries it; the instance is reachable through
// GetGashaponMachine() from its creation and loads the catalogue ("Gashapon")
// when the scene starts. Coins, cooling time and unlock states are static:
// they live in the save store and work in every scene.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collection/gashapon_records.h"
#include "engine/core/object.h"
#include "engine/assets/texture.h"

class DownLoadImageFormServer;

class TrombleGashaponMachine : public engine::Behaviour {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  static constexpr const char* GASHAPON_COIN = "GASHAPON_COIN";
  static constexpr const char* GASHAPON_COOLINGTIME = "GASHAPON_COOLINGTIME";
  static constexpr const char* GASHAPONDATA = "GASHAPONDATA_";
  static constexpr const char* IMG_PREFIX = "IMAGE_";
  static constexpr const char* DATE_IMG_PREFIX = "DATE_IMAGE_";
  // Between two video coins.
  static constexpr double kVideoCoinHours = 3;
  // A cached picture is fresh this long after its download.
  static constexpr double kPictureFreshDays = 3;

  static int Coin();
  static void Coin(int value);
  static std::string TrombleCoolingTime();
  static void TrombleCoolingTime(std::string_view value);
  // Whether a video coin may be given now: no cooling time, one that cannot
  // be read back, or one more than three hours old. A time later than now
  // counts as now and is saved so.
  static bool VideoCoinReady();
  static int TrombleGetUnLock(GashaponCollectType type, int index);
  static void SetUnLockNew(GashaponCollectType type, int index);
  static void SetUnLockSeen(GashaponCollectType type, int index);
  static TrombleGashaponMachine* GetGashaponMachine();

  // The picture service; a sibling component by default.
  engine::Ref<DownLoadImageFormServer> loadImageFormServer;
  int maxCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reads the catalogue text: a JSON array of groups. A group whose type is
  // unknown or already seen, or whose items break the rules (another type,
  // a repeated index), is logged and skipped; unreadable text gives none.
  void LoadCatalogue(std::string_view text);

  void UpLockGashaponGroup(GashaponCollectType type, int index);
  // One locked item at random, taken out of the pool; false when it is empty.
  bool TrombleGetRandomGashapon(GashaponData& data);
  bool TryGetPageData(GashaponCollectType type, std::vector<std::shared_ptr<GashaponUnLockData>>*& data,
                      std::string& title);
  std::string TrombleGetUnLockProgress() const;
  int PoolCount() const { return static_cast<int>(pool_.size()); }

  // The item's picture, to the callback: from the cache inside the call when
  // it is fresh; a stale copy inside the call while a new one is fetched; a
  // download otherwise, answered frames later with the picture or, when it
  // fails, with the placeholder. The reply is dropped when `owner` is gone.
  // With no data server configured, a fresh cached copy still answers first,
  // then the picture bundled with the game, inside the call.
  void TryGetSprite(GashaponCollectType type, int index, SpriteCallback callback, engine::Object* owner = nullptr);

  // The placeholder shown where an item's picture cannot be had.
  static std::shared_ptr<engine::Sprite> PlaceholderSprite();

 private:
  std::vector<GashaponData> pool_;
  std::map<GashaponCollectType, std::vector<std::shared_ptr<GashaponUnLockData>>> unLockDict_;
  std::map<GashaponCollectType, std::string> titleDict_;
};
