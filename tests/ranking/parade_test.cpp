// The menu parade: standings (on time, late, tied) renumbering the chain of
// buses, the player's figure on its province's bus, the recycler's moves,
// the dancers' seeded shuffle, the camera glide and the developer tools.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/net/web_fake.h"
#include "foundation/dev_switch.h"
#include "foundation/player_progress_prefs.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/rank_server_settings.h"
#include "ranking/ranking_data_access.h"
#include "ranking/tromble_bus_dancer.h"
#include "ranking/tromble_bus_node.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_dance_pool.h"
#include "ranking/tromble_main_controller.h"
#include "ranking/tromble_parade_label.h"
#include "engine/render/camera.h"

namespace {

using engine::GameObject;
using engine::WebResponse;

// Each test gets a fresh world from SetUp, with a private data folder and a scripted transport
// instead of a network, and most then call BuildParade for three linked buses, a dancer pool, a
// camera and a recycler. A test stores its province and scripts its reply before building, so the
// controller finds both when it starts. Frames advance only through Run, in steps of 1/60 s, which
// lets lateness and speed be counted in frames. The fixture's raw pointers refer to objects of the
// current world, so a test that calls Open again has to clear the bus list and build anew.
constexpr float kStep = 1.0f / 60;
// The reply is out of order on purpose: scores 5, 9 and 7 have to be sorted into 上海, 江西, 北京, so a
// list left as received fails.
constexpr const char* kStandings =
    R"([{"name":"北京","totalScore":5},{"name":"上海","totalScore":9},{"name":"江西","totalScore":7}])";

class ParadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the path is held in a writable string
    // and read back after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "parade_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    Open(7);
  }
  // The developer switch is static and would outlive the world, so it is cleared for the next
  // test. The world goes before its data folder is deleted, and the error_code overload keeps a
  // failed removal from throwing.
  void TearDown() override {
    DevSwitch::enabled = false;
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Also serves as a restart in the middle of a test. The old world is destroyed before the next
  // is made, so two never overlap, and the data folder stays the same. Afterwards the pointers to
  // buses, pool, camera and controller are stale until BuildParade runs again.
  void Open(uint64_t seed) {
    world_.reset();
    engine::EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = seed;
    world_ = std::make_unique<engine::World>(config);
    engine::Log::SetConsole(false);
    // Ranking data is reached through static functions, so it is reset here rather than carried
    // over from the previous world.
    RankingDataAccess::SetRankingUserData(nullptr, nullptr);
    world_->GetService<engine::WebRequests>().settings().rankServer = "https://rank.test:8443";
    fake = &engine::InstallFakeWebTransport(*world_);
    // A request with no script gets the body null, so a test that scripts nothing runs without
    // standings.
    fake->SetDefault(WebResponse::Reply(200, "null"));
  }
  void Run(int frames) { world_->Run(frames, kStep); }

  // One bus: labels, eight seats on eight places, the two boxes, the node.
  TrombleBusNode* MakeBus(GameObject* road, int id, float x) {
    // The bus stays inactive while its parts are added. Its components are meant to wake only when
    // BuildParade switches it on, with all references and links in place.
    auto detached = GameObject::CreateDetached("Bus" + std::to_string(id));
    detached->SetActive(false);
    GameObject* bus = GameObject::Attach(detached, road);
    bus->transform().SetLocalPosition({x, 0, 0});
    auto* info = bus->AddComponent<TrombleBusInfo>();
    info->ProvinceText = GameObject::Create("Rank", bus)->AddComponent<engine::TextMesh>();
    info->PlayerText = GameObject::Create("Score", bus)->AddComponent<engine::TextMesh>();
    info->busTextMesh = GameObject::Create("Name", bus)->AddComponent<engine::TextMesh>();
    info->textRenderer = info->ProvinceText.get();
    info->BossModels.emplace_back(GameObject::Create("Boss", bus));
    info->NormalModels.emplace_back(GameObject::Create("Normal", bus));
    auto* dancer = bus->AddComponent<TrombleBusDancer>();
    GameObject* seats = GameObject::Create("Seats", bus);
    GameObject* places = GameObject::Create("Places", bus);
    for (int i = 0; i < 8; ++i) {
      dancer->DancerParent.emplace_back(&GameObject::Create("Seat" + std::to_string(i), seats)->transform());
      dancer->SwapParent.emplace_back(&GameObject::Create("Place" + std::to_string(i), places)->transform());
    }
    GameObject* box = GameObject::Create("PlayerBox", bus);
    // PlayerBoxText reaches this text as the first child of the first child of the box, so the
    // Panel level has to stay.
    GameObject::Create("Text", GameObject::Create("Panel", box))->AddComponent<engine::TextMesh>();
    // The box starts hidden, which PlayerBoxText reports as an empty string.
    box->SetActive(false);
    dancer->PlayerBox = &box->transform();
    dancer->BossBox = &GameObject::Create("BossBox", bus)->transform();
    dancer->BossBox->gameObject().SetActive(false);
    auto* node = bus->AddComponent<TrombleBusNode>();
    node->Id = id;
    return node;
  }

  // The parade as the menu scene holds it, woken in the scene's order.
  void BuildParade() {
    GameObject* root = GameObject::Create("Parade");
    // The controller and the pool are created active, ahead of the buses, so they already exist
    // when the first bus wakes.
    controller = GameObject::Create("Controller", root)->AddComponent<TrombleMainController>();
    pool = GameObject::Create("DancePool", root)->AddComponent<TrombleDancePool>();
    GameObject* road = GameObject::Create("Road", root);
    // The buses stand 25 apart towards negative x: 0, -25 and -50. The recycler test counts on
    // this spacing when it expects the next free place at -75.
    for (int i = 0; i < 3; ++i) buses.push_back(MakeBus(road, i, -25.0f * i));
    for (int i = 0; i < 3; ++i) {
      // The chain is open at both ends: bus 0 has no PrevNode and bus 2 has no NextNode.
      if (i > 0) buses[i]->PrevNode = buses[i - 1];
      if (i < 2) buses[i]->NextNode = buses[i + 1];
    }
    // Activation waits for a loop of its own, so no bus wakes while a neighbour is still unlinked.
    for (auto* b : buses) b->gameObject().SetActive(true);
    GameObject* cam = GameObject::Create("Camera", root);
    camera = cam->AddComponent<TrombleCameraController>();
    // The recycler is a child of the camera and so travels with it. It starts out between the
    // first two buses.
    recycler = GameObject::Create("Recycler", cam)->AddComponent<TrombleRayCastController>();
    recycler->PrevNode = buses[0];
    recycler->NextNode = buses[1];
    controller->rayCastController = recycler;
  }
  // Anything other than "rank" or "name" selects the score label, so a misspelt key reads the
  // score instead of failing.
  std::string Text(int bus, const char* which) {
    TrombleBusInfo* info = buses[bus]->busInfo.get();
    std::string w = which;
    engine::TextMesh* t = w == "rank" ? info->ProvinceText.get() : w == "name" ? info->busTextMesh.get() : info->PlayerText.get();
    return t->text;
  }
  // Returns null both for an empty seat and for a figure without a tag; CarriesPlayer turns either
  // into false.
  TrombleDancerTag* Seat2(int bus) {
    engine::Transform* seat = buses[bus]->busDancer->DancerParent[TrombleBusDancer::kPlayerSeat].get();
    if (seat->childCount() == 0) return nullptr;
    return seat->GetChild(0)->gameObject().GetComponent<TrombleDancerTag>();
  }
  bool CarriesPlayer(int bus) {
    TrombleDancerTag* t = Seat2(bus);
    return t && t->isPlayer;
  }
  // An empty result means the box is hidden, which lets a test check text and visibility in one
  // comparison.
  std::string PlayerBoxText(int bus) {
    engine::Transform* box = buses[bus]->busDancer->PlayerBox.get();
    if (!box->gameObject().activeSelf()) return "";
    return box->GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::TextMesh>()->text;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& p : *controller->data) out.push_back(p.name);
    return out;
  }

  std::string dir_;
  std::unique_ptr<engine::World> world_;
  // Owned by the world and replaced on each Open, so replies have to be scripted after the last
  // Open.
  engine::FakeWebTransport* fake = nullptr;
  TrombleDancePool* pool = nullptr;
  // In chain order, front bus first. BuildParade only appends, so a second build in one test needs
  // a clear before it.
  std::vector<TrombleBusNode*> buses;
  TrombleCameraController* camera = nullptr;
  TrombleRayCastController* recycler = nullptr;
  TrombleMainController* controller = nullptr;
};

