// The capsule screen in the shipped menu scene, driven through the input
// path, with item pictures from a loopback data server.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "collection/collection_clock.h"
#include "collection/down_load_image_form_server.h"
#include "collection/gashapon_collection_panel.h"
#include "collection/special_slider2.h"
#include "collection/gashapon_share_panel.h"
#include "collection/gashapon_tips_panel.h"
#include "collection/tromble_gashapon_machine.h"
#include "collection/tromble_gashapon_machine_canvas.h"
#include "collection/tromble_gashapon_machine_panel.h"
#include "engine/assets/asset_path.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "platform/network_fixture.h"
#include "support/input_helpers.h"

namespace {

// Leading part of the picture request paths. The tests register a reply under it, count requests
// that start with it, and append group name, slash, index and ".png" to get the path expected for
// one item.
constexpr const char* kPictures = "/GameServerData/Vexmoor/imgs/";

// Builds the PNG bytes of an 8 by 8 picture in one flat colour. The cast to a byte truncates, but
// the colours used here have components of 0 or 1, which become exactly 0 or 255, so a decoded
// pixel can be compared for equality. With one colour throughout, it doesn't matter which pixel a
// test samples.
std::string Png(engine::Color c) {
  engine::Texture t;
  t.width = t.height = 8;
  for (int i = 0; i < 64; ++i)
    for (float f : {c.r, c.g, c.b, c.a}) t.rgba.push_back(static_cast<uint8_t>(f * 255));
  std::vector<uint8_t> bytes;
  t.EncodePng(bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Runs the menu scene on a stepped world with a clock the test controls and a local server for
// pictures. A test usually calls OpenMenu, writes its coins or other saves, then calls
// OpenMachine, so that the panel shows the values just written. Results are read back both from
// the panels and from the preference store, which shows that what the player sees and what is
// saved agree.
class CapsuleScreenTest : public platform_test::NetworkWorld {
 protected:
  void SetUp() override {
    NetworkWorld::SetUp();
    engine::Log::SetConsole(false);
    RegisterGameTypes();
    now_ = *CollectionClock::Parse("2026-06-01 08:00:00");
    // The lambda reads now_ at each call, so a test moves the game's time just by assigning now_;
    // stepping the world doesn't advance it. It captures the fixture, which is why TearDown must
    // replace it before the fixture is destroyed.
    CollectionClock::SetNow([this] { return now_; });
  }
  void TearDown() override {
    CollectionClock::SetNow({});
    // The game mode is static and would carry over into the next test. Resetting it here also
    // covers a test that changes the mode and then stops early at a failed assertion.
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
    NetworkWorld::TearDown();
  }
  engine::PreferenceStore& store() { return engine::PreferenceStore::Get(); }

  void OpenMenu() {
    // Saved before the scene is loaded, so the value is already in place when the scene's objects
    // start.
    store().SetInt("LevelInfo", 5);
    world().GetService<engine::SceneManager>().LoadScene("LoadScene");
    world().Run(10, kInputStepSeconds);
  }
  void OpenMachine() {
    // The canvas exists once the menu scene is up, so OpenMenu must come first. A failed ASSERT
    // inside a helper like this leaves the helper, not the calling test, which then runs on.
    ASSERT_NE(TrombleGashaponMachineCanvas::Panel(), nullptr);
    TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponMachinePanel)});
    world().Run(2, kInputStepSeconds);
  }
  TrombleGashaponMachinePanel* machinePanel() { return TrombleGashaponMachinePanel::Panel(); }
  GashaponSharePanel* sharePanel() { return GashaponSharePanel::Panel(); }

