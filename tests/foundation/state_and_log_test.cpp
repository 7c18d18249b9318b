/*
 * Checks the static game state and mode, then the loggers built on the engine log. The logger
 * tests open a LogCapture first, call the loggers and compare the captured lines by text and
 * level. State, mode and log switches are static and outlive a test, so each test that changes one
 * puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "foundation/game_state.h"
#include "foundation/my_debug.h"
#include "foundation/utools/zentlog.h"

using namespace engine;
using UTools::Zentlog;

namespace {

TEST(GameStateTest, OnlyStartCountsAsStarted) {
  struct Case {
    void (*set)();
    GameStateType want;
    bool started;
  } cases[] = {
      {GameState::SetNone, GameStateType::None, false}, {GameState::SetInit, GameStateType::Init, false},
      {GameState::SetStart, GameStateType::Start, true}, {GameState::SetPass, GameStateType::Pass, false},
      {GameState::SetOver, GameStateType::Over, false},
  };
  for (auto& c : cases) {
    c.set();
    EXPECT_EQ(GameState::CurrentState, c.want);
    EXPECT_EQ(GameState::IsStarted(), c.started);
  }
  // CurrentState is static, so the Over left by the last case would otherwise carry into later
  // tests.
  GameState::SetNone();
}

TEST(GameStateTest, ModeHolderKeepsItsObjectAcrossScenes) {
  World world;
  TrombleGlobalGameMono::SetGameMode(GameMode::Black);
  Ref<GameObject> holder = GameObject::Create("Global");
  holder->AddComponent<TrombleGlobalGameMono>();
  world.ReplaceActiveScene("MainScene");
  // The Ref tests true only while the object lives, so this shows the holder survived the scene
  // replacement. The mode alone would not show that, since it is read through a static call.
  EXPECT_TRUE(holder);
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::Black);
  EXPECT_EQ(GameModeName(GameMode::BusFour), "BusFour");
  TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
}

TEST(LoggerTest, LineFormatAndPresets) {
  LogCapture log;
  Zentlog::Net->LogInfo("hello");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  // The time is matched by shape only, two digits, a colon and two digits, so the test passes at
  // any hour.
  std::regex line(R"(^\d\d:\d\d \| <b><color=#add8e6ff> NET \| hello</color></b>$)");
  EXPECT_TRUE(std::regex_match(log.lines()[0].text, line)) << log.lines()[0].text;

  // Loggers are keyed by name alone: a second Create returns the existing logger and ignores the
  // new colour, so PARADE keeps #00ff00.
  EXPECT_EQ(Zentlog::Create("NET", "#123456"), Zentlog::Net);
  EXPECT_EQ(Zentlog::Net->color(), "#add8e6ff");
  Zentlog* made = Zentlog::Create("PARADE", "#00ff00");
  EXPECT_EQ(Zentlog::Create("PARADE", "#ffffff"), made);
  EXPECT_EQ(made->color(), "#00ff00");
}

TEST(LoggerTest, SwitchesGateOnlyWhatTheyShould) {
  LogCapture log;
  // DebugOut silences Log but not LogError. The error line still reaches the engine at level Info;
  // only its text and red colour mark it as an error.
  Zentlog::DebugOut = false;
  Zentlog::Log("quiet");
  Zentlog::LogError("loud");
  Zentlog::DebugOut = true;
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("<color=#FF0000> Error | loud"), std::string::npos);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);

  log.Clear();
  MyDebug::Normal->DebugOut = false;
  MyDebug::Log("quiet");
  // Each MyDebug logger has its own switch, so turning Normal off leaves Sys writing.
  MyDebug::Sys->LogInfo("still here");
  MyDebug::Normal->DebugOut = true;
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("SYS | still here"), std::string::npos);

  log.Clear();
  DebugLogger::Log("nothing");
  DebugLogger::LogError("nothing");
  EXPECT_TRUE(log.lines().empty());
}

// Asks the input logger each frame, as a behaviour would, about one key and one button.
struct InputLoggerProbe : Behaviour {
  std::vector<std::pair<bool, bool>> answers;  // (key, mouse button 1) per frame
  void Update() override {
    const bool key = InputLogger::IsKeyDown(KeyCode::Space);
    answers.emplace_back(key, InputLogger::IsMouseButtonDown(1));
  }
};

TEST(LoggerTest, InputLoggerAnswersAndLogsOnlyWithItsSwitchOn) {
  World world;
  Input& input = world.GetService<Input>();
  auto* probe = GameObject::Create("Probe")->AddComponent<InputLoggerProbe>();
  LogCapture log;
  auto press = [&] {
    input.InjectKeyDown(KeyCode::Space);
    input.InjectPointerDown({5, 5}, 1);
    // The step runs between down and up, so the probe's Update sees the press in its first frame.
    world.Step(1.0f / 60.0f);
    input.InjectKeyUp(KeyCode::Space);
    input.InjectPointerUp({5, 5}, 1);
  };
  press();  // the switch for other runs starts off
  InputLogger::_openInputExtendOnOther = true;
  world.Step(1.0f / 60.0f);  // nothing went down in this frame
  press();
  InputLogger::_openInputExtendOnOther = false;
  // Three steps give three pairs: pressed with the switch off, idle with it on, pressed with it
  // on. Only the last answers true, and it alone writes the two lines checked below.
  EXPECT_EQ(probe->answers, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}, {true, true}}));
  ASSERT_EQ(log.lines().size(), 2u);
  std::regex key(R"(^A-\d\d/\d\d/\d{4} \d\d:\d\d:\d\dSpace KeyDown$)");
  EXPECT_TRUE(std::regex_match(log.lines()[0].text, key)) << log.lines()[0].text;
  std::regex button(R"(^A-\d\d/\d\d/\d{4} \d\d:\d\d:\d\d1 MouseButtonDown$)");
  EXPECT_TRUE(std::regex_match(log.lines()[1].text, button)) << log.lines()[1].text;
  EXPECT_EQ(log.lines()[1].level, LogLevel::Info);
  EXPECT_FALSE(InputLogger::LogInput("K", "KeyDown"));
}

}  // namespace
