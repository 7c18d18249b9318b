// The observable store of rank data: entries, the listener chain, owners.
#include "ranking/ranking_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using Store = Orlen::RankingDictionary<std::string, int>;

// Feeds changes to a store of string keys and int values and compares what its listeners were
// told. Callbacks made by As() write "who:key=value" into one shared list, so a single comparison
// covers the order, the number and the content of the calls. They hold a pointer to their Heard,
// which must therefore stay in place for as long as the store may still call them.
struct Heard {
  std::vector<std::string> calls;
  Store::UpdateAction As(const std::string& who) {
    return [this, who](const std::string& k, const int& v) { calls.push_back(who + ":" + k + "=" + std::to_string(v)); };
  }
};

TEST(RankingDictionaryTest, ChangesAreToldInOrderAndOnlyTheNotifyingOnes) {
  Store s;
  Heard h;
  s.StartListener(h.As("a"));
  s.StartListener(h.As("b"));
  EXPECT_TRUE(s.Add("k", 1));
  EXPECT_FALSE(s.Add("k", 9));  // present: refused, nobody hears
  s.Set("k", 1);                // the same value again still tells
  s.Set("n", 2);
  // Clear tells nobody: the expected list goes from "b:n=2" straight to "a:k=3".
  s.Clear();
  int out = -1;
  EXPECT_FALSE(s.Remove("k", out));  // absent after Clear: nobody hears
  s.Set("k", 3);
  // The removed value, 3, comes back through out, while the listeners are told the int default
  // instead, as in "a:k=0".
  EXPECT_TRUE(s.Remove("k", out));
  EXPECT_EQ(out, 3);
  EXPECT_EQ(h.calls, (std::vector<std::string>{"a:k=1", "b:k=1", "a:k=1", "b:k=1", "a:n=2", "b:n=2", "a:k=3", "b:k=3",
                                               "a:k=0", "b:k=0"}));
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Get("k"), nullptr);
}

TEST(RankingDictionaryTest, ALateListenerHearsOnlyLaterChangesUnlessItAsksForThePresentOnes) {
  Store s;
  Heard h;
  s.Add("rankingList", 7);
  s.StartListener(h.As("a"));
  s.StartListener(h.As("b"));
  EXPECT_TRUE(h.calls.empty());
  // The replay is not private to the new listener: "a" and "b" hear the entry too, although they
  // had not asked for it.
  s.StartListener(h.As("c"), true);  // every present entry goes to the whole chain
  EXPECT_EQ(h.calls, (std::vector<std::string>{"a:rankingList=7", "b:rankingList=7", "c:rankingList=7"}));
}

TEST(RankingDictionaryTest, TwiceAddedRunsTwiceAndStoppingOneRegistrationLeavesTheOther) {
  Store s;
  Heard h;
  auto first = s.StartListener(h.As("a"));
  s.StartListener(h.As("a"));
  s.Set("k", 1);
  EXPECT_EQ(h.calls.size(), 2u);
  s.StopListener(first);
  s.StopListener(first);  // already gone: nothing
  s.Set("k", 2);
  // Two calls from the first Set and one from the registration that is left: 2 + 1 = 3.
  EXPECT_EQ(h.calls.size(), 3u);
  s.StopAllListener();
  // Without listeners Set and Add still store their values; the call count stays at 3 and "k"
  // reads 3.
  s.Set("k", 3);
  s.Add("m", 4);
  EXPECT_EQ(h.calls.size(), 3u);
  EXPECT_EQ(*s.Get("k"), 3);
  EXPECT_EQ(s.ListenerCount(), 0);
}

TEST(RankingDictionaryTest, TheWalkIsOverACopyAndARemovedListenerIsNotCalledLater) {
  Store s;
  Heard h;
  Store::ListenerId second = 0;
  // Captures second by reference, because its id is known after this listener has been registered.
  // It is still read in time, as the callback first runs at the Set below.
  s.StartListener([&](const std::string&, const int&) {
    h.calls.push_back("first");
    s.StopListener(second);                               // removed mid-walk: not called now
    s.StartListener([&](const std::string&, const int&) { h.calls.push_back("late"); });  // next change only
  });
  second = s.StartListener(h.As("second"));
  s.Set("k", 1);
  // "second" was in the chain when the walk began but was stopped before its turn; "late" joined
  // during the walk and so waits for the next change.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"first"}));
}

TEST(RankingDictionaryTest, AListenerOfADestroyedOwnerIsSkippedAndCanBeStoppedByOwner) {
  engine::World world;
  Store s;
  Heard h;
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  engine::GameObject* other = engine::GameObject::Create("Other");
  s.StartListener(h.As("screen"), false, screen);
  s.StartListener(h.As("other"), false, other);
  // The owner goes without its listener being stopped, so the store itself has to notice that at
  // the next change.
  engine::DestroyImmediate(screen);
  s.Set("k", 1);
  EXPECT_EQ(h.calls, (std::vector<std::string>{"other:k=1"}));
  // Stops by owner instead of by id; the count then stays at 1.
  s.StopListener(other);
  s.Set("k", 2);
  EXPECT_EQ(h.calls.size(), 1u);
}

}  // namespace
