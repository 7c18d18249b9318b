// Presses asked for on the command line: their text form, and a press by
// object path that reaches the control through the input path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/press_script.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_types.h"
#include "screens/tromble_main_scene_panel.h"

using namespace engine;

namespace {

TEST(PressAtText, ReadsPathAndSeconds) {
  struct Case {
    const char* text;
    bool ok;
    const char* path;
    float seconds;
  };
  // In the refused rows the path and seconds are fillers; the loop never compares them.
  const Case cases[] = {
      {"Menu/StartButton@1.5", true, "Menu/StartButton", 1.5f},
      {"A@0", true, "A", 0.0f},
      {"mail@home/Btn@2", true, "mail@home/Btn", 2.0f},  // the last @ splits
      {"Menu/StartButton", false, "", 0},
      {"@3", false, "", 0},
      {"Btn@", false, "", 0},
      {"Btn@soon", false, "", 0},
      {"Btn@-1", false, "", 0},
      {"Btn@1e9", false, "", 0},
  };
  for (const Case& c : cases) {
    std::optional<app::PressAt> p = app::ParsePressAt(c.text);
    EXPECT_EQ(p.has_value(), c.ok) << c.text;
    // Both conditions are needed: a text that was wrongly accepted has already failed the check
    // above and would otherwise be compared with the fillers.
    if (p && c.ok) {
      EXPECT_EQ(p->path, c.path);
      EXPECT_FLOAT_EQ(p->seconds, c.seconds);
    }
  }
}

TEST(PressAtText, TheOptionIsRepeatableAndRefusesBadText) {
  // The counts passed to ParseOptions include the program name: 5 here, 3 for the bad line below.
  const char* good[] = {"colourbus", "--press", "A/B@1", "--press", "C@0.5"};
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::ParseOptions(5, const_cast<char**>(good), o, error)) << error;
  ASSERT_EQ(o.presses.size(), 2u);
  EXPECT_EQ(o.presses[1].path, "C");
  const char* bad[] = {"colourbus", "--press", "A/B"};
  app::Options o2;
  EXPECT_FALSE(app::ParseOptions(3, const_cast<char**>(bad), o2, error));
  EXPECT_NE(error.find("--press takes <object path>@<seconds>"), std::string::npos) << error;
}

// The path of an object from its root, as --press takes it.
std::string PathOf(GameObject& object) {
  // Climbs from the object to its root, putting each parent's name in front: for C under B under A
  // the path grows from "C" to "B/C" to "A/B/C".
  std::string path = object.name();
  for (GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

TEST(PressScript, PressesTheMenuStartButtonByItsPathAtItsTime) {
  Log::SetConsole(false);
  // mkdtemp overwrites the six X's in place, so the string is first the pattern and then the name
  // of the folder it made.
  std::string tmpl = (std::filesystem::temp_directory_path() / "press_script_XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  {
    // The enclosing braces end the World, the script and the log capture before the folder they
    // save into is removed.
    EngineConfig config;
    config.dataDir = tmpl;
    config.randomSeed = 3;
    World world(config);
    RegisterGameTypes();
    // Stored before the scene loads, since the saved level decides where the game opens: 3 leads
    // to the menu, which has the start button.
    world.GetService<PreferenceStore>().SetInt("LevelInfo", 3);
    SceneManager& scenes = world.GetService<SceneManager>();
    scenes.LoadScene("LoadScene");
    world.Run(5, 1.0f / 60);
    GameUI::TrombleMainScenePanel* panel = GameUI::TrombleMainScenePanel::Panel();
    ASSERT_NE(panel, nullptr);
    GameObject* start = panel->gameObject().Find("StartButton");
    ASSERT_NE(start, nullptr);
    const std::string path = PathOf(*start);
    LogCapture log;
    // The first press names no object, to show that a failed press is logged and does not hold up
    // the one after it.
    app::PressScript script(world, {{"No/Such/Thing", 0.2f}, {path, 0.5f}});
    // These 20 frames last 0.33 s, or 0.42 s with the 5 run before; by either count the 0.2 s
    // press is due and the 0.5 s one is not.
    world.Run(20, 1.0f / 60);  // to ~0.4 s of play
    EXPECT_EQ(scenes.activeSceneName(), "LoadScene") << "not pressed before its time";
    EXPECT_TRUE(log.Contains("press: No/Such/Thing is not on screen"));
    // Stops as soon as the scene changes; the limit of 600 frames, 10 s of game time, keeps a
    // press that does nothing from looping forever.
    for (int i = 0; i < 600 && scenes.activeSceneName() != "MainScene"; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(scenes.activeSceneName(), "MainScene");
    EXPECT_TRUE(log.Contains("press: " + path + " at ("));
    // Both presses count as done, the one that found no object included.
    EXPECT_EQ(script.done(), 2);
  }
  // With an error code, a failed removal does not throw and so cannot fail the test.
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}

}  // namespace
