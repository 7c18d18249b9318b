// The effect pool: the newest free object of a type is reused, types never
// mix, and anything that switches an object off frees it.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "passengers/figure_scene.h"

using namespace engine;
using figure_test::FigureScene;

namespace {

// Base classes are built before members, so the figure scene is already up when manager asks for
// Instance(). Get only shortens the typed request to that manager.
struct EffectScene : FigureScene {
  StackObjectsManager* manager = StackObjectsManager::Instance();
  StackObjectBehaviour* Get(StackObjectType t) { return manager->GetNewObject(t); }
};

TEST(StackObjectsTest, NewObjectsUntilOneIsFreeThenTheNewestFreeOne) {
  EffectScene s;
  StackObjectBehaviour* a = s.Get(StackObjectType::Emjoy);
  StackObjectBehaviour* b = s.Get(StackObjectType::Emjoy);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(s.manager->objectCount(), 2);
  EXPECT_TRUE(a->gameObject().activeInHierarchy());
  EXPECT_EQ(a->gameObject().parent(), &s.manager->gameObject());

  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  // b was switched off last, so it comes back first and a second. The count stays at 2, which
  // shows both requests were met from the pool.
  EXPECT_EQ(s.Get(StackObjectType::Emjoy), b);
  EXPECT_EQ(s.Get(StackObjectType::Emjoy), a);
  EXPECT_EQ(s.manager->objectCount(), 2);
}

TEST(StackObjectsTest, TypesNeverStandInForEachOther) {
  EffectScene s;
  StackObjectBehaviour* emoji = s.Get(StackObjectType::Emjoy);
  emoji->gameObject().SetActive(false);
  // A free Emjoy object is waiting at this point, so a pool that ignored the type would hand it
  // out here.
  StackObjectBehaviour* sparkle = s.Get(StackObjectType::Effect_Belin);
  EXPECT_NE(sparkle, emoji);
  EXPECT_EQ(sparkle->type, StackObjectType::Effect_Belin);
  sparkle->gameObject().SetActive(false);
  EXPECT_EQ(s.Get(StackObjectType::Emjoy), emoji);
  LogCapture log;
  // A type without a template gives null and a log line carrying its number. The capture has to
  // exist before the request to catch that line.
  EXPECT_EQ(s.Get(StackObjectType::EffectTrail), nullptr);
  EXPECT_TRUE(log.Contains("no template of type 5"));
}

TEST(StackObjectsTest, RecyclingFreesOnlyTheManagersOwnObjects) {
  EffectScene s;
  StackObjectBehaviour* a = s.Get(StackObjectType::Emjoy);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  a->gameObject().SetParent(elsewhere);
  int calls = 0;
  a->recycleObjectAction = [&calls] { ++calls; };
  a->RecycleObject();
  // The second call hits an object that is already free. The callback is kept and runs again,
  // giving 2 calls, yet the pool still holds one object, back under the manager.
  a->RecycleObject();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->gameObject().parent(), &s.manager->gameObject());
  EXPECT_EQ(s.manager->objectCount(), 1);

  // Switched off by other means: free, without the callback.
  StackObjectBehaviour* b = s.Get(StackObjectType::Emjoy);
  EXPECT_EQ(b, a);
  b->gameObject().SetActive(false);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s.Get(StackObjectType::Emjoy), a);

  // A foreign object carrying the behaviour is left where it is.
  GameObject* foreign = GameObject::Create("Foreign", elsewhere);
  auto* fb = foreign->AddComponent<StackObjectBehaviour>();
  // Recycling checks ownership first: this object stays active under its own parent, and the count
  // stays at 1.
  s.manager->RecycleObject(fb);
  EXPECT_TRUE(foreign->activeSelf());
  EXPECT_EQ(foreign->parent(), elsewhere);
  EXPECT_EQ(s.manager->objectCount(), 1);
}

TEST(StackObjectsTest, ShippedEffectsSwitchThemselvesOffWhenTheirParticlesEnd) {
  EffectScene s;
  for (StackObjectType t : {StackObjectType::Emjoy, StackObjectType::Effect_Belin}) {
    StackObjectBehaviour* o = s.Get(t);
    o->PlayEffect();
    s.Seconds(0.2f);
    EXPECT_TRUE(o->gameObject().activeInHierarchy()) << static_cast<int>(t);
    // The effect still runs 0.2 s after PlayEffect and must be off by 1.7 s. Getting the same
    // object back then proves it was freed with no recycle call.
    s.Seconds(1.5f);
    EXPECT_FALSE(o->gameObject().activeInHierarchy()) << static_cast<int>(t);
    EXPECT_EQ(s.Get(t), o);
  }
}

}  // namespace