// Bus 0 is the boss bus and stands outside the standings, so bus n shows place n. 江西 with 7 points
// comes after 上海 with 9, which gives ID 2 and puts the player on bus 2.
TEST_F(ParadeTest, StandingsRankTheBusesAndSeatThePlayerOnItsProvince) {
  PlayerProfilePrefs::SetProvince("江西");
  engine::PreferenceStore::Get().SetInt("LevelInfo", 4);
  fake->Script("getScoreForAllProvinces", WebResponse::Reply(200, kStandings));
  BuildParade();
  Run(3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"上海", "江西", "北京"}));
  EXPECT_EQ(controller->ID, 2);
  EXPECT_EQ(Text(0, "name"), "BOSS车队");
  EXPECT_EQ(Text(0, "rank"), "");
  EXPECT_EQ(Text(1, "rank"), "第1名");
  EXPECT_EQ(Text(1, "name"), "上海队");
  // 上海 is followed by a space where 江西 gets 省, so the two score labels differ in more than name
  // and number.
  EXPECT_EQ(Text(1, "score"), "上海 \n9分");
  EXPECT_EQ(Text(2, "rank"), "第2名");
  EXPECT_EQ(Text(2, "name"), "江西队");
  EXPECT_EQ(Text(2, "score"), "江西省\n7分");
  // Only the label of the player's own province is green; a bus of another province keeps brown.
  EXPECT_EQ(buses[2]->busInfo->ProvinceText->color, TrombleBusInfo::greenColor);
  EXPECT_EQ(buses[1]->busInfo->ProvinceText->color, TrombleBusInfo::brownColor);
  EXPECT_TRUE(CarriesPlayer(2));
  EXPECT_FALSE(CarriesPlayer(0));
  EXPECT_FALSE(CarriesPlayer(1));
  EXPECT_EQ(PlayerBoxText(2), "你为江西省加了2分");
  EXPECT_EQ(PlayerBoxText(1), "");
}

