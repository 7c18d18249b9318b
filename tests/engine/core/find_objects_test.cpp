// The world's type searches keep their answer between calls, per scene and
// type: every change to what a tree walk would find must show in the next
// search, whatever other types it touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Special derives from Marker, so a search for Marker must return both, and adding a Special has
// to refresh two answers. Other shares nothing with them but the base class.
struct Marker : Behaviour {};
struct Special : Marker {};
struct Other : Behaviour {};

// What an uncached walk of both scenes finds, in the same order.
template <class T>
std::vector<T*> Walk(World& world, bool includeInactive) {
  // The order is part of the result, as callers compare whole vectors: active scene before
  // persistent scene, roots in order, then each root's tree. Without includeInactive a component
  // must also be enabled itself, not just sit on an active object.
  std::vector<T*> out;
  for (Scene* s : {&world.activeScene(), &world.persistentScene()})
    for (auto& root : s->roots())
      for (T* c : root->GetComponentsInChildren<T>(includeInactive))
        if (includeInactive || c->enabled()) out.push_back(c);
  return out;
}

// One way to alter the starting tree. A carries onA and has a child A1 with a Special; B carries a
// Marker and has no children.
struct Change {
  const char* what;
  std::function<void(World&, GameObject* a, GameObject* b, Marker* onA)> apply;
  bool markersKept = false;  // no marker is touched: their answer stays as it was
};

TEST(FindObjectsOfType, EveryChangeShowsInTheNextSearch) {
  const Change changes[] = {
      {"new object", [](World&, GameObject*, GameObject*, Marker*) {
         GameObject::Create("C")->AddComponent<Special>();
       }},
      {"new child", [](World&, GameObject* a, GameObject*, Marker*) {
         GameObject::Create("C", a)->AddComponent<Marker>();
       }},
      {"component added", [](World&, GameObject*, GameObject* b, Marker*) { b->AddComponent<Special>(); }},
      {"component disabled", [](World&, GameObject*, GameObject*, Marker* m) { m->SetEnabled(false); }},
      {"object deactivated", [](World&, GameObject* a, GameObject*, Marker*) { a->SetActive(false); }},
      {"object reactivated", [](World&, GameObject* a, GameObject*, Marker*) {
         // The search result ends up as it began, yet the change stamp must still move, as
         // markersKept is left false.
         a->SetActive(false);
         a->SetActive(true);
       }},
      {"component destroyed now", [](World&, GameObject*, GameObject*, Marker* m) { DestroyImmediate(m); }},
      {"object destroyed at frame end", [](World& w, GameObject* a, GameObject*, Marker*) {
         // Destroy takes effect at the end of a frame, so a step is needed before the walk and the
         // search can show the loss.
         Destroy(a);
         w.Step(0.016f);
       }},
      {"reparented", [](World&, GameObject* a, GameObject* b, Marker*) { b->SetParent(a); }},
      {"unparented", [](World&, GameObject* a, GameObject*, Marker*) { a->GetChild(0)->SetParent(nullptr); }},
      {"reordered", [](World&, GameObject*, GameObject* b, Marker*) { b->SetAsFirstSibling(); }},
      {"kept across loads", [](World&, GameObject* a, GameObject*, Marker*) { DontDestroyOnLoad(a); }},
      {"other components come and go", [](World& w, GameObject* a, GameObject* b, Marker*) {
         // Adding, disabling and destroying an Other must leave the Marker stamp as it was. Child
         // 0 of B is the E made here, since B starts without children.
         a->AddComponent<Other>()->SetEnabled(false);
         GameObject::Create("E", b)->AddComponent<Other>();
         Destroy(b->GetChild(0));
         w.Step(0.016f);
       }, true},
      {"a child deactivated under a marker", [](World&, GameObject* a, GameObject*, Marker*) {
         // The child holds a Special, which counts as a Marker, so the default search loses one
         // entry.
         a->GetChild(0)->SetActive(false);
       }},
      {"a search added later", [](World& w, GameObject* a, GameObject*, Marker*) {
         (void)w.FindObjectsOfType<Other>();
         // The search for Other brings in a new type after the Marker and Special answers are
         // filled; this addition must still reach those older answers.
         a->AddComponent<Special>();
       }},
      {"scene replaced", [](World& w, GameObject*, GameObject*, Marker*) {
         // a, b and onA belong to the scene that goes away, so nothing after this call may use
         // them.
         w.ReplaceActiveScene("Next");
         GameObject::Create("D")->AddComponent<Marker>();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each change gets its own world, so answers kept from the last case cannot help or spoil this
    // one.
    World world;
    GameObject* a = GameObject::Create("A");
    Marker* onA = a->AddComponent<Marker>();
    GameObject::Create("A1", a)->AddComponent<Special>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Marker>();
    // Fill every cached answer first.
    for (bool inactive : {false, true}) {
      ASSERT_EQ(world.FindObjectsOfType<Marker>(inactive), Walk<Marker>(world, inactive));
      ASSERT_EQ(world.FindObjectsOfType<Special>(inactive), Walk<Special>(world, inactive));
    }
    // Taken after the searches above and right before the change, so a difference can come only
    // from the change.
    const uint64_t stamp = world.ChangeStamp<Marker>();
    change.apply(world, a, b, onA);
    EXPECT_EQ(world.ChangeStamp<Marker>() == stamp, change.markersKept);
    for (bool inactive : {false, true}) {
      EXPECT_EQ(world.FindObjectsOfType<Marker>(inactive), Walk<Marker>(world, inactive)) << inactive;
      EXPECT_EQ(world.FindObjectsOfType<Special>(inactive), Walk<Special>(world, inactive)) << inactive;
      // The single-object search must agree with the first entry of the full one, and give null
      // when nothing matches.
      const std::vector<Marker*> all = Walk<Marker>(world, inactive);
      EXPECT_EQ(world.FindObjectOfType<Marker>(inactive), all.empty() ? nullptr : all.front()) << inactive;
    }
  }
}

}  // namespace
