/*
 * Runs the capsule machine on top of the save store: coins, the timed video coin, the state of
 * each item and its cached picture. LoadCatalogue builds the page records, the group titles and
 * the pool of locked items from one text, reading each item's saved state on the way. A draw only
 * takes an item out of the pool; UpLockGashaponGroup then marks its record and saves the state,
 * which keeps the item out of the pool at the next load.
 */
#include "collection/tromble_gashapon_machine.h"

#include <set>

#include <fmt/format.h>

#include "collection/collection_clock.h"
#include "collection/down_load_image_form_server.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/json_records.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/random.h"

namespace {
// Set by Awake and emptied by OnDestroy, so it holds nothing while no machine exists.
engine::Ref<TrombleGashaponMachine>& Instance() {
  static engine::Ref<TrombleGashaponMachine> instance;
  return instance;
}

engine::PreferenceStore& Store() { return engine::PreferenceStore::Get(); }

// The type's name is part of the saved key, so renaming a type would cut its items off from their
// saved states and pictures.
std::string ItemKey(std::string_view prefix, GashaponCollectType type, int index) {
  return fmt::format("{}{}{}", prefix, GashaponTypeName(type), index);
}

// The reasons a catalogue group cannot be used; empty when it can.
std::string GroupFault(const engine::Json& node, const GashaponGroup& group, const std::set<int>& seenTypes) {
  // The order matters: each check makes the next one valid, as a member is looked up only in an
  // object and a number read only from an integer.
  if (!node.is_object()) return "not an object";
  auto type = node.find("collectTpye");
  if (type == node.end() || !type->is_number_integer()) return "no group type";
  int t = type->get<int>();
  if (!IsKnownGashaponType(t)) return fmt::format("unknown group type {}", t);
  if (seenTypes.count(t)) return fmt::format("group type {} given twice", t);
  auto items = node.find("gashaponDatas");
  if (items == node.end() || !items->is_array()) return "no item list";
  std::set<int> indices;
  for (auto& item : *items) {
    if (!item.is_object() || !item.contains("index") || !item["index"].is_number_integer() ||
        !item.contains("collectTpye") || !item["collectTpye"].is_number_integer())
      return "an item without index or type";
    if (item["collectTpye"].get<int>() != t) return "an item of another group";
    // Type and index together form the save key, so two items with one index would share a single
    // saved state. One such item rejects the whole group: indices 1, 2, 2 leave none of the three.
    if (!indices.insert(item["index"].get<int>()).second) return "an item index given twice";
  }
  (void)group;
  return {};
}
}  // namespace

int TrombleGashaponMachine::Coin() {
  return engine::ClampSaved(GASHAPON_COIN, Store().GetInt(GASHAPON_COIN, 0), 0, engine::kMaxSavedCount);
}

void TrombleGashaponMachine::Coin(int value) { Store().SetInt(GASHAPON_COIN, value); }

std::string TrombleGashaponMachine::TrombleCoolingTime() { return Store().GetString(GASHAPON_COOLINGTIME, ""); }

void TrombleGashaponMachine::TrombleCoolingTime(std::string_view value) {
  Store().SetString(GASHAPON_COOLINGTIME, value);
}

bool TrombleGashaponMachine::VideoCoinReady() {
  std::string text = TrombleCoolingTime();
  if (text.empty()) return true;
  auto when = CollectionClock::Parse(text);
  if (!when) {
    // A damaged time must not lock the video coin away for good.
    engine::Log::Warningf("capsule machine: unreadable cooling time \"{}\", the video coin is offered", text);
    return true;
  }
  if (*when > CollectionClock::Now()) {
    // The clock was set back, or the save comes from another machine: the
    // last coin counts as given now, and the three hours run from here.
    engine::Log::Warningf("capsule machine: cooling time \"{}\" lies in the future; counted from now", text);
    // Without saving the present time, a date one year ahead would hold the coin back for that
    // year. After this the wait is the normal one.
    TrombleCoolingTime(CollectionClock::Format(CollectionClock::Now()));
    return false;
  }
  // Strictly more: at exactly 3 hours the coin is not ready yet.
  return CollectionClock::HoursSince(*when) > kVideoCoinHours;
}

int TrombleGashaponMachine::TrombleGetUnLock(GashaponCollectType type, int index) {
  // An item with no saved entry counts as locked.
  return Store().GetInt(ItemKey(GASHAPONDATA, type, index), kGashaponLocked);
}

void TrombleGashaponMachine::SetUnLockNew(GashaponCollectType type, int index) {
  Store().SetInt(ItemKey(GASHAPONDATA, type, index), kGashaponNew);
}

