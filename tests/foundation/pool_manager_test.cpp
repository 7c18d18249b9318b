// The figure and vehicle pools: hand out, take back (once), LIFO order, the
// variant chosen by the figure's own skin, and vehicles matched by kind.
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "passengers/figure_scene.h"
#include "vehicles/base_vehicle_mono.h"

using namespace engine;
using figure_test::FigureScene;

namespace {

TEST(PoolInitTest, TakesTheTemplatesOfTheSavedSkinAndOfTheSpecialModel) {
  FigureScene s(4);
  // The key is the saved skin plus one, and it ends the names of the ordinary templates: skin 4
  // gives key 5 and man_move_prefab_5. The special model uses the suffix 0 whatever skin is saved.
  EXPECT_EQ(s.pool->key, 5);
  EXPECT_EQ(s.pool->PeopleTemplate->name(), "man_move_prefab_5");
  EXPECT_EQ(s.pool->SeatTemplate->name(), "man_seat_prefab_5");
  EXPECT_EQ(s.pool->HitPeopleTemplate->name(), "man_hit_prefab_5");
  EXPECT_EQ(s.pool->specialPeopleTemplate->name(), "man_move_prefab_0");
  EXPECT_EQ(s.pool->specialSeatTemplate->name(), "man_seat_prefab_0");
  EXPECT_EQ(s.pool->specialHitTemplate->name(), "man_hit_prefab_0");
}

TEST(PoolInitTest, ASavedSkinOutsideTheRangeFallsBackToSkinZero) {
  for (int saved : {-1, 9, 40}) {
    // The capture must exist before the scene, because the pool reads the saved skin while the
    // scene is built.
    LogCapture log;
    FigureScene s(saved);
    // Skin 0 means key 1. Key 0 would pick the special model's templates.
    EXPECT_EQ(s.pool->key, 1) << saved;
    EXPECT_EQ(s.pool->PeopleTemplate->name(), "man_move_prefab_1");
    EXPECT_TRUE(log.Contains("using skin 0")) << saved;
  }
}

TEST(PoolInitTest, AgainAfterTheSkinChangedStillHandsOutThePooledFiguresFirst) {
  FigureScene s(0);
  GameObject* old = s.pool->GetPeople(nullptr, false);
  s.pool->SetPeople(old);
  PlayerProgressPrefs::SetUsedSkin(6);
  // Init swaps the templates but keeps the stacks, so a figure pooled under the old skin is handed
  // out before any copy of the new one.
  s.pool->Init();
  EXPECT_EQ(s.pool->GetPeople(nullptr, false), old);
  GameObject* fresh = s.pool->GetPeople(nullptr, false);
  // Skin 6 gives key 7. The pool is empty by now, so this copy comes from the new template.
  EXPECT_EQ(fresh->GetComponent<PlayerSkin>()->gameObject().name(), "man_move_prefab_7");
}

TEST(FigurePoolTest, HandsOutNewCopiesThenTakesBackOnceAndReusesNewestFirst) {
  FigureScene s;
  GameObject* parent = GameObject::Create("Cell");
  GameObject* a = s.pool->GetPeople(&parent->transform(), false);
  GameObject* b = s.pool->GetPeople(&parent->transform(), false);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), parent) << "a new copy is made under the parent";
  EXPECT_FALSE(a->activeSelf()) << "and comes inactive";

  s.pool->SetPeople(a);
  s.pool->SetPeople(b);
  // Pushing b again would make the count 3 and later hand the same figure to two callers.
  s.pool->SetPeople(b);  // a double return changes nothing
  EXPECT_EQ(s.pool->PeopleCount(false), 2);
  EXPECT_EQ(b->parent(), &s.pool->gameObject());
  EXPECT_FALSE(b->activeSelf());

  // a went in first and b last, so b comes out first.
  EXPECT_EQ(s.pool->GetPeople(&parent->transform(), false), b);
  EXPECT_EQ(b->parent(), &s.pool->gameObject()) << "a reused figure stays under the pool until placed";
  EXPECT_EQ(s.pool->GetPeople(&parent->transform(), false), a);
  EXPECT_EQ(s.pool->PeopleCount(false), 0);
}

