// The capsule machine's model: catalogue, saved states, draws, cooling time.
#include "collection/tromble_gashapon_machine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "collection/collection_clock.h"
#include "collection/collection_types.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "support/temp_folder.h"

namespace {

// Two small groups: cow (8) with items 0..2, panda (9) with item 0.
constexpr const char* kTwoGroups = R"([
  {"groupName": "奶牛", "collectTpye": 8, "gashaponDatas": [
    {"index": 0, "name": "a", "collectTpye": 8}, {"index": 1, "name": "b", "collectTpye": 8},
    {"index": 3, "name": "c", "collectTpye": 8}]},
  {"groupName": "熊猫", "collectTpye": 9, "gashaponDatas": [{"index": 0, "name": "d", "collectTpye": 9}]}
])";

// Holds a machine in a world with its own temporary save folder. The shipped catalogue loads only
// when the scene starts, so a test either steps a frame or passes its own text to LoadCatalogue.
class GashaponMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCollectionTypes();
    world_ = std::make_unique<engine::World>(folder_.Config(7));
    machine_ = engine::GameObject::Create("Machine")->AddComponent<TrombleGashaponMachine>();
  }
  // The clock is static and one test gives it a lambda that refers to its own locals, so it must
  // be reset before another test asks for the time.
  void TearDown() override { CollectionClock::SetNow({}); }

  engine::PreferenceStore& store() { return engine::PreferenceStore::Get(); }

  // Declared before the world so that it is destroyed after it; the world's data folder lies
  // inside.
  test_support::TempFolder folder_;
  std::unique_ptr<engine::World> world_;
  TrombleGashaponMachine* machine_ = nullptr;
};

TEST_F(GashaponMachineTest, TheShippedCatalogueHasTwelveGroupsAllLockedAtFirst) {
  world_->Step(1.0f / 60);  // the scene starts: the catalogue loads
  ASSERT_EQ(TrombleGashaponMachine::GetGashaponMachine(), machine_);
  std::set<std::string> titles;
  for (int t = 0; t < kGashaponGroupCount; ++t) {
    std::vector<std::shared_ptr<GashaponUnLockData>>* records = nullptr;
    std::string title;
    ASSERT_TRUE(machine_->TryGetPageData(static_cast<GashaponCollectType>(t), records, title)) << t;
    ASSERT_FALSE(records->empty());
    // Each item repeats its group's type, and the two must agree.
    for (auto& r : *records) EXPECT_EQ(static_cast<int>(r->gashaponData.collectTpye), t);
    titles.insert(title);
  }
  // The set drops repeats, so a size of 12 means that no two groups share a title.
  EXPECT_EQ(titles.size(), 12u);
  // The authored maximum has to match the number of items in the catalogue, because the untouched
  // pool holds every item.
  EXPECT_EQ(machine_->PoolCount(), machine_->maxCount);
  EXPECT_EQ(machine_->TrombleGetUnLockProgress(), "0/" + std::to_string(machine_->maxCount));
}

TEST_F(GashaponMachineTest, SavedStatesDecideFlagsAndThePool) {
  // The key ends in the type name and the item's index. A missing value means locked, 1 means
  // unlocked and new, and 2 means unlocked and seen.
  store().SetInt("GASHAPONDATA_cow1", 1);
  store().SetInt("GASHAPONDATA_cow3", 2);
  machine_->LoadCatalogue(kTwoGroups);
  std::vector<std::shared_ptr<GashaponUnLockData>>* cows = nullptr;
  std::string title;
  ASSERT_TRUE(machine_->TryGetPageData(GashaponCollectType::cow, cows, title));
  EXPECT_EQ(title, "奶牛");
  struct Case { bool unlock, isNew; };
  // The third cow has index 3, so the state saved under cow3 belongs to list position 2.
  const Case want[] = {{false, false}, {true, true}, {true, false}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*cows)[i]->IsUnLock, want[i].unlock) << i;
    EXPECT_EQ((*cows)[i]->IsNew, want[i].isNew) << i;
  }
  EXPECT_EQ(machine_->TrombleGetUnLockProgress(), "2/4");

  // Opening a new item in the album saves it as seen.
  (*cows)[1]->MarkSeen();
  EXPECT_EQ(store().GetInt("GASHAPONDATA_cow1", -1), 2);
  // Loading again rereads the saved states, which shows that the seen mark was stored and not
  // merely set on the record. The records are fetched anew afterwards.
  machine_->LoadCatalogue(kTwoGroups);
  ASSERT_TRUE(machine_->TryGetPageData(GashaponCollectType::cow, cows, title));
  EXPECT_TRUE((*cows)[1]->IsUnLock);
  EXPECT_FALSE((*cows)[1]->IsNew);

  // Starts out pointing at a real list, and title still holds the cow group's name, so the checks
  // show that a failed lookup clears both outputs.
  std::vector<std::shared_ptr<GashaponUnLockData>>* none = cows;
  EXPECT_FALSE(machine_->TryGetPageData(GashaponCollectType::sheep, none, title));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(title, "");
}

TEST_F(GashaponMachineTest, DrawsTakeEveryLockedItemOnceThenRefuse) {
  machine_->LoadCatalogue(kTwoGroups);
  std::set<std::string> drawn;
  GashaponData item;
  // Four draws for three cows and one panda. Their order is random, so the items are collected in
  // a set; four different names mean that none came twice.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(machine_->TrombleGetRandomGashapon(item));
    drawn.insert(GashaponTypeName(item.collectTpye) + std::to_string(item.index));
    // Taken out of the pool at once: counted as owned before the unlock.
    EXPECT_EQ(machine_->TrombleGetUnLockProgress(), std::to_string(i + 1) + "/4");
    // The draw only takes the item out of the pool; this call is what saves it as state 1,
    // unlocked and new.
    machine_->UpLockGashaponGroup(item.collectTpye, item.index);
    EXPECT_EQ(TrombleGashaponMachine::TrombleGetUnLock(item.collectTpye, item.index), 1);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"cow0", "cow1", "cow3", "panda0"}));
  EXPECT_FALSE(machine_->TrombleGetRandomGashapon(item));

  // An empty list is a valid catalogue: the progress reads 0/0 and a draw is refused.
  machine_->LoadCatalogue("[]");
  EXPECT_EQ(machine_->TrombleGetUnLockProgress(), "0/0");
  EXPECT_FALSE(machine_->TrombleGetRandomGashapon(item));
}