// Writes the save only; a record already loaded is not changed here. New and seen both keep the
// item out of the pool, since LoadCatalogue pools only the locked state.
void TrombleGashaponMachine::SetUnLockSeen(GashaponCollectType type, int index) {
  Store().SetInt(ItemKey(GASHAPONDATA, type, index), kGashaponSeen);
}

TrombleGashaponMachine* TrombleGashaponMachine::GetGashaponMachine() { return Instance().get(); }

void TrombleGashaponMachine::Awake() {
  Instance() = engine::Ref<TrombleGashaponMachine>(this);
  // A service assigned beforehand is kept. Otherwise a sibling component is used, and one is added
  // if there is none.
  if (!loadImageFormServer) {
    DownLoadImageFormServer* server = gameObject().GetComponent<DownLoadImageFormServer>();
    if (!server) server = gameObject().AddComponent<DownLoadImageFormServer>();
    loadImageFormServer = engine::Ref<DownLoadImageFormServer>(server);
  }
}

void TrombleGashaponMachine::Start() {
  std::string text;
  if (!engine::ReadJsonAssetText("Gashapon", "capsule catalogue", text)) {
    // An empty list still goes through the loader, so a missing asset resets the machine like any
    // other load.
    LoadCatalogue("[]");
    return;
  }
  LoadCatalogue(text);
}

void TrombleGashaponMachine::OnDestroy() {
  // When another machine has already taken over the instance, destroying this one must not clear
  // it.
  if (Instance().get() == this) Instance() = {};
}

void TrombleGashaponMachine::LoadCatalogue(std::string_view text) {
  // Its size only: a long catalogue would flood the log.
  engine::Log::Infof("capsule catalogue: {} bytes", text.size());
  // Cleared before parsing, so unreadable text leaves an empty machine and not the previous
  // catalogue. Pointers handed out by TryGetPageData end here.
  pool_.clear();
  unLockDict_.clear();
  titleDict_.clear();
  maxCount = 0;

  engine::Json root;
  std::string error;
  // A text that parses but is no array leaves error empty, which is why the log line has a wording
  // of its own for that case.
  if (!engine::ParseJson(text, root, &error) || !root.is_array()) {
    engine::Log::Errorf("capsule catalogue: not a list of groups ({}); the machine has no items",
                        error.empty() ? "another kind of value" : error);
    return;
  }
  std::set<int> seenTypes;
  for (size_t g = 0; g < root.size(); ++g) {
    GashaponGroup group;
    std::string fault = GroupFault(root[g], group, seenTypes);
    if (fault.empty() && !engine::ReadRecord(root[g], group)) fault = "not an object";
    if (!fault.empty()) {
      engine::Log::Errorf("capsule catalogue: group {} skipped: {}", g, fault);
      continue;
    }
    // Recorded only once the group is accepted, so a rejected group does not block a later,
    // correct one of the same type.
    seenTypes.insert(static_cast<int>(group.collectTpye));
    std::vector<std::shared_ptr<GashaponUnLockData>> records;
    for (const GashaponData& item : group.gashaponDatas) {
      // The one saved state decides both the page record and the pool. maxCount grows for every
      // item: 12 items of which 5 are unlocked give a pool of 7 and a maxCount of 12.
      int state = TrombleGetUnLock(item.collectTpye, item.index);
      records.push_back(std::make_shared<GashaponUnLockData>(GashaponUnLockData::FromState(state, item)));
      if (state == kGashaponLocked) pool_.push_back(item);
      ++maxCount;
    }
    engine::Log::Infof("---->{}", GashaponTypeName(group.collectTpye));
    unLockDict_[group.collectTpye] = std::move(records);
    titleDict_[group.collectTpye] = group.groupName;
  }
}

// An unknown type or index changes and saves nothing. The records are shared, so a page that holds
// one sees the change at once. The pool is not touched, as the draw has already removed the item.
void TrombleGashaponMachine::UpLockGashaponGroup(GashaponCollectType type, int index) {
  auto it = unLockDict_.find(type);
  if (it == unLockDict_.end()) return;
  for (auto& record : it->second) {
    if (record->gashaponData.index != index) continue;
    record->IsUnLock = true;
    record->IsNew = true;
    SetUnLockNew(type, index);
    return;
  }
}

bool TrombleGashaponMachine::TrombleGetRandomGashapon(GashaponData& data) {
  if (pool_.empty()) return false;
  // k has to stay below the pool's size, so the upper bound is taken as exclusive.
  int k = engine::Random::Get().Range(0, static_cast<int>(pool_.size()));
  data = pool_[static_cast<size_t>(k)];
  // Removed at once, so the same item cannot be drawn twice from one load. Nothing is saved here.
  pool_.erase(pool_.begin() + k);
  return true;
}

