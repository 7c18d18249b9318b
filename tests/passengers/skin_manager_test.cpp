// Passenger creation: pose, scale by model, flags and the per-colour counts;
// the material set and the board recolouring.
#include <gtest/gtest.h>

#include "passengers/figure_scene.h"

using namespace engine;
using figure_test::FigureScene;

namespace {

// Each expected scale below is built from this constant, so only the enlargement of 1.8947 is
// spelled out as a number.
constexpr float kBoard = SkinManager::kBoardFigureScale;

// Compares axis by axis within 1e-3, which leaves room for rounding when a rotation is read back
// as Euler angles. EXPECT rather than ASSERT lets one call report all three axes.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(CreatePeopleTest, PoseAndScaleFollowTheChosenModelAndTheFiguresOwnFlag) {
  // The saved skin and the special argument decide the scale together: only skin 0 without special
  // gets the extra 1.8947. The rows with skins 3 and 8 keep plain kBoard, one with each value of
  // special.
  struct Case {
    int savedSkin;
    bool special;
    float scale;
  } cases[] = {
      {0, false, 1.8947f * kBoard},  // the default model is enlarged
      {0, true, kBoard},             // the special figure keeps its size
      {3, false, kBoard},
      {8, true, kBoard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skin " << c.savedSkin << (c.special ? " special" : ""));
    // A fresh scene per row, because the saved skin is passed in when the scene is built.
    FigureScene s(c.savedSkin);
    GameObject* parent = GameObject::Create("Cell");
    MoveComponent* mc = s.Make(SkinType::Green, &parent->transform(), c.special);
    // Must stop the test here, since the lines below dereference the pointer.
    ASSERT_NE(mc, nullptr);
    Transform& t = mc->transform();
    EXPECT_EQ(t.parent(), &parent->transform());
    EXPECT_TRUE(mc->gameObject().activeInHierarchy());
    EXPECT_EQ(mc->gameObject().name(), "Player");
    ExpectNear(t.localPosition(), {-0.21f, 0.00576f, -0.02f}, "position");
    ExpectNear(t.localEulerAngles(), {9, 90, 0}, "rotation");
    ExpectNear(t.localScale(), {c.scale, c.scale, c.scale}, "scale");
    EXPECT_EQ(mc->IsSpecial(), c.special);
    EXPECT_EQ(mc->special, c.special ? 1 : 0);
    EXPECT_EQ(mc->skinType, SkinType::Green);
    EXPECT_TRUE(mc->IsCanOperable);
    // Joined with || so one check demands that all three flags are false.
    EXPECT_FALSE(mc->CanMove || mc->HasGoAway || mc->MoveToCar);
    ASSERT_NE(mc->GetCollider(), nullptr);
    EXPECT_TRUE(mc->GetCollider()->enabled());
    EXPECT_TRUE(mc->CompareTag("Player"));
  }
}

TEST(CreatePeopleTest, PoseFollowsTheModelFlagAndSpecialTheArgument) {
  FigureScene s(0);
  // The normal stack hands out special models: the pose goes by the model.
  std::swap(s.pool->PeopleTemplate, s.pool->specialPeopleTemplate);
  // Skin 0 with special false would normally give 1.8947 * kBoard. After the swap the model handed
  // out is a special one, so the scale drops to kBoard, while the special field still records the
  // argument as 0.
  MoveComponent* a = s.Make(SkinType::Red, nullptr, false);
  EXPECT_TRUE(a->IsSpecial());
  EXPECT_EQ(a->special, 0);
  EXPECT_NEAR(a->transform().localScale().x, kBoard, 1e-4f);
  // And the other way round.
  MoveComponent* b = s.Make(SkinType::Red, nullptr, true);
  EXPECT_FALSE(b->IsSpecial());
  EXPECT_EQ(b->special, 1);
  EXPECT_NEAR(b->transform().localScale().x, 1.8947f * kBoard, 1e-4f);
}

TEST(CreatePeopleTest, EveryFigureCountsIntoItsColour) {
  FigureScene s;
  s.Make(SkinType::Red);
  // Differs from the line before only in the last argument, and must still raise the red count,
  // from 1 to 2.
  s.Make(SkinType::Red, nullptr, false, true);
  s.Make(SkinType::Pink, nullptr, true);
  EXPECT_EQ(s.skins->SkinCount[SkinType::Red], 2);
  EXPECT_EQ(s.skins->SkinCount[SkinType::Pink], 1);
  EXPECT_EQ(s.skins->SkinCount[SkinType::Blue], 0);
  // Six entries although figures of only two colours were made: the counts cover each colour,
  // including those at 0.
  EXPECT_EQ(s.skins->SkinCount.size(), 6u);
  // Init starts the counts over, so red goes from 2 back to 0.
  s.skins->Init();
  EXPECT_EQ(s.skins->SkinCount[SkinType::Red], 0);
}

TEST(SkinManagerTest, LoadsPassengerSetOneAndLogsItsName) {
  // Opened before the scene because the material line is logged while the scene is being built.
  LogCapture log;
  FigureScene s;
  EXPECT_TRUE(log.Has(LogLevel::Info, "加载小人皮肤材质MaterialsData_1"));
  ASSERT_EQ(s.skins->Skins().size(), 6u);
  ASSERT_EQ(s.skins->OutLineSkins().size(), 6u);
  // The lists are indexed by colour number: 2 is Red here and 5 is Pink below. Reordering either
  // list would recolour figures without an error.
  EXPECT_EQ(s.skins->Skins()[2], s.config->GetFirstMaterial(SkinType::Red));
  EXPECT_EQ(s.skins->OutLineSkins()[2], s.config->GetFirstOutlineMaterial(SkinType::Red));
  EXPECT_EQ(s.skins->GraySkin(), s.config->GetGraymaterial());
  EXPECT_EQ(s.skins->GetColorIndexMaterial(5), s.config->GetFirstMaterial(SkinType::Pink));
}

TEST(SkinManagerTest, BoardsTakeTheirOwnCopyOfThePlainColour) {
  FigureScene s;
  auto* a = GameObject::Create("BoardA")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("BoardB")->AddComponent<MeshRenderer>();
  auto frame = std::make_shared<Material>("frame");
  // Two slots, so that the call below has a slot 1 to replace.
  for (auto* r : {a, b}) r->SetSharedMaterials({frame, std::make_shared<Material>("blank")});
  // Colour 2 goes into slot 1 of both renderers.
  s.skins->ChangeBoard(2, 1, std::vector<Renderer*>{a, b});
  auto red = s.skins->Skins()[2];
  for (auto* r : {a, b}) {
    EXPECT_NE(r->sharedMaterials()[1], red) << "a copy, not the shared material";
    // The copy still points back at the shared red material, which shows where it came from even
    // though the pointers differ.
    EXPECT_EQ(r->sharedMaterials()[1]->original(), red.get());
    EXPECT_EQ(r->sharedMaterials()[1]->color(), red->color());
  }
  // The copies differ between boards too, so tinting one board leaves the other alone.
  EXPECT_NE(a->sharedMaterials()[1], b->sharedMaterials()[1]);
  LogCapture log;
  // Uses the single-renderer form with a colour number outside the six loaded, 0 to 5. The call
  // must return and log the number instead of indexing past the list.
  s.skins->ChangeBoard(9, 0, a);
  EXPECT_TRUE(log.Contains("no passenger material 9"));
}

}  // namespace