  // Taps the control at `path` under the screen `root` where the player sees it.
  void TapAt(Tesk::UIPanel* root, const std::string& path) {
    ASSERT_NE(root, nullptr);
    engine::GameObject* g = root->gameObject().Find(path);
    ASSERT_NE(g, nullptr) << path;
    engine::Vec3 c[4];
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the control.
    // Corners at (100, 200) and (300, 260) give a tap at (200, 230).
    g->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    Tap(world(), {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  // Steps the world 60 times for each second asked for, stopping early once the condition holds.
  // The condition is tested before each step and once more after the last, so a change made by the
  // final step still counts. The result is false only when a condition was given and never came
  // true; without one it is true.
  bool Run(float seconds, const std::function<bool()>& until = nullptr) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (until && until()) return true;
      world().Step(kInputStepSeconds);
      // Pictures arrive over a real socket, which needs real time, while the steps alone would
      // finish almost at once. Run(10, ...) therefore waits at least 1.2 real seconds before
      // giving up. Runs without a condition skip the pause and stay fast.
      if (until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return until ? until() : true;
  }
  // A visible panel is not enough: the collect view must also have become interactable, or the tap
  // on its OK button would come too early. The pointers are checked first because this is polled
  // from the moment the draw starts.
  bool OkReady() {
    auto* share = sharePanel();
    return share && share->isShowIng && share->collectCanvasGroup && share->collectCanvasGroup->interactable;
  }
  // Draw, wait for the collect view, take the item, wait for the fly-back.
  void DrawAndCollect() {
    // The final wait for drawing() to end matters to callers that draw twice, since a press during
    // a running draw is ignored and the second item would never come.
    TapAt(machinePanel(), "BtnGroup/Btn2");
    ASSERT_TRUE(Run(10, [&] { return OkReady(); }));
    TapAt(sharePanel(), "CollectPanel/OkButton");
    ASSERT_TRUE(Run(3, [&] { return !machinePanel()->drawing(); }));
  }
  // Reads ownership from the saves rather than from the machine, as keys such as "happlyDog2". Any
  // value but 0 counts: 1 is an item still marked new, 2 one already seen in the album. Indices
  // stay below 10, so the last character of a key is its whole index, which the path checks rely
  // on.
  std::vector<std::string> Owned() {
    std::vector<std::string> keys;
    for (int t = 0; t < kGashaponGroupCount; ++t)
      for (int i = 0; i < 10; ++i) {
        std::string k = GashaponTypeName(static_cast<GashaponCollectType>(t)) + std::to_string(i);
        if (store().GetInt("GASHAPONDATA_" + k, 0) != 0) keys.push_back(k);
      }
    return keys;
  }

  CollectionClock::TimePoint now_;
};

TEST_F(CapsuleScreenTest, TwoCoinsBuyTwoItemsWithTheirPicturesAndDates) {
  const std::string green = Png(engine::Color{0, 1, 0, 1});
  // The picture is binary, so it is handed over as Base64. This one reply serves both draws,
  // whatever items they turn out to be.
  server.Reply({.path = kPictures, .body64 = DownLoadImageFormServer::Base64Encode(green)});
  OpenMenu();
  store().SetInt("GASHAPON_COIN", 2);
  OpenMachine();
  EXPECT_EQ(machinePanel()->NumTextText()->text(), "2");
  DrawAndCollect();
  EXPECT_TRUE(machinePanel()->RedImage()->gameObject().activeSelf()) << "the album button's dot";
  DrawAndCollect();

  EXPECT_EQ(store().GetInt("GASHAPON_COIN", -1), 0);
  EXPECT_EQ(machinePanel()->NumTextText()->text(), "0");
  std::vector<std::string> owned = Owned();
  // Must stop the test on a mismatch, because owned[0] and owned[1] are indexed further down.
  ASSERT_EQ(owned.size(), 2u);
  std::set<std::string> paths;
  for (auto& r : server.Requests()) paths.insert(r.path());
  for (const std::string& k : owned) {
    EXPECT_EQ(store().GetInt("GASHAPONDATA_" + k, 0), 1) << k;
    auto picture = DownLoadImageFormServer::StringToTexture2D(store().GetString("IMAGE_" + k));
    ASSERT_NE(picture, nullptr) << k;
    EXPECT_EQ(picture->GetPixel(3, 3), (engine::Color{0, 1, 0, 1}));
    // The clock stands still during the test, so the saved fetch date equals the start time to the
    // second.
    EXPECT_EQ(store().GetString("DATE_IMAGE_" + k), "2026-06-01 08:00:00");
  }
  // One picture request per item (the menu's rank client asks the same loopback server for its standings).
  int pictureRequests = 0;
  // rfind with position 0 can match at the start alone, which makes it a prefix test; the
  // comparison adds 1 or 0.
  for (auto& r : server.Requests()) pictureRequests += r.path().rfind(kPictures, 0) == 0;
  EXPECT_EQ(pictureRequests, 2);
  // Cuts the one-digit index off the key: "happlyDog2" gives the group "happlyDog" and the index
  // "2", hence a path ending in "happlyDog/2.png".
  std::string type0 = owned[0].substr(0, owned[0].size() - 1), type1 = owned[1].substr(0, owned[1].size() - 1);
  EXPECT_TRUE(paths.count(std::string(kPictures) + type0 + "/" + owned[0].back() + ".png"));
  EXPECT_TRUE(paths.count(std::string(kPictures) + type1 + "/" + owned[1].back() + ".png"));
}

TEST_F(CapsuleScreenTest, AFailedPictureStillRevealsWithThePlaceholderAndASecondPressSpendsNothing) {
  server.Reply({.path = kPictures, .status = 404, .body = "<html>gone</html>"});
  OpenMenu();
  store().SetInt("GASHAPON_COIN", 3);
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn2");
  TapAt(machinePanel(), "BtnGroup/Btn2");  // while the first draw runs
  // Checked before the draw has finished: the coin is taken at the first press, 3 to 2, and the
  // second press must leave it there.
  EXPECT_EQ(store().GetInt("GASHAPON_COIN", -1), 2);
  ASSERT_TRUE(Run(10, [&] { return OkReady(); }));
  EXPECT_EQ(machinePanel()->TargetImg()->spriteShared()->name, TrombleGashaponMachine::PlaceholderSprite()->name);
  std::vector<std::string> owned = Owned();
  ASSERT_EQ(owned.size(), 1u);
  // The item is owned although its picture failed. Neither the error body nor a date may be
  // cached, or the failure would later pass for a fetched picture.
  EXPECT_FALSE(store().HasKey("IMAGE_" + owned[0]));
  EXPECT_FALSE(store().HasKey("DATE_IMAGE_" + owned[0]));
}

TEST_F(CapsuleScreenTest, WithEverythingOwnedTheCoinIsKept) {
  OpenMenu();
  TrombleGashaponMachine* machine = TrombleGashaponMachine::GetGashaponMachine();
  ASSERT_NE(machine, nullptr);
  // Empties the pool through the machine itself; the loop ends when no item is left to hand out. A
  // coin is added afterwards, so the refusal below comes from the empty pool and not from a lack
  // of money.
  GashaponData item;
  while (machine->TrombleGetRandomGashapon(item)) machine->UpLockGashaponGroup(item.collectTpye, item.index);
  store().SetInt("GASHAPON_COIN", 1);
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn2");
  Run(1);
  EXPECT_EQ(store().GetInt("GASHAPON_COIN", -1), 1);
  EXPECT_TRUE(machinePanel()->TipTextText()->gameObject().activeSelf());
  EXPECT_FALSE(sharePanel()->isShowIng);
}

TEST_F(CapsuleScreenTest, NoCoinOpensTheTipsWhoseOkStartsANormalLevel) {
  OpenMenu();
  // Starts from another mode, so that finding Normal at the end proves that the tips' OK button
  // switched it.
  TrombleGlobalGameMono::SetGameMode(GameMode::BusFour);
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn2");
  // The logged text means "not enough money". No coin was saved in this test, so the press leads
  // to the tips panel instead of a draw.
  EXPECT_TRUE(log.Contains("钱不够"));
  GashaponTipsPanel* tips = GashaponTipsPanel::Panel();
  ASSERT_NE(tips, nullptr);
  ASSERT_TRUE(tips->gameObject().activeInHierarchy());
  EXPECT_EQ(TrombleGashaponMachine::Coin(), 0);
  TapAt(tips, "OKBtn");
  auto& scenes = world().GetService<engine::SceneManager>();
  ASSERT_TRUE(Run(10, [&] { return scenes.activeSceneName() == "MainScene"; }));
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::Normal);
}

TEST_F(CapsuleScreenTest, TheVideoCoinButtonComesBackAfterThreeHours) {
  OpenMenu();
  OpenMachine();
  engine::GameObject& video = machinePanel()->Btn3Btn->gameObject();
  ASSERT_TRUE(video.activeSelf());
  // Calls the reward step directly, in place of watching a video. It must hide the button at once
  // and add one coin.
  machinePanel()->OnVideoCoinReward();
  EXPECT_FALSE(video.activeSelf());
  EXPECT_EQ(store().GetInt("GASHAPON_COIN", -1), 1);
  struct Case { std::chrono::seconds after; bool shown; };
  // The wait must be exceeded, not just reached: at exactly three hours the button is still
  // hidden, one second later it is back.
  const Case cases[] = {{std::chrono::hours{1}, false}, {std::chrono::hours{3}, false},
                        {std::chrono::hours{3} + std::chrono::seconds{1}, true}};
  auto start = now_;
  for (const Case& c : cases) {
    // Each case counts from the same start, not from the case before. The machine is closed and
    // reopened because the button's state is checked again on opening.
    now_ = start + c.after;
    TapAt(machinePanel(), "BackBtn");
    EXPECT_FALSE(TrombleGashaponMachineCanvas::Panel()->gameObject().activeSelf());
    OpenMachine();
    EXPECT_EQ(video.activeSelf(), c.shown) << c.after.count();
  }
}

TEST_F(CapsuleScreenTest, ACoolingTimeInTheFutureCountsAsNow) {
  OpenMenu();
  store().SetString("GASHAPON_COOLINGTIME", "2099-01-01 00:00:00");  // a save from a clock far ahead
  OpenMachine();
  engine::GameObject& video = machinePanel()->Btn3Btn->gameObject();
  EXPECT_FALSE(video.activeSelf());
  EXPECT_TRUE(log.Contains("lies in the future"));
  // The saved time is replaced by the current one. Left as it was, it would keep the button hidden
  // until three hours after the 2099 date.
  EXPECT_EQ(store().GetString("GASHAPON_COOLINGTIME"), "2026-06-01 08:00:00");
  now_ += std::chrono::hours{3} + std::chrono::seconds{1};
  TapAt(machinePanel(), "BackBtn");
  OpenMachine();
  EXPECT_TRUE(video.activeSelf()) << "three hours after it was seen";
}

TEST_F(CapsuleScreenTest, ClosingDuringTheRevealStillShowsTheNewItemsDot) {
  server.Reply({.path = kPictures, .body64 = DownLoadImageFormServer::Base64Encode(Png(engine::Color{0, 1, 0, 1}))});
  OpenMenu();
  store().SetInt("GASHAPON_COIN", 1);
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn2");
  ASSERT_TRUE(Run(10, [&] { return machinePanel()->GashaponGImg()->gameObject().activeSelf(); })) << "the reveal";
  // The wait above guarantees that the draw is under way, with the coin spent and the item
  // revealed, when the machine is closed.
  TapAt(machinePanel(), "BackBtn");
  Run(1);
  EXPECT_FALSE(sharePanel()->isShowIng) << "no card comes after the close";
  OpenMachine();
  std::vector<std::string> owned = Owned();
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(store().GetInt("GASHAPON_COIN", -1), 0);
  EXPECT_TRUE(machinePanel()->RedImage()->gameObject().activeSelf()) << "the album button's dot";
  EXPECT_FALSE(machinePanel()->GashaponGImg()->gameObject().activeSelf());
  // The machine must still remember the interrupted draw, and its group and index must form the
  // same key as the one saved.
  ASSERT_NE(machinePanel()->unLockData, nullptr);
  EXPECT_EQ(GashaponTypeName(machinePanel()->unLockData->gashaponData.collectTpye) +
                std::to_string(machinePanel()->unLockData->gashaponData.index),
            owned[0]);
}

TEST_F(CapsuleScreenTest, AnUnknownKeyOpensTheMachineWithItsWayBack) {
  OpenMenu();
  // The last letters of the key are swapped, so it names no panel; the canvas has to fall back to
  // the machine rather than come up empty.
  TrombleGashaponMachineCanvas::ShowPanel({std::string("PANEL_GashaponMachinePanle")});
  world().Run(2, kInputStepSeconds);
  ASSERT_TRUE(machinePanel()->gameObject().activeInHierarchy());
  TapAt(machinePanel(), "BackBtn");
  EXPECT_FALSE(TrombleGashaponMachineCanvas::Panel()->gameObject().activeSelf());
}

TEST_F(CapsuleScreenTest, TheSharePanelRefusesArgumentsItCannotUse) {
  OpenMenu();
  OpenMachine();
  TapAt(machinePanel(), "BackBtn");
  // Hidden by hand so that finding the machine active at the end shows that the refused call
  // opened it.
  machinePanel()->gameObject().SetActive(false);
  bool back = false;
  std::function<void()> action = [&] { back = true; };
  TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponSharePanel),
                                           std::string("not a rectangle"), 7, action, true});
  EXPECT_FALSE(sharePanel()->gameObject().activeSelf());
  // The callback runs even though the panel refuses to show, so a caller waiting for it is not
  // left hanging. The 5 in the log counts the panel key along with the four values after it.
  EXPECT_TRUE(back);
  EXPECT_TRUE(log.Contains("share panel: shown with 5 unusable arguments"));
  // The canvas is up with nothing else: the machine opens, with its way back.
  EXPECT_TRUE(machinePanel()->gameObject().activeInHierarchy());
}