// The buses are already awake and drawn when the reply comes, so this covers the path where
// seating has to be redone. The delay is 180 frames; the checks fall at frame 10 and at frame 210.
TEST_F(ParadeTest, LateStandingsStillSeatThePlayer) {
  PlayerProfilePrefs::SetProvince("江西");
  engine::PreferenceStore::Get().SetInt("LevelInfo", 4);
  fake->Script("getScoreForAllProvinces", WebResponse::Reply(200, kStandings), 180);  // 3 s late
  BuildParade();
  Run(10);
  // Until standings arrive every bus carries the boss name, and ID 0 stands for no place.
  for (int b = 0; b < 3; ++b) EXPECT_EQ(Text(b, "name"), "BOSS车队") << b;
  EXPECT_EQ(controller->ID, 0);
  EXPECT_FALSE(CarriesPlayer(2));
  Run(200);
  EXPECT_EQ(Text(2, "name"), "江西队");
  EXPECT_EQ(controller->ID, 2);
  EXPECT_TRUE(CarriesPlayer(2));
  EXPECT_EQ(PlayerBoxText(2), "你为江西省加了2分");
}

TEST_F(ParadeTest, TiesKeepTheOrderTheyCameIn) {
  struct Case {
    const char* reply;
    const char* province;
    std::vector<std::string> order;
    int id;
  };
  // In the first case 北京 leads with 9, and the tie at 7 keeps 江西 before 上海 as in the reply, so 上海
  // is third. The second case swaps the tied pair and 上海 becomes first. A province missing from
  // the list, or an empty list, gives 0.
  const Case cases[] = {
      {R"([{"name":"江西","totalScore":7},{"name":"上海","totalScore":7},{"name":"北京","totalScore":9}])", "上海",
       {"北京", "江西", "上海"}, 3},
      {R"([{"name":"上海","totalScore":7},{"name":"江西","totalScore":7}])", "上海", {"上海", "江西"}, 1},
      {R"([{"name":"上海","totalScore":7}])", "湖南", {"上海"}, 0},
      {"[]", "江西", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Open(7);
    // These pointers belong to the world that Open has just destroyed.
    buses.clear();
    PlayerProfilePrefs::SetProvince(c.province);
    fake->Script("getScoreForAllProvinces", WebResponse::Reply(200, c.reply));
    BuildParade();
    Run(3);
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(controller->ID, c.id);
    EXPECT_EQ(controller->TrombleSelectData(0), nullptr);
    // Valid places run from 1 to the size of the list. With three entries, both 0 and 4 give null.
    EXPECT_EQ(controller->TrombleSelectData(static_cast<int>(c.order.size()) + 1), nullptr);
  }
}

TEST_F(ParadeTest, OtherKeysAndTheGameSceneChangeNothing) {
  fake->Script("getScoreForAllProvinces", WebResponse::Reply(200, kStandings));
  BuildParade();
  Run(3);
  engine::LogCapture log;
  controller->Init("user", std::any(std::string("x")));
  EXPECT_TRUE(log.Contains("更新数据user"));
  // The key is the right one but the payload is an int, not a list, so the standings on the buses
  // have to survive. ID is 0 because this test stores no province.
  controller->Init("rankingList", std::any(7));
  EXPECT_EQ(controller->ID, 0);
  EXPECT_EQ(Text(1, "name"), "上海队");
}

TEST_F(ParadeTest, ThePlayerBoxSaysProvinceOnlyForProvinces) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The text function is static, so no parade is needed. 江西 and 黑龙江 take the suffix 省; 北京 and 广西
  // stand without it.
  for (const Case& c : {Case{"江西", "你为江西省加了3分"}, Case{"北京", "你为北京加了3分"},
                        Case{"广西", "你为广西加了3分"}, Case{"黑龙江", "你为黑龙江省加了3分"}})
    EXPECT_EQ(TrombleBusDancer::PlayerBoxText(c.name, 3), c.text);
}

