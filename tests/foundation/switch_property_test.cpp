/*
 * Exercises a bool value that calls its listeners on every write. Most tests subscribe listeners
 * that append to a trace vector, write the switch and compare the trace, so both the calls and
 * their order are checked. Listener equality gets its own table because Unsubscribe depends on it.
 */
#include "foundation/switch_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A listener object that writes what it hears into a shared trace.
struct Ear {
  std::string name;
  std::vector<std::string>* trace;
  // Name and value become one entry, so ear A hearing true leaves "A1".
  void Hear(bool v) { trace->push_back(name + (v ? "1" : "0")); }
};

TEST(SwitchPropertyTest, StartsFalseWithoutListeners) {
  SwitchProperty<bool> sw;
  EXPECT_FALSE(sw.GetValue());
  EXPECT_EQ(sw.ListenerCount(), 0);
}

TEST(SwitchPropertyTest, EveryWriteNotifiesAlsoWithoutAChange) {
  std::vector<std::string> trace;
  Ear a{"A", &trace};
  SwitchProperty<bool> sw;
  sw.Subscribe({&a, &Ear::Hear}, false);
  EXPECT_TRUE(trace.empty()) << "a new listener hears only later writes";
  sw.SetValue(true);
  sw.SetValue(true);
  sw.SetValue(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"A1", "A1", "A0"}));
  EXPECT_FALSE(sw.GetValue());
}

TEST(SwitchPropertyTest, StartActionCallsTheWholeChainInOrder) {
  std::vector<std::string> trace;
  Ear a{"A", &trace}, b{"B", &trace}, c{"C", &trace};
  SwitchProperty<bool> sw;
  sw.Subscribe({&a, &Ear::Hear}, false);
  sw.Subscribe({&b, &Ear::Hear}, false);
  sw.SetValue(true);
  trace.clear();
  // The true flag fires the chain with the current value, here true, after the new listener has
  // joined. A and B therefore hear true a second time, which is why the trace was cleared first.
  sw.Subscribe({&c, &Ear::Hear}, true);
  EXPECT_EQ(trace, (std::vector<std::string>{"A1", "B1", "C1"}));
}

TEST(SwitchPropertyTest, UnsubscribeRemovesOneEqualEntry) {
  std::vector<std::string> trace;
  Ear a{"A", &trace}, b{"B", &trace};
  SwitchProperty<bool> sw;
  sw.Subscribe({&a, &Ear::Hear}, false);
  sw.Subscribe({&a, &Ear::Hear}, false);

  sw.Unsubscribe({&b, &Ear::Hear});  // same method, other object: not equal
  EXPECT_EQ(sw.ListenerCount(), 2);
  sw.SetValue(true);
  EXPECT_EQ(trace.size(), 2u) << "added twice, called twice";

  // A freshly made listener of the same method and object removes one entry.
  sw.Unsubscribe({&a, &Ear::Hear});
  trace.clear();
  // Two entries for a minus one leaves a single call, so the trace holds A1 once.
  sw.SetValue(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"A1"}));
}

void FreeListener(bool) {}
void OtherFreeListener(bool) {}

TEST(SwitchPropertyTest, ListenerIdentity) {
  // The null traces are never touched, because these listeners are compared and not called.
  Ear a{"A", nullptr}, b{"B", nullptr};
  // Only the address of key matters. Two lambdas cannot be compared with each other, so a listener
  // made from one carries a pointer as its identity.
  int key = 0;
  auto fn = [](bool) {};
  struct Case {
    SwitchListener<bool> x, y;
    bool equal;
  } cases[] = {
      {{&a, &Ear::Hear}, {&a, &Ear::Hear}, true},
      {{&a, &Ear::Hear}, {&b, &Ear::Hear}, false},
      {{&FreeListener}, {&FreeListener}, true},
      {{&FreeListener}, {&OtherFreeListener}, false},
      {{fn, &key}, {fn, &key}, true},
      {{fn, &key}, {fn, &a}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].x == cases[i].y, cases[i].equal) << "case " << i;
}

TEST(SwitchPropertyTest, NotificationRunsOnTheChainAsItStoodAtTheStart) {
  std::vector<std::string> trace;
  Ear late{"L", &trace}, victim{"V", &trace};
  SwitchProperty<bool> sw;
  int key = 0;
  // The first listener adds one and removes the next; neither counts until the next write.
  sw.Subscribe({[&](bool) {
                  trace.push_back("F");
                  sw.Subscribe({&late, &Ear::Hear}, false);
                  sw.Unsubscribe({&victim, &Ear::Hear});
                },
                &key},
               false);
  sw.Subscribe({&victim, &Ear::Hear}, false);
  sw.SetValue(true);
  // The victim is still called although it was removed during this write, and late stays silent
  // although it was added.
  EXPECT_EQ(trace, (std::vector<std::string>{"F", "V1"}));
  trace.clear();
  // This lambda is not the one subscribed; the shared key address alone finds the entry. With the
  // first listener and the victim gone, only late hears the next write.
  sw.Unsubscribe({[](bool) {}, &key});
  sw.SetValue(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"L0"}));
}

TEST(SwitchPropertyTest, AWriteFromAListenerNestsBeforeTheOuterOneEnds) {
  std::vector<std::string> trace;
  SwitchProperty<bool> sw;
  int k1 = 0, k2 = 0;
  sw.Subscribe({[&](bool v) {
                  trace.push_back(std::string("first") + (v ? "1" : "0"));
                  // Writing only on true ends the nesting after one level, since the inner call
                  // arrives with false.
                  if (v) sw.SetValue(false);
                },
                &k1},
               false);
  sw.Subscribe({[&](bool v) { trace.push_back(std::string("second") + (v ? "1" : "0")); }, &k2}, false);
  sw.SetValue(true);
  // The inner write runs the whole chain before the outer one goes on, so the second listener
  // hears false first and true last. The last value heard is then true while the switch holds
  // false.
  EXPECT_EQ(trace, (std::vector<std::string>{"first1", "first0", "second0", "second1"}));
  EXPECT_FALSE(sw.GetValue());
}

TEST(SwitchPropertyTest, ClearListenersDropsEveryone) {
  std::vector<std::string> trace;
  Ear a{"A", &trace};
  SwitchProperty<bool> sw;
  sw.Subscribe({&a, &Ear::Hear}, false);
  sw.ClearListeners();
  sw.SetValue(true);
  // Clearing drops the listeners only; the value is still stored by the write above.
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(sw.GetValue());
}

}  // namespace
