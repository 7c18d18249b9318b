// The floating tip: its texts, its glide and fade, and a showing that
// interrupts the one before.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "props_scene.h"

namespace props_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class ItemTipTest : public ::testing::Test {
 protected:
  ItemTipTest() {
    // Either pointer can end up null if the scene has no tip or the tip no text, so each test
    // asserts both before using them.
    tip = s.tip;
    text = tip ? tip->text.get() : nullptr;
  }
  // At rest the text is hidden by a zero scale, while its place and colour are already back at the
  // values the next showing starts from.
  void ExpectResting() {
    EXPECT_EQ(text->transform().position(), tip->StartPos);
    EXPECT_EQ(text->transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(text->color, tip->goldColor);
  }
  PropsScene s;
  UIItemTip* tip = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(ItemTipTest, TipIdsSetTheirTextAndLogLine) {
  ASSERT_TRUE(tip && text);
  struct Case {
    int id;
    const char* text;
    const char* log;
  };
  for (Case c : {Case{1, "没有可以用于交换的人!", "换位"}, Case{2, "没有可以用于撤回的人!", "撤回"},
                 Case{3, "没有可以飞到车上的人!", "飞人"}}) {
    LogCapture log;
    tip->ShowTip(c.id);
    EXPECT_EQ(text->text(), c.text);
    EXPECT_TRUE(log.Has(LogLevel::Info, c.log));
  }
  // The loop ended on id 3, so its text is still set. Id 4 changes neither text nor log but still
  // brings the scale back to 1.
  LogCapture log;
  tip->ShowTip(4);
  EXPECT_EQ(text->text(), "没有可以飞到车上的人!") << "other ids replay the text";
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(text->transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(ItemTipTest, ItGlidesForASecondFadesForASecondThenRestsUnseen) {
  ASSERT_TRUE(tip && text);
  ASSERT_NE(tip->StartPos, tip->EndPos);
  tip->ShowTip(1);
  EXPECT_EQ(text->transform().position(), tip->StartPos);
  EXPECT_EQ(text->color, tip->goldColor);
  EXPECT_TRUE(text->gameObject().activeInHierarchy());
  // The checks fall at 1.05, 1.55 and 2.15 s: just after the glide, past the middle of the fade,
  // and after both have ended.
  s.Seconds(1.05f);
  EXPECT_NEAR((text->transform().position() - tip->EndPos).Length(), 0, 1e-3f);
  EXPECT_GT(text->color.a, 0.5f);
  s.Seconds(0.5f);
  EXPECT_LT(text->color.a, 0.5f);
  EXPECT_NEAR(text->transform().position().y, tip->EndPos.y, 1e-3f);
  s.Seconds(0.6f);
  ExpectResting();
}

TEST_F(ItemTipTest, ASecondShowingEndsTheFirstAndStartsAgain) {
  ASSERT_TRUE(tip && text);
  tip->ShowTip(1);
  s.Seconds(0.5f);
  tip->ShowTip(1);
  // A leftover first sequence would go on moving and fading the same text alongside the new one.
  EXPECT_EQ(tip->playingSequences.size(), 1u);
  EXPECT_EQ(text->transform().position(), tip->StartPos);
  EXPECT_EQ(text->transform().localScale(), (engine::Vec3{1, 1, 1}));
  // Counted from the second showing, 2.6 s after the first, so the full two seconds run again.
  s.Seconds(2.1f);
  ExpectResting();
}

TEST_F(ItemTipTest, NoTextOrNoDurationAnimatesNothing) {
  ASSERT_TRUE(tip && text);
  {
    tip->duration = 0;
    LogCapture log;
    tip->ShowTip(1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Invalid duration value!"));
    EXPECT_TRUE(tip->playingSequences.empty());
  }
  // Restores a valid duration so that the missing text is the only reason left for not animating.
  tip->duration = 1;
  tip->text = nullptr;
  LogCapture log;
  tip->ShowTip(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Text component is null!"));
  EXPECT_TRUE(tip->playingSequences.empty());
}

}  // namespace
}  // namespace props_test