TEST_F(GashaponMachineTest, UnlockingAnUnknownGroupOrIndexSavesNothing) {
  machine_->LoadCatalogue(kTwoGroups);
  machine_->UpLockGashaponGroup(GashaponCollectType::sheep, 0);
  // The cow list has three items, so 2 would be a valid position, but their indexes are 0, 1 and
  // 3. The lookup must go by index.
  machine_->UpLockGashaponGroup(GashaponCollectType::cow, 2);
  EXPECT_FALSE(store().HasKey("GASHAPONDATA_sheep0"));
  EXPECT_FALSE(store().HasKey("GASHAPONDATA_cow2"));
}

TEST_F(GashaponMachineTest, ABadGroupIsLoggedAndSkippedTheRestLoads) {
  struct Case { const char* group; const char* why; };
  // One unusable item rejects its whole group. A type written as a string counts as missing, and a
  // repeated type leaves the first group in place.
  const Case cases[] = {
      {R"({"groupName": "x", "collectTpye": 12, "gashaponDatas": []})", "unknown group type 12"},
      {R"({"groupName": "x", "collectTpye": 9, "gashaponDatas": []})", "group type 9 given twice"},
      {R"({"groupName": "x", "collectTpye": 1, "gashaponDatas": [{"index": 0, "name": "m", "collectTpye": 2}]})",
       "an item of another group"},
      {R"({"groupName": "x", "collectTpye": 1, "gashaponDatas": [{"index": 0, "collectTpye": 1},
          {"index": 0, "collectTpye": 1}]})", "an item index given twice"},
      {R"({"groupName": "x", "collectTpye": "1", "gashaponDatas": []})", "no group type"},
      {R"({"groupName": "x", "collectTpye": 1})", "no item list"},
      {R"(7)", "not an object"},
  };
  std::string good(kTwoGroups);
  for (const Case& c : cases) {
    engine::LogCapture log;
    // Splices the group in before the closing bracket, as the third element; counted from 0 this
    // is the group 2 named in the log. A progress of 0/4 then shows that both good groups
    // survived.
    std::string text = good.substr(0, good.rfind(']')) + ", " + c.group + "]";
    machine_->LoadCatalogue(text);
    EXPECT_TRUE(log.Contains(std::string("group 2 skipped: ") + c.why)) << c.group;
    EXPECT_EQ(machine_->TrombleGetUnLockProgress(), "0/4") << c.group;
  }
  engine::LogCapture log;
  // Text that is not JSON replaces the loaded groups with an empty catalogue and does not keep the
  // previous one.
  machine_->LoadCatalogue("{not json");
  EXPECT_EQ(machine_->TrombleGetUnLockProgress(), "0/0");
  EXPECT_TRUE(log.Contains("capsule catalogue: not a list of groups"));
}

TEST_F(GashaponMachineTest, TheVideoCoinWaitsMoreThanThreeHours) {
  using namespace std::chrono;
  auto start = *CollectionClock::Parse("2026-03-01 10:00:00");
  auto now = start;
  // The lambda refers to now, so assigning to that variable moves the machine's clock.
  CollectionClock::SetNow([&] { return now; });
  EXPECT_TRUE(TrombleGashaponMachine::VideoCoinReady());  // never given
  // With an argument this stores the time the coin was given; without one it reads the time back.
  TrombleGashaponMachine::TrombleCoolingTime(CollectionClock::Format(start));
  EXPECT_EQ(TrombleGashaponMachine::TrombleCoolingTime(), "2026-03-01 10:00:00");
  struct Case { seconds after; bool ready; };
  // The wait must be exceeded and not just reached: exactly three hours is still too early, one
  // second more is enough.
  const Case cases[] = {{seconds{0}, false}, {hours{3}, false}, {hours{3} + seconds{1}, true}};
  for (const Case& c : cases) {
    now = start + c.after;
    EXPECT_EQ(TrombleGashaponMachine::VideoCoinReady(), c.ready) << c.after.count();
  }
  engine::LogCapture log;
  TrombleGashaponMachine::TrombleCoolingTime("yesterday");
  // A stored time that cannot be read counts as no wait at all, so a damaged value cannot block
  // the coin for good.
  EXPECT_TRUE(TrombleGashaponMachine::VideoCoinReady());
  EXPECT_TRUE(log.Contains("unreadable cooling time"));
}

TEST(CollectionClockTest, StoredTimesReadBackExactlyAndOtherTextDoesNot) {
  // 2024 is a leap year, so 29 February is accepted here and refused for 2023 below.
  auto t = CollectionClock::Parse("2024-02-29 23:59:58");
  ASSERT_TRUE(t);
  EXPECT_EQ(CollectionClock::Format(*t), "2024-02-29 23:59:58");
  // The last text has the same 19 characters as a valid time, so a check of the length alone would
  // let it through.
  for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                          "2024-01-01T10:00:00", "2024/01/01 10:00:00", " 2024-01-01 10:00:0"})
    EXPECT_FALSE(CollectionClock::Parse(bad)) << bad;
}

}  // namespace
