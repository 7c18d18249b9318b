// The figure factory: models, variant templates built once per model and
// kind, their setup, and the developer keys; the loader's other assets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/input/input.h"
#include "engine/physics/layer_mask.h"
#include "foundation/dev_switch.h"
#include "passengers/figure_scene.h"
#include "passengers/hit_component.h"
#include "passengers/tromble_equip_component.h"
#include "passengers/tromble_player_anim_component.h"

using namespace engine;
using figure_test::FigureScene;

namespace {

// A figure without an Animator gives an empty path, so the caller's comparison fails with a
// readable message instead of dereferencing null.
std::string ControllerOf(GameObject& g) {
  auto* a = g.GetComponent<Animator>();
  return a ? a->controllerPath : "";
}

TEST(FigureModelsTest, TenModelsEachWithSlotsShadowBandagesAndController) {
  // Opened before the scene, because the models are loaded while the scene is being constructed
  // and the line would otherwise be missed.
  LogCapture log;
  FigureScene s;
  EXPECT_TRUE(log.Has(LogLevel::Info, "加载对象10"));
  for (int id = 0; id < 10; ++id) {
    SCOPED_TRACE(id);
    PlayerSkin* skin = s.factory->playerSinTemplateDict[id].get();
    ASSERT_NE(skin, nullptr);
    // Model 0 is the special passenger and has a name of its own; the others follow a pattern, for
    // example main3_blue for id 3.
    EXPECT_EQ(skin->gameObject().name(), id == 0 ? "main_canjiren" : "main" + std::to_string(id) + "_blue");
    EXPECT_EQ(skin->isFirst, id == 1);
    EXPECT_EQ(skin->isSpecial, id == 0);
    // Models are sources for copying, so they stay inactive and never act in the scene themselves.
    EXPECT_FALSE(skin->gameObject().activeSelf());
    EXPECT_GE(skin->renderMaterialMaps.size(), 6u);
    EXPECT_NE(skin->GetYingZiTran(), nullptr);
    EXPECT_NE(skin->GetComponent<Animator>(), nullptr);
    auto* equip = skin->GetComponent<TrombleEquipComponent>();
    ASSERT_NE(equip, nullptr);
    EXPECT_TRUE(equip->headBengdai && equip->rightHandBengdai);
    // Loaded models are blue, so every copy starts blue.
    EXPECT_EQ(FigureScene::Part(skin->gameObject(), "Figure/Body")->sharedMaterials()[0],
              s.config->GetFirstMaterial(SkinType::Blue));
  }
  // The scene has already initialised the factory. The capture is still open, so a repeated load
  // would raise the count to 2.
  s.factory->Init();
  EXPECT_EQ(log.Count("加载对象"), 1) << "a second Init changes nothing";
}

TEST(FigureModelsTest, EverySkinsModelWearsALookOfItsOwn) {
  // Skin s wears model s + 1: told apart by what each wears over the shared body.
  const std::set<std::string> body = {"LegL", "LegR", "Body", "ArmL", "ArmR", "Head"};
  FigureScene s;
  // Holds the set of worn part names of each model seen so far. Inserting a set that is already
  // there returns false in second, which is how two models with the same parts are caught.
  std::set<std::set<std::string>> looks;
  // Starts at 1, because model 0 is the special passenger and no player skin maps to it: skins 0
  // to 8 wear models 1 to 9.
  for (int model = 1; model <= 9; ++model) {
    PlayerSkin* skin = s.factory->playerSinTemplateDict[model].get();
    ASSERT_NE(skin, nullptr) << model;
    GameObject* figure = skin->gameObject().Find("Figure");
    ASSERT_NE(figure, nullptr) << model;
    std::set<std::string> worn;
    for (const auto& part : figure->children())
      if (!body.count(part->name())) worn.insert(part->name());
    EXPECT_FALSE(worn.empty()) << "model " << model << " wears nothing of its own";
    EXPECT_TRUE(looks.insert(worn).second) << "model " << model << " looks like another";
  }
}

TEST(FigureTemplatesTest, BuiltOncePerModelAndKindAndReused) {
  FigureScene s(1);  // pool Init already asked for models 2 and 0
  using Get = GameObject* (TromblePeopleManager::*)(int);
  // Pairs each getter with the name prefix of its templates. The four getters share one signature,
  // so one loop can call them through member pointers.
  struct Kind {
    Get get;
    const char* prefix;
  } kinds[] = {{&TromblePeopleManager::TrombleGetMovePeopleTemplate, "man_move_prefab_"},
               {&TromblePeopleManager::TrombleGetSeatPeopleTemplate, "man_seat_prefab_"},
               {&TromblePeopleManager::TrombleGetHitPeopleTemplate, "man_hit_prefab_"},
               {&TromblePeopleManager::TrombleGetDancePeopleTemplate, "man_dance_prefab_"}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.prefix);
    // The pool asked only for models 2 and 0, so model 7 is built by this first call and the
    // second call has to find it again.
    GameObject* a = (s.factory->*k.get)(7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((s.factory->*k.get)(7), a);
    EXPECT_NE((s.factory->*k.get)(3), a);
    EXPECT_EQ(a->name(), std::string(k.prefix) + "7");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &s.factory->transform());
  }
  // Saved skin 1 means model 2 here, and the special seat uses model 0. Asking the factory again
  // returns the objects the pool already holds.
  EXPECT_EQ(s.pool->PeopleTemplate.get(), s.factory->TrombleGetMovePeopleTemplate(2));
  EXPECT_EQ(s.pool->specialSeatTemplate.get(), s.factory->TrombleGetSeatPeopleTemplate(0));
  LogCapture log;
  // Ids run from 0 to 9. An unknown id yields null and a log line, so callers must be ready for
  // null.
  EXPECT_EQ(s.factory->TrombleGetMovePeopleTemplate(11), nullptr);
  EXPECT_TRUE(log.Contains("no passenger model 11"));
}

