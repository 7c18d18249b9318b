// A figure's look through its slot map: six colours, each plain, outlined
// and gray, and the slot-map rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_path.h"
#include "engine/assets/texture.h"
#include "passengers/figure_scene.h"

using namespace engine;
using figure_test::FigureScene;

namespace {

constexpr SkinType kColours[] = {SkinType::Blue,  SkinType::Yellow, SkinType::Red,
                                 SkinType::Green, SkinType::Purple, SkinType::Pink};

// The three keyed slots of a figure as they stand: first colour (body),
// second colour (legs) and outline (the body's second slot).
struct Look {
  // The pointers are compared by identity, so a test passes only when a slot holds the very
  // material object of the configuration, not an equal copy. face is the head's first slot, which
  // no recolouring may touch.
  std::shared_ptr<Material> first, second, outline, face;
};

// Takes the object that has "Figure" as a child. The parts are used unchecked: body, left leg and
// head must exist, and the body needs at least two materials.
Look LookOf(GameObject& figure) {
  MeshRenderer* body = FigureScene::Part(figure, "Figure/Body");
  MeshRenderer* leg = FigureScene::Part(figure, "Figure/LegL");
  MeshRenderer* head = FigureScene::Part(figure, "Figure/Head");
  return {body->sharedMaterials()[0], leg->sharedMaterials()[0], body->sharedMaterials()[1],
          head->sharedMaterials()[0]};
}

// One figure per colour goes through plain, outlined, plain again and gray in that order, so each
// step also proves that the previous look leaves nothing behind in the checked slots.
TEST(FigureSkinTest, EachColourPlainOutlinedAndGrayThroughTheSlotMap) {
  FigureScene s;
  auto& cfg = *s.config;
  for (SkinType c : kColours) {
    SCOPED_TRACE(SkinTypeName(c));
    MoveComponent* mc = s.Make(c);
    ASSERT_NE(mc, nullptr);
    GameObject& g = mc->gameObject();
    auto face = LookOf(g).face;

    Look plain = LookOf(g);  // CreatePeople gives the plain look
    EXPECT_EQ(plain.first, cfg.GetFirstMaterial(c));
    EXPECT_EQ(plain.second, cfg.GetSecondMaterial(c));
    EXPECT_EQ(plain.outline, cfg.GetOutlineMaterial(false));

    // Outlining changes two of the three keyed slots: the body colour and the outline. The legs
    // keep the plain second material.
    mc->ShowOutline();
    Look outlined = LookOf(g);
    EXPECT_EQ(outlined.first, cfg.GetFirstOutlineMaterial(c));
    EXPECT_EQ(outlined.second, cfg.GetSecondMaterial(c));
    EXPECT_EQ(outlined.outline, cfg.GetOutlineMaterial(true));

    mc->HideOutline();
    EXPECT_EQ(LookOf(g).first, cfg.GetFirstMaterial(c));
    EXPECT_EQ(LookOf(g).outline, cfg.GetOutlineMaterial(false));

    // Gray replaces both colour slots with one shared material and switches the outline slot to
    // its outlined variant, so gray is not simply the plain look with other colours.
    mc->SetGray();
    Look gray = LookOf(g);
    EXPECT_EQ(gray.first, cfg.GetGraymaterial());
    EXPECT_EQ(gray.second, cfg.GetGraymaterial());
    EXPECT_EQ(gray.outline, cfg.GetOutlineMaterial(true));
    EXPECT_EQ(gray.face, face) << "a slot the model did not key keeps its material";
  }
}

TEST(FigureSkinTest, GrayHoldsUntilOutlinedAndOutlineGivesWayToPlain) {
  FigureScene s;
  auto& cfg = *s.config;
  MoveComponent* mc = s.Make(SkinType::Red, nullptr, false, true);
  EXPECT_TRUE(mc->isGray());
  EXPECT_EQ(LookOf(mc->gameObject()).first, cfg.GetGraymaterial());

  // Both calls go through MoveComponent, which ignores them while the passenger is gray. Only
  // ShowOutline below ends the gray state, and it makes the passenger movable as well.
  mc->SetSkinMat(SkinType::Red);
  mc->SetOutLineSkinMat(SkinType::Red);
  EXPECT_EQ(LookOf(mc->gameObject()).first, cfg.GetGraymaterial()) << "a gray passenger stays gray";

  mc->ShowOutline();
  EXPECT_FALSE(mc->isGray());
  EXPECT_TRUE(mc->CanMove);
  EXPECT_EQ(LookOf(mc->gameObject()).first, cfg.GetFirstOutlineMaterial(SkinType::Red));

  PlayerSkin* skin = mc->GetComponent<PlayerSkin>();
  // Calls the skin directly, past MoveComponent and its gray rule. Green on a red figure shows
  // that the colour comes from the argument, and the plain call coming second must undo the
  // outline slot too.
  skin->SetOutlineSkinMat(SkinType::Green);
  skin->SetSkinMat(SkinType::Green);
  Look back = LookOf(mc->gameObject());
  EXPECT_EQ(back.first, cfg.GetFirstMaterial(SkinType::Green));
  EXPECT_EQ(back.second, cfg.GetSecondMaterial(SkinType::Green));
  EXPECT_EQ(back.outline, cfg.GetOutlineMaterial(false));
}

// Figures are copies of one pool template and share material objects. A recolour therefore has to
// swap the pointer in the figure's own slot; editing the material's colour in place would change b
// and the template along with a.
TEST(FigureSkinTest, RecolouringOneFigureLeavesItsTemplateAndOtherFiguresAlone) {
  FigureScene s;
  MoveComponent* a = s.Make(SkinType::Blue);
  MoveComponent* b = s.Make(SkinType::Blue);
  a->SetSkinMat(SkinType::Pink);
  EXPECT_EQ(LookOf(b->gameObject()).first, s.config->GetFirstMaterial(SkinType::Blue));
  EXPECT_EQ(LookOf(*s.pool->PeopleTemplate.get()).first, s.config->GetFirstMaterial(SkinType::Blue));
  // No copies: the slot holds the configuration's own material.
  EXPECT_EQ(LookOf(a->gameObject()).first.get(), s.config->GetFirstMaterial(SkinType::Pink).get());
}

TEST(FigureSkinTest, TheSixColoursAndTheirLooksAreClearlyApart) {
  FigureScene s;
  auto& cfg = *s.config;
  // Straight-line distance in RGB without alpha. Black to white is about 1.73, so the 0.3 demanded
  // below is roughly a sixth of the largest possible gap.
  auto distance = [](Color x, Color y) {
    return std::sqrt((x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) + (x.b - y.b) * (x.b - y.b));
  };
  for (SkinType a : kColours) {
    for (SkinType b : kColours) {
      // Skips a colour against itself and the mirrored pair, which leaves 6 * 5 / 2 = 15
      // comparisons.
      if (a >= b) continue;
      EXPECT_GT(distance(cfg.GetFirstMaterial(a)->color(), cfg.GetFirstMaterial(b)->color()), 0.3f)
          << SkinTypeName(a) << " / " << SkinTypeName(b);
    }
  }
  EXPECT_EQ(cfg.GetOutlineMaterial(false)->GetFloat("_OutlineWidth"), 0.0f);
  EXPECT_GT(cfg.GetOutlineMaterial(true)->GetFloat("_OutlineWidth"), 0.0f);
  EXPECT_EQ(cfg.GetOutlineMaterial(true)->GetColor("_OutlineColor"), Color::White());
  // The outlined look is brighter than the plain one and still clearly its
  // colour: not lifted towards white (pastel) on the way.
  auto shown = [](const Material& m) {
    // Emission moves each channel part of the way to 1: a channel of 0.2 with emission 0.5 is
    // shown as 0.2 + 0.8 * 0.5 = 0.6. The clamp keeps the result within 0 to 1 for colours in that
    // range.
    Color c = m.color();
    float e = std::clamp(m.GetFloat("_Emission"), 0.0f, 1.0f);
    return Color{c.r + (1 - c.r) * e, c.g + (1 - c.g) * e, c.b + (1 - c.b) * e, c.a};
  };
  auto luminance = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  // The spread between the strongest and weakest channel, 0 for any gray or white. Emission e
  // scales it by 1 - e, so lifting an emission-free colour by 0.25 would leave 0.75 of its chroma
  // and fail the 0.8 limit below.
  auto chroma = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  for (SkinType c : kColours) {
    Color plain = shown(*cfg.GetFirstMaterial(c)), outlined = shown(*cfg.GetFirstOutlineMaterial(c));
    EXPECT_GT(luminance(outlined), luminance(plain) + 0.02f) << SkinTypeName(c);
    EXPECT_GT(chroma(outlined), 0.8f * chroma(plain)) << SkinTypeName(c);
  }
  EXPECT_EQ(cfg.GetGraymaterial()->GetFloat("_Gray"), 1.0f);
  // One icon per player skin, each a square picture that decodes, large
  // enough for the level-passed dialog, which shows it at half size as its gift.
  ASSERT_EQ(cfg.peopleIcons.size(), 9u);
  for (auto& icon : cfg.peopleIcons) {
    auto file = FindAssetFile(icon.path, {".png"});
    ASSERT_TRUE(file) << icon.path;
    std::string bytes;
    ASSERT_TRUE(ReadFileText(*file, bytes));
    auto tex = Texture::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), icon.path);
    // Has to be a fatal check, because the size checks after it dereference tex.
    ASSERT_NE(tex, nullptr) << icon.path;
    EXPECT_EQ(tex->width, tex->height) << icon.path;
    EXPECT_GE(tex->width, 256) << icon.path;
  }
  // Index 8 is the last of the nine icons, so this covers the upper end of the range.
  EXPECT_NE(cfg.GetPeopleIcon(8), nullptr);
}