// Adds access to the album. Tests compare curIndex, the lit dot and the title, because these are
// separate pieces of state that must move together.
class CapsuleAlbumTest : public CapsuleScreenTest {
 protected:
  GashaponCollectionPanel* album() { return GashaponCollectionPanel::Panel(); }
  int Lit() { return album()->gashaponDownBarUI->litIndex(); }
  std::string Title() { return album()->TitleTextText()->text(); }
  void PressKey(engine::KeyCode k) {
    engine::Input::Get().InjectKeyDown(k);
    world().Step(kInputStepSeconds);
    // The key is held for exactly one step, which makes it a single press. The release is handled
    // during the run that follows.
    engine::Input::Get().InjectKeyUp(k);
    Run(1);  // the view eases to its place
  }
};

TEST_F(CapsuleAlbumTest, WithNothingDrawnTheAlbumOpensOnTheSecondGroup) {
  OpenMenu();
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn1");
  world().Run(2, kInputStepSeconds);
  ASSERT_TRUE(album()->gameObject().activeInHierarchy());
  EXPECT_FALSE(machinePanel()->gameObject().activeSelf());
  EXPECT_EQ(album()->curIndex, 1);
  EXPECT_EQ(Lit(), 1);
  EXPECT_EQ(Title(), "???");
  EXPECT_EQ(album()->OwnerTextText()->text(), "已拥有0/72");
  // Locked cells do nothing when tapped.
  TapAt(album(), "ScrollView/Viewport/Content/Page1/Cell0");
  EXPECT_FALSE(sharePanel()->isShowIng);
  TapAt(album(), "BackBtn");
  world().Run(2, kInputStepSeconds);
  EXPECT_TRUE(machinePanel()->gameObject().activeInHierarchy());
}