// Model 1 has a smaller tap capsule than the rest, while the special model 0 shares the size of
// model 5 but uses its own controller. The three cases cover these combinations.
TEST(FigureTemplatesTest, WalkingTemplateCarriesTapColliderControllerAndFlatShadow) {
  FigureScene s;
  struct Case {
    int id;
    const char* controller;
    float radius, height;
  } cases[] = {{1, "Animators/PeopleMove", 0.2452296f, 1.388704f},
               {5, "Animators/PeopleMove", 0.45f, 2.64f},
               {0, "Animators/SpecialPeopleMove", 0.45f, 2.64f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GameObject* t = s.factory->TrombleGetMovePeopleTemplate(c.id);
    auto* capsule = t->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // A trigger reports overlaps without pushing other bodies, so walking figures do not shove
    // each other through this capsule.
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_EQ(capsule->direction, 1);
    EXPECT_FLOAT_EQ(capsule->radius, c.radius);
    EXPECT_FLOAT_EQ(capsule->height, c.height);
    EXPECT_EQ(ControllerOf(*t), c.controller);
    EXPECT_NE(t->GetComponent<MoveComponent>(), nullptr);
    EXPECT_NE(t->GetComponent<TromblePlayerAnimComponentusu>(), nullptr);
    EXPECT_TRUE(t->CompareTag("Player"));
    EXPECT_EQ(LayerMask::LayerToName(t->layer()), "Player");
    Transform* shadow = t->GetComponent<PlayerSkin>()->GetYingZiTran();
    // The shadow child is turned so that its forward axis points along -y.
    Vec3 f = shadow->forward();
    EXPECT_NEAR(f.y, -1, 1e-4f) << "the shadow faces straight down";
    EXPECT_EQ(shadow->localPosition(), (Vec3{0, 0.02f, 0}));
  }
}

TEST(FigureTemplatesTest, SeatedTemplateHidesItsShadowAndUsesTheSeatController) {
  FigureScene s;
  GameObject* t = s.factory->TrombleGetSeatPeopleTemplate(4);
  EXPECT_EQ(ControllerOf(*t), "Animators/PeopleSeat");
  EXPECT_FALSE(t->GetComponent<Animator>()->applyRootMotion);
  EXPECT_FALSE(t->GetComponent<PlayerSkin>()->GetYingZiTran()->gameObject().activeSelf());
  // A seated figure cannot walk, so code that receives one must not count on a MoveComponent.
  EXPECT_EQ(t->GetComponent<MoveComponent>(), nullptr);
  EXPECT_TRUE(t->GetComponent<Animator>()->HasState("specialSeat"));
}

// Physics and HitComponent sit on the wrapper, while skin, animator and tag sit on the model below
// it. Models other than 1 are drawn at 0.55 of the board scale to match.
TEST(FigureTemplatesTest, KnockedDownTemplateWrapsTheModelAtItsScale) {
  FigureScene s;
  struct Case {
    int id;
    float scale;
  } cases[] = {{1, SkinManager::kBoardFigureScale}, {2, 0.55f * SkinManager::kBoardFigureScale},
               {0, 0.55f * SkinManager::kBoardFigureScale}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GameObject* w = s.factory->TrombleGetHitPeopleTemplate(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->GetComponent<HitComponent>(), nullptr);
    EXPECT_NE(w->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(w->GetComponent<BoxCollider>(), nullptr);
    // The model must be the wrapper's first child.
    GameObject* model = w->GetChild(0);
    ASSERT_NE(model->GetComponent<PlayerSkin>(), nullptr);
    EXPECT_TRUE(model->activeSelf()) << "only the wrapper switches it on and off";
    EXPECT_FLOAT_EQ(model->transform().localScale().x, c.scale);
    EXPECT_NEAR(model->transform().localEulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(model->GetComponent<Animator>()->applyRootMotion);
    EXPECT_NE(model->GetComponent<TromblePlayerAnimComponentusu>(), nullptr);
    // Only the inner model carries the tag, so a search by "Player" finds the figure and not its
    // physics wrapper.
    EXPECT_TRUE(model->CompareTag("Player"));
    EXPECT_FALSE(w->CompareTag("Player"));
  }
}

// Dance template 1 is not built from a loaded model: the factory hands out the object in
// dancePeople, unrenamed and still active. FigureScene is not used, because it activates its
// factory before a test could set that field.
TEST(FigureTemplatesTest, DancingTemplateOneIsTheScenesDancerItself) {
  figure_test::TempDataDir dir;
  World world(figure_test::ConfigFor(dir));
  Log::SetConsole(false);
  RegisterPassengerTypes();
  GameObject* dancer = GameObject::Create("SceneDancer");
  auto detached = GameObject::CreateDetached("PeopleManager");
  // Kept inactive until dancePeople is assigned, so the factory finds the dancer when it is
  // activated.
  detached->SetActive(false);
  GameObject* obj = GameObject::Attach(detached);
  auto* factory = obj->AddComponent<TromblePeopleManager>();
  factory->dancePeople = dancer;
  obj->SetActive(true);
  EXPECT_EQ(factory->TrombleGetDancePeopleTemplate(1), dancer);
  EXPECT_EQ(dancer->name(), "SceneDancer");
  EXPECT_TRUE(dancer->activeSelf());
  // The source is active here, unlike the built templates, so the copy's inactive state must be
  // set by the factory and cannot come from the source.
  GameObject* copy = factory->TrombleCreateDancePeopleTemplate(nullptr, 1);
  EXPECT_FALSE(copy->activeSelf()) << "copies start inactive";
}

TEST(FigureTemplatesTest, CopiesStartInactiveWhereTheCallerAsks) {
  FigureScene s;
  GameObject* parent = GameObject::Create("Holder");
  // The first three calls name no model id, whereas the dance call takes one. All four must obey
  // the same two rules: inactive, and directly under the given parent.
  for (GameObject* g : {s.factory->TrombleCreateMovePeopleTemplate(&parent->transform()),
                        s.factory->TrombleCreateSeatPeopleTemplate(&parent->transform()),
                        s.factory->TrombleCreateHitPeopleTemplate(&parent->transform()),
                        s.factory->TrombleCreateDancePeopleTemplate(&parent->transform(), 6)}) {
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->activeSelf()) << g->name();
    EXPECT_EQ(g->parent(), parent);
  }
}

TEST(FigureTemplatesTest, DeveloperKeysDropSampleFiguresOnlyWithTheDevSwitch) {
  FigureScene s;
  // Sample figures appear at the top level of the scene, so counting roots is enough to notice
  // one.
  auto roots = [&] { return s.world.activeScene().roots().size(); };
  const size_t before = roots();
  for (KeyCode key : {KeyCode::Space, KeyCode::C, KeyCode::V, KeyCode::Q}) {
    // Each key is held for exactly one stepped frame and then released, so a key from one round
    // cannot count in the next.
    Input::Get().InjectKeyDown(key);
    s.world.Step(1.0f / 60);
    Input::Get().InjectKeyUp(key);
  }
  EXPECT_EQ(roots(), before) << "no figure without the switch";
  // The switch is global and outlives this scene, so it is set back at the end for the tests that
  // follow.
  DevSwitch::enabled = true;
  struct Case {
    KeyCode key;
    const char* name;
    SkinType colour;
    // The knocked-down figure needs a longer path, because its model lies one level below the
    // wrapper.
    const char* body;
  } cases[] = {{KeyCode::Space, "man_move_prefab_2", SkinType::Blue, "Figure/Body"},
               {KeyCode::C, "man_seat_prefab_2", SkinType::Red, "Figure/Body"},
               {KeyCode::V, "man_hit_prefab_2", SkinType::Pink, "main2_blue/Figure/Body"},
               {KeyCode::Q, "man_dance_prefab_4", SkinType::Pink, "Figure/Body"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Get().InjectKeyDown(c.key);
    s.world.Step(1.0f / 60);
    Input::Get().InjectKeyUp(c.key);
    GameObject* made = nullptr;
    for (auto& root : s.world.activeScene().roots())
      if (root->name() == c.name) made = root.get();
    ASSERT_NE(made, nullptr);
    // Unlike plain copies from the factory, the samples are switched on at once.
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_EQ(FigureScene::Part(*made, c.body)->sharedMaterials()[0], s.config->GetFirstMaterial(c.colour));
  }
  DevSwitch::enabled = false;
}

TEST(GameResLoaderTest, LoadsTheSignBoardAndLogsMissingAssets) {
  FigureScene s;
  auto sign = GameResLoader::LoadSpecialSignTemplate();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->name(), "canjiren_paizi");
  LogCapture log;
  // Station 99 has no asset. The loader returns null and logs the path it tried, which shows how
  // the number becomes part of the path.
  EXPECT_EQ(GameResLoader::LoadBusStation(99), nullptr);
  EXPECT_TRUE(log.Contains("BusStations/LV99"));
  EXPECT_EQ(GameResLoader::LoadPlayerSkin("nobody"), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/nobody"));
}

}  // namespace
