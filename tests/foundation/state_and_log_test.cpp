#include <gtest/gtest.h>

#include <regex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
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
  GameState::SetNone();
}

TEST(GameStateTest, ModeHolderKeepsItsObjectAcrossScenes) {
  World world;
  TrombleGlobalGameMono::SetGameMode(GameMode::Black);
  Ref<GameObject> holder = GameObject::Create("Global");
  holder->AddComponent<TrombleGlobalGameMono>();
  world.ReplaceActiveScene("MainScene");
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
  std::regex line(R"(^\d\d:\d\d \| <b><color=#add8e6ff> NET \| hello</color></b>$)");
  EXPECT_TRUE(std::regex_match(log.lines()[0].text, line)) << log.lines()[0].text;

  EXPECT_EQ(Zentlog::Create("NET", "#123456"), Zentlog::Net);
  EXPECT_EQ(Zentlog::Net->color(), "#add8e6ff");
  Zentlog* made = Zentlog::Create("PARADE", "#00ff00");
  EXPECT_EQ(Zentlog::Create("PARADE", "#ffffff"), made);
  EXPECT_EQ(made->color(), "#00ff00");
}

TEST(LoggerTest, SwitchesGateOnlyWhatTheyShould) {
  LogCapture log;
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
  MyDebug::Sys->LogInfo("still here");
  MyDebug::Normal->DebugOut = true;
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("SYS | still here"), std::string::npos);

  log.Clear();
  DebugLogger::Log("nothing");
  DebugLogger::LogError("nothing");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