TEST_F(CapsuleAlbumTest, ADrawFromTheLastGroupOpensOnItsDotAndATappedNewItemIsSeen) {
  server.Reply({.path = kPictures, .body64 = DownLoadImageFormServer::Base64Encode(Png(engine::Color{0, 0, 1, 1}))});
  OpenMenu();
  TrombleGashaponMachine* machine = TrombleGashaponMachine::GetGashaponMachine();
  // Everything but one item of group 11 is owned, so the draw takes that one.
  GashaponData item;
  // The loop ends even though happlyDog2 is never unlocked, because handing out an item already
  // removes it from the pool. That is also why the catalogue has to be loaded again: the reload
  // brings back the one item not saved as owned.
  while (machine->TrombleGetRandomGashapon(item))
    if (!(item.collectTpye == GashaponCollectType::happlyDog && item.index == 2))
      machine->UpLockGashaponGroup(item.collectTpye, item.index);
  // Loaded again from the saves: only happlyDog2 is left.
  std::string text;
  ASSERT_TRUE(engine::ReadJsonAssetText("Gashapon", "capsule catalogue", text));
  machine->LoadCatalogue(text);
  ASSERT_EQ(machine->PoolCount(), 1);
  store().SetInt("GASHAPON_COIN", 1);
  OpenMachine();
  DrawAndCollect();
  EXPECT_EQ(store().GetInt("GASHAPONDATA_happlyDog2", 0), 1);

  TapAt(machinePanel(), "BtnGroup/Btn1");
  world().Run(2, kInputStepSeconds);
  EXPECT_EQ(album()->curIndex, 11);
  EXPECT_EQ(Lit(), 11);
  EXPECT_EQ(Title(), "快乐小狗");
  // Group 11 is the last, so it sits at the right end of the view, on page 2 rather than the
  // centre page. The cell number equals the item's index.
  GashaponItem* cell = album()->gashaponItemPages[2]->gashaponItems[2].get();
  ASSERT_TRUE(cell->newImage->gameObject().activeSelf());
  TapAt(album(), "ScrollView/Viewport/Content/Page2/Cell2");
  EXPECT_EQ(store().GetInt("GASHAPONDATA_happlyDog2", 0), 2) << "saved as seen at the tap";
  // The close button becomes interactable only after the card has opened, and a tap before that
  // would be lost.
  ASSERT_TRUE(Run(3, [&] { return sharePanel()->CloseBtnBtn->interactable(); }));
  TapAt(sharePanel(), "DisplayPanel/CloseBtn");
  ASSERT_TRUE(Run(3, [&] { return !sharePanel()->gameObject().activeSelf(); }));
  EXPECT_TRUE(cell->showObj->activeSelf());
  EXPECT_FALSE(cell->newImage->gameObject().activeSelf());
}