TEST_F(ParadeTest, TheRankWalkNumbersTheChainAndStopsOnALoop) {
  BuildParade();
  Run(1);
  // Numbering starts at 0 on the front bus and grows by one along NextNode.
  buses[0]->TrombleRefreshRank(0, 34, true, true);
  EXPECT_EQ(buses[0]->RankId, 0);
  EXPECT_EQ(buses[1]->RankId, 1);
  EXPECT_EQ(buses[2]->RankId, 2);
  // Links that close into a ring: the walk ends with a log line.
  buses[2]->NextNode = buses[1];
  // With both links changed, buses 1 and 2 form a ring in either direction. A walk that looked
  // only for a null link would never end here.
  buses[1]->PrevNode = buses[2];
  engine::LogCapture log;
  buses[2]->TrombleRefreshRank(5, 1000, false, true);
  EXPECT_TRUE(log.Contains("links loop"));
}

TEST_F(ParadeTest, TheRecyclerMovesTheFrontBusBehindTheWatchedOne) {
  BuildParade();
  Run(1);
  buses[0]->TrombleRefreshRank(0, 34, true, true);
  // The recycler is moved on by one bus, so that A lies ahead of the pair it watches and is free
  // to be moved.
  recycler->PrevNode = buses[1];
  recycler->NextNode = buses[2];
  TrombleBusNode* A = buses[0];
  TrombleBusNode* B = buses[1];
  TrombleBusNode* C = buses[2];
  // A near hit moves the front bus one spacing behind the last: C stands at -50, so A lands at -75
  // and becomes the recycler's NextNode.
  recycler->OnHit(C, 1);  // near C
  EXPECT_EQ(recycler->PrevNode.get(), C);
  EXPECT_EQ(recycler->NextNode.get(), A);
  EXPECT_FLOAT_EQ(A->transform().localPosition().x, -75);
  EXPECT_EQ(A->PrevNode.get(), C);
  EXPECT_EQ(A->NextNode.get(), nullptr);
  // B is the new front. Had it kept its link to A, the chain would run A, B, C and back to A.
  EXPECT_EQ(B->PrevNode.get(), nullptr);  // no ring
  EXPECT_FLOAT_EQ(camera->minLimit, -75);
  // Moving and renumbering are separate steps: A keeps its old rank 0 until the far hit numbers it
  // 3, one after C.
  EXPECT_EQ(A->RankId, 0);
  recycler->OnHit(C, 10);  // far
  EXPECT_EQ(C->RankId, 2);
  EXPECT_EQ(A->RankId, 3);
  // A distance between the near and the far hit neither moves a bus nor renumbers one.
  recycler->OnHit(C, 4.5f);  // the dead band
  EXPECT_EQ(A->RankId, 3);
  EXPECT_FLOAT_EQ(A->transform().localPosition().x, -75);
}

TEST_F(ParadeTest, TheSameSeedSeatsTheSameFigures) {
  auto order = [&] {
    std::vector<std::string> out;
    for (auto& seat : buses[1]->busDancer->DancerParent) out.push_back(seat->gameObject().name());
    return out;
  };
  BuildParade();
  const auto first = order();
  // The same seed as in SetUp, so the random draws start over from the same point.
  Open(7);
  buses.clear();
  BuildParade();
  EXPECT_EQ(order(), first);
}