TEST(FigurePoolTest, TheFiguresOwnSkinPicksItsStack) {
  FigureScene s;
  GameObject* special = s.pool->GetPeople(nullptr, true);
  ASSERT_TRUE(special->GetComponent<PlayerSkin>()->isSpecial);
  // SetPeople is not told the variant. It reads isSpecial from the figure, so a caller cannot
  // return one to the wrong stack.
  s.pool->SetPeople(special);
  EXPECT_EQ(s.pool->PeopleCount(true), 1);
  EXPECT_EQ(s.pool->PeopleCount(false), 0);
  // The ordinary stack is empty, so a new copy is made and the special figure stays where it is.
  EXPECT_NE(s.pool->GetPeople(nullptr, false), special);
  EXPECT_EQ(s.pool->GetPeople(nullptr, true), special);

  // Seated figures have stacks of their own, with the same rules for variant and double return.
  GameObject* seat = s.pool->GetSeatPeople(nullptr, true);
  s.pool->SetSeatPeople(seat);
  s.pool->SetSeatPeople(seat);
  EXPECT_EQ(s.pool->SeatPeopleCount(true), 1);
  EXPECT_EQ(s.pool->GetSeatPeople(nullptr, true), seat);
  EXPECT_FALSE(seat->activeSelf());
}

TEST(FigurePoolTest, AReusedKnockedDownFigureMovesUnderTheNewSeat) {
  FigureScene s;
  GameObject* seatA = GameObject::Create("SeatA");
  GameObject* seatB = GameObject::Create("SeatB");
  seatB->transform().SetPosition({5, 0, 0});
  // The variant follows the figure sitting there.
  s.Make(SkinType::Blue, &seatA->transform(), false);
  s.Make(SkinType::Blue, &seatB->transform(), true);
  // No variant is passed here: the pool looks at the figure under the seat, so one has to be
  // sitting there first.
  GameObject* hit = s.pool->GetHitPeople(&seatA->transform());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->parent(), seatA);
  // A knocked-down figure carries its PlayerSkin on its first child, while a walking one has it on
  // the root.
  EXPECT_FALSE(hit->GetChild(0)->GetComponent<PlayerSkin>()->isSpecial);
  s.pool->SetHitPeople(hit);
  s.pool->SetHitPeople(hit);
  EXPECT_EQ(s.pool->HitPeopleCount(false), 1);

  GameObject* special = s.pool->GetHitPeople(&seatB->transform());
  EXPECT_NE(special, hit) << "the special figure's seat gets a special knocked-down figure";
  EXPECT_TRUE(special->GetChild(0)->GetComponent<PlayerSkin>()->isSpecial);

  seatB->transform().SetPosition({9, 0, 0});
  // The sitting figure is now Red and was Blue before, yet the same knocked-down figure returns:
  // the variant picks the stack, not the colour.
  s.Make(SkinType::Red, &seatA->transform(), false);
  EXPECT_EQ(s.pool->GetHitPeople(&seatA->transform()), hit);
  EXPECT_EQ(hit->parent(), seatA);
}

// ---- vehicles ----

// A vehicle of one kind that does nothing else.
template <VehicleType Kind>
struct TestKind : BaseVehicleMono {
  int Capacity() const override { return 3; }
  bool IsPass() const override { return false; }
  // The pool matches by this value. As Kind is a template argument, each kind is also a type of
  // its own, which lets a test search for ships alone.
  VehicleType GetVehicleType() const override { return Kind; }
  void AddCustomer(int, bool, bool) override {}
  Transform* GetSeatPoint(int) override { return &transform(); }
  void AddHurtPlayer(MoveComponent*) override {}
  void ChangeColor(SkinType) override {}
};
using TestBus = TestKind<VehicleType::Bus>;
using TestShip = TestKind<VehicleType::Ship>;
using TestPlane = TestKind<VehicleType::Plane>;