TEST_F(CapsuleAlbumTest, WithTheServerGoneTheAlbumShowsCachedPicturesEvenStaleOnes) {
  OpenMenu();
  // cuteMouse 0 fetched a day ago, cuteMouse 1 four days ago; both owned.
  const std::string red = Png(engine::Color{1, 0, 0, 1}), blue = Png(engine::Color{0, 0, 1, 1});
  store().SetString("IMAGE_cuteMouse0", DownLoadImageFormServer::Base64Encode(red));
  store().SetString("DATE_IMAGE_cuteMouse0", CollectionClock::Format(now_ - std::chrono::hours{24}));
  store().SetString("IMAGE_cuteMouse1", DownLoadImageFormServer::Base64Encode(blue));
  store().SetString("DATE_IMAGE_cuteMouse1", CollectionClock::Format(now_ - std::chrono::hours{96}));
  TrombleGashaponMachine::SetUnLockSeen(GashaponCollectType::cuteMouse, 0);
  TrombleGashaponMachine::SetUnLockSeen(GashaponCollectType::cuteMouse, 1);
  std::string text;
  ASSERT_TRUE(engine::ReadJsonAssetText("Gashapon", "capsule catalogue", text));
  // The unlocks above went straight into the saves, so the catalogue is loaded again for the
  // machine to take them up.
  TrombleGashaponMachine::GetGashaponMachine()->LoadCatalogue(text);
  // Set before the album opens, so that its picture requests fail. The wait for inFlight to reach
  // 0 lets those failures arrive before the pixels are checked.
  web().settings().dataServer = "https://127.0.0.1:1";  // nobody listens there
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn1");
  Run(2, [&] { return web().inFlight() == 0; });
  world().Run(3, kInputStepSeconds);
  auto& cells = album()->curGashaponItemPage->gashaponItems;
  EXPECT_EQ(Title(), "可爱小鼠");
  auto pixel = [&](int i) { return cells[static_cast<size_t>(i)]->displayImage->sprite()->texture->GetPixel(1, 1); };
  EXPECT_EQ(pixel(0), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(pixel(1), (engine::Color{0, 0, 1, 1}));
  // The failed refresh must neither erase nor replace the outdated copy, as it is the only picture
  // there is.
  EXPECT_EQ(store().GetString("IMAGE_cuteMouse1"), DownLoadImageFormServer::Base64Encode(blue));
}

TEST_F(CapsuleAlbumTest, TheArrowKeysMoveTheViewAndThePageTogether) {
  OpenMenu();
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn1");
  world().Run(2, kInputStepSeconds);
  auto* view = album()->specialSlider2->GetRect();
  struct Step { engine::KeyCode key; int index; float view; };
  // Starts from group 1. The left arrow raises the index and the right arrow lowers it, and the
  // second right press shows that it stops at 0. The view rests at 0 for the first group and at
  // 0.5 for inner groups, where the centre page is refilled instead of the view moving on.
  const Step steps[] = {
      {engine::KeyCode::RightArrow, 0, 0},    {engine::KeyCode::RightArrow, 0, 0},
      {engine::KeyCode::LeftArrow, 1, 0.5f},  {engine::KeyCode::LeftArrow, 2, 0.5f},
      {engine::KeyCode::LeftArrow, 3, 0.5f},  {engine::KeyCode::RightArrow, 2, 0.5f},
  };
  for (const Step& s : steps) {
    PressKey(s.key);
    EXPECT_EQ(album()->curIndex, s.index);
    EXPECT_EQ(Lit(), s.index);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), s.view, 0.01f) << s.index;
    // The group in view: the left page at the left end, else the centre page.
    TrombleGashaponItemPage* inView = s.index == 0 ? album()->preGashaponItemPage.get() : album()->curGashaponItemPage.get();
    EXPECT_EQ(inView->index, s.index);
  }
  // From group 2, nine presses reach group 11; the other three check that the index stops there,
  // with the view at its right end.
  for (int i = 0; i < 12; ++i) PressKey(engine::KeyCode::LeftArrow);
  EXPECT_EQ(album()->curIndex, 11);
  EXPECT_EQ(Lit(), 11);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 0.01f);
}

TEST_F(CapsuleAlbumTest, ADragThatStartsAndEndsInOneFrameSnapsWithoutASpeed) {
  OpenMenu();
  OpenMachine();
  TapAt(machinePanel(), "BtnGroup/Btn1");
  world().Run(2, kInputStepSeconds);
  SpecialSlider2* slider = album()->specialSlider2.get();
  // The slider is called directly because going through the input would put a step, and so some
  // time, between the two events. The 400 units covered must not count as a flick: the album stays
  // on group 1 and the view returns to the centre.
  slider->OnBeginDrag({500, 500});
  slider->OnEndDrag({900, 500});  // no time between: no division by zero, no flick
  Run(1);
  EXPECT_EQ(album()->curIndex, 1);
  EXPECT_NEAR(slider->GetRect()->horizontalNormalizedPosition(), 0.5f, 0.01f);
}

}  // namespace