// A hand-built model: renderer "Mixed" has keys with an unkeyed slot between,
// "Plain" has none of the three names.
struct HandModel {
  GameObject* root;
  PlayerSkin* skin;
  MeshRenderer* mixed;
  MeshRenderer* plain;
  std::shared_ptr<Material> between;
};

// The root is attached inactive and stays so. Nothing that runs on activation can see the model
// before its renderers have their materials, and the test itself decides when the slot map is
// built.
HandModel MakeHandModel() {
  HandModel m;
  auto detached = GameObject::CreateDetached("Hand");
  detached->SetActive(false);
  m.root = GameObject::Attach(detached);
  m.skin = m.root->AddComponent<PlayerSkin>();
  m.mixed = GameObject::Create("Mixed", m.root)->AddComponent<MeshRenderer>();
  m.between = std::make_shared<Material>("stripe");
  m.mixed->SetSharedMaterials({std::make_shared<Material>("man-blue"), m.between,
                               std::make_shared<Material>("man-white")});
  m.plain = GameObject::Create("Plain", m.root)->AddComponent<MeshRenderer>();
  m.plain->SetSharedMaterials({std::make_shared<Material>("wood")});
  return m;
}

TEST(FigureSkinTest, SlotMapKeysOnlyTheNamedSlotsAndIsBuiltOnce) {
  FigureScene s;
  HandModel m = MakeHandModel();
  m.skin->BuildRenderMaterialMaps();
  ASSERT_EQ(m.skin->renderMaterialMaps.size(), 1u) << "a renderer without the three names is not mapped";
  EXPECT_EQ(m.skin->renderMaterialMaps[0].renderer.get(), m.mixed);
  // The unkeyed middle slot still takes a place in the list, so that index i of keyNames always
  // describes material slot i. Dropping it would shift "man-white" from slot 2 to slot 1.
  EXPECT_EQ(m.skin->renderMaterialMaps[0].keyNames, (std::vector<std::string>{"man-blue", "", "man-white"}));

  auto wood = m.plain->sharedMaterial();
  // Writes by key, not by position: slot 0 takes the first colour, slot 2 the plain outline, and
  // the stripe between them stays.
  m.skin->SetSkinMat(SkinType::Yellow);
  EXPECT_EQ(m.mixed->sharedMaterials()[0], s.config->GetFirstMaterial(SkinType::Yellow));
  EXPECT_EQ(m.mixed->sharedMaterials()[1], m.between);
  EXPECT_EQ(m.mixed->sharedMaterials()[2], s.config->GetOutlineMaterial(false));
  EXPECT_EQ(m.plain->sharedMaterial(), wood);

  // The materials now carry other names; a second build leaves the map alone.
  m.skin->BuildRenderMaterialMaps();
  // The keys are the names the model had at first. Reading them again from the recoloured slots
  // could lose them, and later recolours would then find nothing to replace.
  EXPECT_EQ(m.skin->renderMaterialMaps.size(), 1u);
  EXPECT_EQ(m.skin->renderMaterialMaps[0].keyNames, (std::vector<std::string>{"man-blue", "", "man-white"}));
}

TEST(FigureSkinTest, ConfigurationIsLoadedOncePerWorldAndShared) {
  FigureScene s;
  auto a = GameResLoader::GetSkinMaterialsConfig();
  auto b = GameResLoader::GetSkinMaterialsConfig();
  // Checked first, since two null results would also compare equal.
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, s.config);
}

TEST(FigureSkinTest, ShadowChildIsFoundAndCached) {
  FigureScene s;
  MoveComponent* mc = s.Make(SkinType::Blue);
  PlayerSkin* skin = mc->GetComponent<PlayerSkin>();
  Transform* shadow = skin->GetYingZiTran();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->gameObject().name(), "YingZi");
  EXPECT_EQ(shadow->parent(), &mc->transform());
  // The second call must give the same child, whether or not the first lookup is repeated.
  EXPECT_EQ(skin->GetYingZiTran(), shadow);
}

}  // namespace