TEST_F(ParadeTest, ThePoolKeepsOnePlayerModelPerSkinAndReusesFigures) {
  BuildParade();
  // Skin ids count from 0 while object names count from 1: skin 0 is Player01 and skin 8 is
  // Player09.
  ASSERT_EQ(pool->PlayerDict.size(), 9u);
  for (int s = 0; s < 9; ++s) {
    ASSERT_TRUE(pool->PlayerDict[s]) << s;
    EXPECT_EQ(pool->PlayerDict[s]->SkinId, s);
    EXPECT_EQ(pool->PlayerDict[s]->gameObject().name(), "Player0" + std::to_string(s + 1));
  }
  GameObject* figure = pool->CreateNormalPeople();
  // A figure handed back is given out again by the next request, instead of a new one being made.
  pool->TrombleSetNormalModel(figure);
  EXPECT_EQ(pool->TrombleGetNormalModel(), figure);
  // A saved skin out of range plays skin 0, with a log line.
  engine::LogCapture log;
  PlayerProgressPrefs::SetUsedSkin(12);
  EXPECT_EQ(pool->TrombleGetPlayerModel(), pool->PlayerDict[0].get());
  EXPECT_TRUE(log.Contains("saved skin 12"));
}

TEST_F(ParadeTest, DancesGoRoundSevenWithAnIdleBetween) {
  GameObject* g = GameObject::Create("Figure");
  auto* d = g->AddComponent<TrombleDancerController>();
  // Starting at the last dance shows the wrap: the end of the idle leads from 7 to 1, and the next
  // from 1 to 2.
  d->danceId = 7;
  d->FinishIdle();
  Run(1);
  EXPECT_EQ(d->danceId, 1);
  d->StartDance();
  d->FinishIdle();
  Run(1);
  EXPECT_EQ(d->danceId, 2);
  // Frames alone do not advance the dance while no idle has finished.
  Run(3);
  EXPECT_EQ(d->danceId, 2);
}

TEST_F(ParadeTest, DeveloperToolsNeedDev) {
  BuildParade();
  auto* dancer = pool->PlayerDict[0]->gameObject().GetComponent<TrombleNormalDancer>();
  ASSERT_NE(dancer, nullptr);
  // Starting from Blue makes the change to Red visible.
  dancer->TrombleChangeSkin(DanceSkinType::Blue);
  // The pass with the switch off has to come first: the beaten boss and the red skin persist, so
  // after a pass with it on they would already be set.
  for (bool dev : {false, true}) {
    DevSwitch::enabled = dev;
    pool->TrombleTempButton();
    EXPECT_EQ(PlayerProgressPrefs::IsBossBeaten(), dev);
    engine::Input::Get().InjectKeyDown(engine::KeyCode::A);
    Run(1);
    // The key is released and given a frame, so the second pass begins with a new press rather
    // than a held key.
    engine::Input::Get().InjectKeyUp(engine::KeyCode::A);
    Run(1);
    EXPECT_EQ(dancer->skin == DanceSkinType::Red, dev);
  }
}

TEST_F(ParadeTest, LocateGlidesAtItsSpeedAndCallsBackOnce) {
  BuildParade();
  GameObject* marker = GameObject::Create("Player");
  camera->Player = &marker->transform();
  Run(1);
  marker->transform().SetPosition({0, 0, -250});
  int done = 0;
  camera->TrombleResetCameraPos(60, [&] { ++done; });
  Run(240);  // 4 s: 240 of the 250 units
  EXPECT_EQ(done, 0);
  // Thirty more frames allow another 30 units, and only 10 are left, so the camera arrives within
  // this run and the callback fires.
  Run(30);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(camera->transform().position().z, -250, 0.01);
  Run(30);
  EXPECT_EQ(done, 1);
}

// A parade label grows with the square root of its distance to the camera,
// within its bounds: a far bus's sign stays readable, a near one modest.
TEST_F(ParadeTest, LabelsAreSizedByTheirDistanceToTheCamera) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  struct Case {
    float distance, scale;
  };
  // The scale is the square root of the distance divided by 5: 25 gives 1, 49 gives 1.4 and 56.25
  // gives 1.5. At 400 the result of 4 is cut to maxScale, and at 4 the result of 0.4 is raised to
  // the lower bound of 0.5.
  const Case cases[] = {{25, 1}, {49, 1.4f}, {56.25f, 1.5f}, {400, 1.5f}, {4, 0.5f}};
  std::vector<GameObject*> labels;
  for (const Case& c : cases) {
    GameObject* label = GameObject::Create("Sign");
    auto* l = label->AddComponent<TrombleParadeLabel>();
    l->maxScale = 1.5f;
    label->transform().SetPosition({0, 0, c.distance});
    labels.push_back(label);
  }
  Run(1);
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_NEAR(labels[i]->transform().localScale().x, cases[i].scale, 1e-4) << cases[i].distance;
  // The first label stands at 25, so the distance falls to 4 and its scale from 1 to the lower
  // bound.
  eye->transform().SetPosition({0, 0, 21});  // the camera comes closer to the first: it shrinks
  Run(1);
  EXPECT_NEAR(labels[0]->transform().localScale().x, 0.5f, 1e-4);
}

}  // namespace
