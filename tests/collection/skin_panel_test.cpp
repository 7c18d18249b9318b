// The skin dialog: owned and locked entries, the in-use mark from the saved
// skin, choosing through the dialog's buttons, and the video unlock.
#include <gtest/gtest.h>

#include <string>

#include "collection/collection_types.h"
#include "collection/tromble_skin_panel.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/temp_data_world.h"
#include "foundation/tesk/tesk_types.h"
#include "foundation/tesk/ui_manager.h"
#include "passengers/game_res_loader.h"
#include "passengers/skin_materials_data_config.h"
#include "platform/orlen_sdk.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_dance_pool.h"
#include "support/input_helpers.h"

namespace {

using engine::GameObject;
using GameUI::TrombleSkinItem;
using GameUI::TrombleSkinPanel;

// Fixture that builds the dialog on demand. Tests write the save first and call Build()
// afterwards, because Build() also shows the dialog, and that showing already reads the saved
// skin.
class SkinPanelTest : public TempDataWorld {
 protected:
  void SetUp() override {
    TempDataWorld::SetUp();
    engine::Log::SetConsole(false);
    engine::RegisterUITypes();
    Tesk::RegisterTeskTypes();
    RegisterCollectionTypes();
    Orlen::RegisterPlatformTypes();
  }
  // The menu's pieces the dialog talks to, then the dialog from its template.
  void Build() {
    auto sdk = GameObject::CreateDetached("SDK");
    // The object stays inactive while its component is added and is switched on when complete. The
    // menu below is built in the same way.
    sdk->SetActive(false);
    GameObject::Attach(sdk)->AddComponent<Orlen::SDK>();
    sdk->SetActive(true);
    camera = GameObject::Create("Camera")->AddComponent<TrombleCameraController>();
    pool = GameObject::Create("DancePool")->AddComponent<TrombleDancePool>();
    // Subscribed before the dialog is shown, so the change raised by the first showing is counted
    // too; a fresh save therefore gives 1 after Build().
    pool->ChangeSkin.push_back([this] { ++changes; });
    GameObject* ui = GameObject::Create("MenuUI");
    ui->SetActive(false);
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<Tesk::UIManager>();
    auto t = engine::Template::Load("UI/TrombleSkinPanel");
    ASSERT_TRUE(t);
    ASSERT_NE(engine::Instantiate(*t, ui), nullptr);
    ui->SetActive(true);
    panel = TrombleSkinPanel::Panel();
    ASSERT_NE(panel, nullptr);
    // The dialog wakes at its first showing, as the menu's skin button opens it.
    panel->Show({});
    world().Run(1, kInputStepSeconds);
  }
  // Finds an entry by its Id and not by its place in the list. It returns null for an unknown id,
  // and callers use the result unchecked, so they must pass an id the dialog has.
  TrombleSkinItem* Item(int id) {
    for (auto& i : panel->skinItems)
      if (i && i->Id == id) return i.get();
    return nullptr;
  }
  // True only if the part and all its parents are active, so a part under a hidden parent counts
  // as hidden. A path that is not found also gives false.
  bool Shown(int id, const char* path) {
    GameObject* g = Item(id)->gameObject().Find(path);
    return g && g->activeInHierarchy();
  }
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (10, 20) and (30, 60)
  // give (20, 40).
  static engine::Vec2 CentreOf(GameObject& g) {
    engine::Vec3 c[4];
    g.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // Taps the screen at the part's centre instead of calling its handler, so the press goes through
  // the input path.
  void Press(GameObject* g) {
    ASSERT_NE(g, nullptr);
    Tap(world(), CentreOf(*g));
  }

  TrombleCameraController* camera = nullptr;
  TrombleDancePool* pool = nullptr;
  TrombleSkinPanel* panel = nullptr;
  int changes = 0;
};

TEST_F(SkinPanelTest, AFreshSaveOwnsSkinZeroAndShowsEveryLock) {
  Build();
  ASSERT_EQ(panel->skinItems.size(), 9u);
  EXPECT_TRUE(Shown(0, "UnLocked/InUse"));
  EXPECT_FALSE(Shown(0, "LockImg"));
  struct Case {
    int id;
    bool video;
    const char* level;
  };
  // Each locked entry shows exactly one way to unlock it, a video or a level. Only level locks
  // carry a text to compare, so video cases pass null.
  for (const Case& c : {Case{2, false, "关卡4解锁"}, Case{5, true, nullptr}, Case{8, true, nullptr}}) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(Shown(c.id, "LockImg"));
    EXPECT_FALSE(Shown(c.id, "UnLocked"));
    EXPECT_EQ(Shown(c.id, "Locked/VideoLocked"), c.video);
    EXPECT_EQ(Shown(c.id, "Locked/LevelLocked"), !c.video);
    if (c.level) {
      EXPECT_EQ(Item(c.id)->LevelText->text(), c.level);
    }
  }
  // The default of -1 tells a stored 0 from a missing key: opening the dialog on a fresh save has
  // written skin 0.
  EXPECT_EQ(engine::PreferenceStore::Get().GetInt("SkinInfo", -1), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(camera->isPanelShowing);
  Press(panel->gameObject().Find("BackButton"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // Closing must clear the flag that showing set on the camera controller.
  EXPECT_FALSE(camera->isPanelShowing);
}

TEST_F(SkinPanelTest, PicturesGoBySkinId) {
  Build();
  auto config = GameResLoader::GetSkinMaterialsConfig();
  ASSERT_TRUE(config);
  // Ids from both ends of the nine entries and one between. The sprite must be the same shared
  // object the config returns for that id.
  for (int id : {0, 3, 8})
    EXPECT_EQ(Item(id)->gameObject().Find("SkinImg")->GetComponent<engine::Image>()->spriteShared(),
              config->GetPeopleIcon(id));
}

TEST_F(SkinPanelTest, ChoosingAnOwnedSkinStoresItALockedOneChangesNothing) {
  // Ownership is saved before Build(), so the entry is already unlocked when the dialog first
  // shows.
  PlayerProgressPrefs::SetSkinOwned(3);
  Build();
  Press(Item(3)->gameObject().Find("UnLocked/UnUse"));
  EXPECT_EQ(PlayerProgressPrefs::GetUsedSkin(), 3);
  EXPECT_TRUE(Shown(3, "UnLocked/InUse"));
  EXPECT_TRUE(Shown(0, "UnLocked/UnUse"));
  EXPECT_EQ(pool->TrombleGetPlayerModel()->SkinId, 3);
  // Showing the dialog and choosing skin 3 have both moved the counter, so only the difference
  // from here on matters.
  const int before = changes;
  // Skin 5 is locked: its select button is not even shown, and a call anyway changes nothing.
  Item(5)->SelectBtn->onClick.Invoke();
  EXPECT_EQ(PlayerProgressPrefs::GetUsedSkin(), 3);
  EXPECT_EQ(changes, before);
}

TEST_F(SkinPanelTest, TheVideoUnlocksWithoutChoosing) {
  Build();
  Press(Item(5)->gameObject().Find("Locked/VideoLocked"));
  EXPECT_EQ(PlayerProgressPrefs::IsSkinOwned(5), 1);
  EXPECT_TRUE(Shown(5, "UnLocked/UnUse"));
  EXPECT_FALSE(Shown(5, "LockImg"));
  // Owning and using are saved separately: the video grants skin 5 while skin 0 stays in use.
  EXPECT_EQ(PlayerProgressPrefs::GetUsedSkin(), 0);
}

TEST_F(SkinPanelTest, TheInUseMarkReadsTheSavedSkin) {
  struct Case {
    int saved;
    int marked;
    bool logged;
  };
  // Skin 4 is a valid saved choice. 12 and -1 match no entry, so the mark falls back to skin 0 and
  // the log says so.
  for (const Case& c : {Case{4, 4, false}, Case{12, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE(c.saved);
    // Every case starts over: Reopen(), then the save, then the log capture, then Build(). The
    // capture must come before Build(), because the fallback is logged while the dialog is being
    // set up.
    Reopen();
    PlayerProgressPrefs::SetSkinOwned(4);
    PlayerProgressPrefs::SetUsedSkin(c.saved);
    engine::LogCapture log;
    changes = 0;
    Build();
    EXPECT_TRUE(Shown(c.marked, "UnLocked/InUse"));
    EXPECT_EQ(log.Contains("skin 0 is used"), c.logged);
  }
}

}  // namespace