bool TrombleGashaponMachine::TryGetPageData(GashaponCollectType type,
                                            std::vector<std::shared_ptr<GashaponUnLockData>>*& data,
                                            std::string& title) {
  auto records = unLockDict_.find(type);
  auto name = titleDict_.find(type);
  if (records == unLockDict_.end() || name == titleDict_.end()) {
    data = nullptr;
    title.clear();
    return false;
  }
  // Points into the map itself, so it is valid only until the next LoadCatalogue.
  data = &records->second;
  title = name->second;
  return true;
}

std::string TrombleGashaponMachine::TrombleGetUnLockProgress() const {
  // Counts what has left the pool, so a drawn item adds to the progress before its unlocking is
  // saved: a maxCount of 12 with 7 in the pool reads "5/12".
  return fmt::format("{}/{}", maxCount - static_cast<int>(pool_.size()), maxCount);
}

std::shared_ptr<engine::Sprite> TrombleGashaponMachine::PlaceholderSprite() {
  return engine::Sprite::Load("UI/Sprites/gashapon_placeholder");
}

void TrombleGashaponMachine::TryGetSprite(GashaponCollectType type, int index, SpriteCallback callback,
                                          engine::Object* owner) {
  const std::string imageKey = ItemKey(IMG_PREFIX, type, index);
  const std::string dateKey = ItemKey(DATE_IMG_PREFIX, type, index);
  std::string cached = Store().GetString(imageKey, "");
  std::string date = Store().GetString(dateKey, "");

  auto when = CollectionClock::Parse(date);
  if (!date.empty() && !when) engine::Log::Warningf("capsule picture {}: unreadable date \"{}\"", imageKey, date);
  double hours = when ? CollectionClock::HoursSince(*when) : 0;
  // The limit is 3 * 24 = 72 hours: 71 is fresh, 72 is stale. A date in the future gives negative
  // hours and counts as stale too.
  bool fresh = when && hours >= 0 && hours < kPictureFreshDays * 24;

  std::shared_ptr<engine::Texture> picture;
  // Decoded even when stale, since the old copy can still stand in below.
  if (!cached.empty()) {
    picture = DownLoadImageFormServer::StringToTexture2D(cached);
    if (!picture) engine::Log::Warningf("capsule picture {}: the cached copy does not decode, fetched again", imageKey);
  }
  auto sprite = [](std::shared_ptr<engine::Texture> t) {
    // The size is read before the texture is moved away in the next line.
    engine::Rect rect{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    return engine::Sprite::Create(std::move(t), rect, {0, 0});
  };

  // Both are needed: a recent date with a copy that does not decode goes on to be fetched again.
  if (fresh && picture) {
    engine::Log::Info("优先本地加载");
    if (callback) callback(sprite(picture));
    return;
  }
  if (!DownLoadImageFormServer::HasDataServer()) {
    // No data server: the picture that ships with the game answers at once.
    // It is on the device already, so nothing is saved for it.
    engine::Log::Info("优先本地加载");
    auto bundled = DownLoadImageFormServer::LoadBundled(GashaponTypeName(type), std::to_string(index));
    // Without a bundled picture a stale cached copy is used, and the placeholder only when that is
    // missing as well.
    if (!bundled) bundled = picture;
    if (callback) callback(bundled ? sprite(bundled) : PlaceholderSprite());
    return;
  }
  engine::Log::Info("优先服务器加载");
  // A stale copy stands in while the new one comes; the download then only
  // renews the cache.
  bool answered = false;
  if (picture) {
    if (callback) callback(sprite(picture));
    answered = true;
  }
  if (!loadImageFormServer) {
    engine::Log::Error("capsule picture: no picture service");
    if (!answered && callback) callback(PlaceholderSprite());
    return;
  }
  // The reply captures copies of the keys, the callback and the answered flag but not this, so it
  // does not depend on the machine still existing. The flag keeps the callback from being called a
  // second time after a stale copy.
  loadImageFormServer->DownloadTexture(
      GashaponTypeName(type), std::to_string(index),
      [imageKey, dateKey, answered, callback, sprite](std::shared_ptr<engine::Texture> texture,
                                                      const std::string& bytes) {
        // A failed download leaves the cached copy and its old date alone, so the next request
        // tries again.
        if (!texture) {
          if (!answered && callback) callback(PlaceholderSprite());
          return;
        }
        // The downloaded bytes are kept as Base64 text because the store holds strings. The date
        // belongs with them: without it the copy would count as stale at the next request.
        Store().SetString(imageKey, DownLoadImageFormServer::Base64Encode(bytes));
        Store().SetString(dateKey, CollectionClock::Format(CollectionClock::Now()));
        if (!answered && callback) callback(sprite(texture));
      },
      owner);
}