struct VehicleScene : FigureScene {
  VehicleScene() {
    RegisterComponentType<TestBus>("TestBus");
    RegisterComponentType<TestShip>("TestShip");
    RegisterComponentType<TestPlane>("TestPlane");
    templates = GameObject::Create("Templates");
    // This makes the templates inactive as well, so a search must ask for inactive objects to find
    // them.
    templates->SetActive(false);
    bus = GameObject::Create("Bus", templates)->AddComponent<TestBus>();
    ship = GameObject::Create("Ship", templates)->AddComponent<TestShip>();
    plane = GameObject::Create("Plane", templates)->AddComponent<TestPlane>();
    parent = GameObject::Create("Station");
  }
  // Pools vehicles so that the last listed is on top.
  void Stack(std::initializer_list<BaseVehicleMono*> bottomFirst) {
    // Copies go into the pool, so the templates never do and stay available for making new
    // vehicles.
    for (BaseVehicleMono* t : bottomFirst)
      pool->SetBus(Instantiate(t->gameObject(), parent)->GetComponent<BaseVehicleMono>());
  }
  GameObject* templates;
  TestBus* bus;
  TestShip* ship;
  TestPlane* plane;
  GameObject* parent;
};

TEST(VehiclePoolTest, AnEmptyPoolLogsZeroAndMakesOneUnderTheParent) {
  VehicleScene s;
  LogCapture log;
  BaseVehicleMono* v = s.pool->GetBus(&s.parent->transform(), s.bus);
  EXPECT_TRUE(log.Has(LogLevel::Info, "当前大巴数量0"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetVehicleType(), VehicleType::Bus);
  EXPECT_EQ(v->gameObject().parent(), s.parent);
}

TEST(VehiclePoolTest, AKindOnlyComesBackAsItselfAndOthersOnTheWayAreDropped) {
  {
    VehicleScene s;  // top first: ship, bus
    s.Stack({s.bus, s.ship});
    // The ship on top does not match and is set aside for destruction, then the bus below it is
    // handed out. That leaves 0 pooled and 1 pending.
    BaseVehicleMono* busBefore = s.pool->GetBus(&s.parent->transform(), s.bus);
    EXPECT_EQ(busBefore->GetVehicleType(), VehicleType::Bus);
    EXPECT_EQ(s.pool->BusCount(), 0);
    EXPECT_EQ(s.pool->pendingDestroyCount(), 1);
    // Dropped vehicles are destroyed in the next frame, not during the request.
    s.world.Step(1.0f / 60);
    EXPECT_EQ(s.pool->pendingDestroyCount(), 0);
    EXPECT_EQ(s.world.FindObjectsOfType<TestShip>(true).size(), 1u) << "only the template ship is left";
  }
  {
    VehicleScene s;  // top first: bus, ship, bus
    s.Stack({s.bus, s.ship, s.bus});
    // The top one matches at once, so the search stops there and the ship below is never touched.
    // The count goes from 3 to 2, back to 3 and to 2 again, with nothing pending.
    BaseVehicleMono* top = s.pool->GetBus(&s.parent->transform(), s.bus);
    s.pool->SetBus(top);
    EXPECT_EQ(s.pool->BusCount(), 3);
    EXPECT_EQ(s.pool->GetBus(&s.parent->transform(), s.bus), top);
    EXPECT_EQ(s.pool->BusCount(), 2);
    EXPECT_EQ(s.pool->pendingDestroyCount(), 0);
  }
  {
    VehicleScene s;  // two buses, asking for a plane
    // The pool is empty for both requests, so a and b are two separate new buses.
    BaseVehicleMono* a = s.pool->GetBus(&s.parent->transform(), s.bus);
    BaseVehicleMono* b = s.pool->GetBus(&s.parent->transform(), s.bus);
    s.pool->SetBus(a);
    s.pool->SetBus(b);
    s.pool->SetBus(b);
    EXPECT_EQ(s.pool->BusCount(), 2) << "a double return changes nothing";
    // A Ref turns false once its object is destroyed, whereas the plain pointers a and b may not
    // be used after that.
    Ref<TestBus> ra = static_cast<TestBus*>(a), rb = static_cast<TestBus*>(b);
    // No pooled vehicle is a plane, so the search drops both buses on its way down and a new plane
    // is made from the template.
    BaseVehicleMono* p = s.pool->GetBus(&s.parent->transform(), s.plane);
    EXPECT_EQ(p->GetVehicleType(), VehicleType::Plane);
    EXPECT_TRUE(ra && rb) << "not destroyed during the request";
    s.world.Step(1.0f / 60);
    EXPECT_FALSE(ra || rb);
  }
}

}  // namespace
