// The board as the game camera shows it: every figure standing in a cell
// stays inside that cell on screen, so its colour shows there; every colour
// of the level can be found on the board; door queues stand clear of each
// other and of the HUD's controls. Level 3 at its start and level 10 in
// play, portrait and landscape.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/pixels.h"
#include "board/inter_component.h"
#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_types.h"
#include "foundation/tromble_scene_loader.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/move_component.h"
#include "screens/tromble_game_canvas.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A screen rectangle [x0, x1) x [y0, y1), origin bottom-left.
struct ScreenBox {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(Vec3 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Inside(const ScreenBox& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Hue in degrees, saturation and value of a colour.
struct Hsv {
  float h, s, v;
};
Hsv ToHsv(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = 0;
  if (d > 1e-4f) {
    if (mx == c.r) h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
    else if (mx == c.g) h = 60 * ((c.b - c.r) / d + 2);
    else h = 60 * ((c.r - c.g) / d + 4);
  }
  return {h, mx > 0 ? d / mx : 0, mx};
}
// Shading and glow change a colour's brightness, hardly its hue.
bool SameHue(Color pixel, Color paint) {
  const Hsv p = ToHsv(pixel), q = ToHsv(paint);
  if (p.s < 0.3f || p.v < 0.15f) return false;
  const float dh = std::abs(p.h - q.h);
  return std::min(dh, 360 - dh) < 14;
}

class BoardLookTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    world_ = MakePictureWorld(folder_.path(), 11, GetParam());
    RegisterGameTypes();
  }
  void TearDown() override {
    world_.reset();
  }
  void StartLevel(int level, int frames) {
    world_->GetService<PreferenceStore>().SetInt("LevelInfo", level);
    world_->GetService<SceneManager>().LoadScene("LoadScene");
    world_->Run(30, kDt);
    // Past level 2 the game opens on the menu: on into play as its start button does.
    if (!TrombleSceneLoader::TrombleIsGaming())
      if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({});
    world_->Run(frames, kDt);
    ASSERT_EQ(world_->GetService<SceneManager>().activeSceneName(), "MainScene");
  }
  std::shared_ptr<Texture> Frame(const std::string& name) {
    auto frame = RenderFrame(*world_);
    if (const char* keep = std::getenv("COLOURBUS_TEST_DUMP"); frame && keep)
      frame->SavePngFile(std::filesystem::path(keep) / (name + "_" + std::to_string(GetParam().width) + "x" +
                                                        std::to_string(GetParam().height) + ".png"));
    return frame;
  }

  static ScreenBox Project(const Camera& cam, const RenderBounds& b) {
    ScreenBox box;
    for (int i = 0; i < 8; ++i)
      box.Add(cam.WorldToScreenPoint({i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z}));
    return box;
  }
  // What the figure's parts cover on screen (its ground shadow aside).
  static ScreenBox FigureBox(const Camera& cam, GameObject& figure) {
    ScreenBox box;
    for (MeshRenderer* r : figure.GetComponentsInChildren<MeshRenderer>()) {
      if (!r->enabled() || !r->gameObject().activeInHierarchy() || r->gameObject().name() == "YingZi") continue;
      ScreenBox part = Project(cam, r->bounds());
      box.Add({part.x0, part.y0, 0});
      box.Add({part.x1, part.y1, 0});
    }
    return box;
  }
  // The cell's floor square on screen.
  static ScreenBox CellBox(const Camera& cam, const Transform& cell) {
    ScreenBox box;
    const Vec3 c = cell.position();
    for (float dx : {-0.5f, 0.5f})
      for (float dz : {-0.5f, 0.5f}) box.Add(cam.WorldToScreenPoint(c + Vec3{dx, 0, dz}));
    return box;
  }
  static Color PaintOf(GameObject& figure) {
    for (MeshRenderer* r : figure.GetComponentsInChildren<MeshRenderer>())
      if (r->gameObject().name() == "Body" && r->sharedMaterial()) return r->sharedMaterial()->GetColor("_Color");
    return Color::Black();
  }

  // Figures standing still on a board cell.
  std::vector<MoveComponent*> Standing() {
    std::vector<MoveComponent*> out;
    for (MoveComponent* m : world_->FindObjectsOfType<MoveComponent>()) {
      Brask::InterComponent* cell = m->interPoint();
      if (!cell || m->HasGoAway || m->transform().parent() != &cell->transform()) continue;
      if (Vec3::Distance(m->transform().position(), cell->transform().position()) > 0.35f) continue;  // still stepping on
      out.push_back(m);
    }
    return out;
  }

  // Each standing figure fits its cell, and its colour shows inside the cell.
  void ExpectFiguresFitAndShow(const Texture& frame) {
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    std::set<SkinType> onBoard, seen;
    int checked = 0;
    for (MoveComponent* m : Standing()) {
      SCOPED_TRACE("row " + std::to_string(m->MapPos.x) + " column " + std::to_string(m->MapPos.y));
      const ScreenBox cell = CellBox(*cam, m->interPoint()->transform());
      const ScreenBox figure = FigureBox(*cam, m->gameObject());
      ASSERT_FALSE(figure.empty());
      EXPECT_TRUE(figure.Inside(cell, 1.0f)) << "figure (" << figure.x0 << ", " << figure.y0 << ")-(" << figure.x1
                                             << ", " << figure.y1 << ") cell (" << cell.x0 << ", " << cell.y0 << ")-("
                                             << cell.x1 << ", " << cell.y1 << ")";
      const Color paint = PaintOf(m->gameObject());
      if (ToHsv(paint).s < 0.3f) continue;  // a gray figure: no colour to find yet
      onBoard.insert(m->skinType);
      const int shown = CountPixels(frame, int(cell.x0), int(cell.y0), int(cell.x1), int(cell.y1),
                                    [&](Color p) { return SameHue(p, paint); });
      // The figure's own clothes, not a stray pixel: a fair share of what it covers.
      const int area = int((figure.x1 - figure.x0) * (figure.y1 - figure.y0));
      EXPECT_GE(shown * 8, area) << "its colour on an eighth of its box";
      if (shown * 8 >= area) seen.insert(m->skinType);
      ++checked;
    }
    EXPECT_GE(checked, 12);
    EXPECT_GE(onBoard.size(), 3u);
    EXPECT_EQ(seen, onBoard) << "every colour of the level shows on the board";
  }

  // No figure (standing, walking or queueing) covers a HUD control.
  void ExpectHudClear() {
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    GameUI::TrombleGameCanvas* hud = GameUI::TrombleGameCanvas::Panel();
    ASSERT_NE(hud, nullptr);
    std::vector<std::pair<std::string, ScreenBox>> controls;
    auto add = [&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      auto* rect = o.GetComponent<RectTransform>();
      if (!rect) return;
      Vec3 c[4];
      rect->GetWorldCorners(c);
      ScreenBox box;
      for (Vec3 p : c) box.Add(p);
      controls.emplace_back(o.name(), box);
    };
    for (const char* path : {"LevelTitle", "PeopleCount", "SettingBtn", "PropGroup"})
      if (GameObject* o = hud->gameObject().Find(path)) add(*o);
    for (Button* b : hud->gameObject().GetComponentsInChildren<Button>()) add(b->gameObject());
    ASSERT_GE(controls.size(), 4u);
    int figures = 0;
    for (MoveComponent* m : world_->FindObjectsOfType<MoveComponent>()) {
      const ScreenBox figure = FigureBox(*cam, m->gameObject());
      if (figure.empty()) continue;
      ++figures;
      for (const auto& [name, box] : controls)
        EXPECT_FALSE(figure.Overlaps(box)) << "a figure at (" << m->transform().position().x << ", "
                                           << m->transform().position().z << ") covers " << name;
    }
    EXPECT_GE(figures, 20);
  }

  // Figures waiting in door lines do not cover one another.
  void ExpectQueuesApart() {
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    std::vector<std::pair<const BaseDoorBehaviour*, ScreenBox>> waiting;
    for (MoveComponent* m : world_->FindObjectsOfType<MoveComponent>()) {
      Transform* parent = m->transform().parent();
      const BaseDoorBehaviour* door = parent ? parent->gameObject().GetComponent<BaseDoorBehaviour>() : nullptr;
      if (!door || m->interPoint()) continue;
      waiting.emplace_back(door, FigureBox(*cam, m->gameObject()));
    }
    EXPECT_GE(waiting.size(), 6u) << "figures waiting at doors";
    for (size_t i = 0; i < waiting.size(); ++i)
      for (size_t j = i + 1; j < waiting.size(); ++j) {
        const ScreenBox& a = waiting[i].second;
        const ScreenBox& b = waiting[j].second;
        // Overlap deeper than a sliver: the one in front would hide the other's colour.
        const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        const float smaller = std::min((a.x1 - a.x0) * (a.y1 - a.y0), (b.x1 - b.x0) * (b.y1 - b.y0));
        EXPECT_FALSE(w > 0 && h > 0 && w * h > 0.25f * smaller)
            << "two waiting figures cover each other" << (waiting[i].first == waiting[j].first ? " in one line" : "");
      }
  }

  test_support::TempFolder folder_;  // declared first: it goes after the World
  std::unique_ptr<World> world_;
};

TEST_P(BoardLookTest, LevelThreeAtItsStart) {
  StartLevel(3, 150);
  auto frame = Frame("level3");
  ASSERT_TRUE(frame);
  ExpectFiguresFitAndShow(*frame);
  ExpectHudClear();
}

TEST_P(BoardLookTest, LevelTenInPlay) {
  StartLevel(10, 150);
  app::Autoplay driver(*world_, 3);
  for (int f = 0; f < 1800 && driver.pressCount() < 12; ++f) {
    driver.BeforeFrame();
    world_->Run(1, kDt);
    driver.AfterFrame();
  }
  EXPECT_GE(driver.pressCount(), 12);
  world_->Run(90, kDt);  // the walks end, the lines close up
  auto frame = Frame("level10");
  ASSERT_TRUE(frame);
  ExpectFiguresFitAndShow(*frame);
  ExpectHudClear();
  ExpectQueuesApart();
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardLookTest, ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
