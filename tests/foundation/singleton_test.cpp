/*
 * Covers two singleton bases that differ in what Instance does when nothing is loaded:
 * MonoSingleton creates an object, Mirot_MonoSingleton returns null. The tests replace the active
 * scene to see which instance survives and which one a later lookup finds.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "foundation/mono_singleton.h"

using namespace engine;

namespace {

struct Manager : MonoSingleton<Manager> {};

// The count is static and outlives a test's world, so the test resets it before creating a
// manager.
struct GlobalManager : Mirot_MonoSingleton<GlobalManager> {
  static inline int inits = 0;
  void InitInstance() override { ++inits; }
};

TEST(MonoSingletonTest, MakesTempObjWhenNoneLoaded) {
  World world;
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name(), "TempObj");
  EXPECT_EQ(Manager::Instance(), m);
}

TEST(MonoSingletonTest, FindsTheSceneManagerAndFindsTheNextAfterItsSceneGoes) {
  World world;
  GameObject* a = GameObject::Create("Managers");
  Manager* first = a->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  // Still one root, so the lookup found the existing component and added no TempObj.
  EXPECT_EQ(world.activeScene().roots().size(), 1u);

  // Destroys the first manager with its scene; the stored reference must then read as empty, or
  // Instance could not find the second.
  world.ReplaceActiveScene("Next");
  Manager* second = GameObject::Create("Managers")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), second);
}

TEST(MirotSingletonTest, AbsentUntilLoadedAndGlobalCopiesDestroyThemselves) {
  World world;
  GlobalManager::inits = 0;
  EXPECT_EQ(GlobalManager::Instance(), nullptr);
  EXPECT_EQ(GlobalManager::Instance(), nullptr);

  // A global manager: built inactive so the field is set before its creation step.
  auto makeGlobal = [] {
    auto obj = GameObject::CreateDetached("Pool");
    obj->SetActive(false);
    GameObject* go = GameObject::Attach(obj);
    go->AddComponent<GlobalManager>()->global = true;
    go->SetActive(true);
    return go;
  };
  GameObject* first = makeGlobal();
  GlobalManager* kept = first->GetComponent<GlobalManager>();
  EXPECT_EQ(GlobalManager::Instance(), kept);
  EXPECT_EQ(GlobalManager::inits, 1);

  world.ReplaceActiveScene("Second");
  // Held in a Ref, which reads as false once its object is destroyed; a raw pointer could not show
  // that.
  Ref<GameObject> copy = makeGlobal();
  EXPECT_FALSE(copy);  // destroyed itself at creation
  EXPECT_EQ(GlobalManager::inits, 1);  // its InitInstance did not run
  EXPECT_EQ(GlobalManager::Instance(), kept);
}

struct LocalManager : Mirot_MonoSingleton<LocalManager> {
  static inline int inits = 0;
  void InitInstance() override { ++inits; }
  // Reads the base's stored reference directly, because calling Instance() would fill it and hide
  // the unset state.
  static bool stored() { return static_cast<bool>(instance); }
};

TEST(MirotSingletonTest, NonGlobalRunsInitAndStaysUnsetUntilAsked) {
  World world;
  LocalManager::inits = 0;
  LocalManager* m = GameObject::Create("M")->AddComponent<LocalManager>();
  EXPECT_EQ(LocalManager::inits, 1);
  EXPECT_FALSE(LocalManager::stored());
  EXPECT_EQ(LocalManager::Instance(), m);
  EXPECT_TRUE(LocalManager::stored());
}

}  // namespace
