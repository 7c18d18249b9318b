// Every screen of the menu and of the game, drawn at 1080 x 1920 (the dialogs
// also in landscape), read as a player reads it. One table of screens; for
// each, one walk over its visible texts and images fails where
//   - two texts overlap (their glyphs' boxes),
//   - a text's glyphs run out of its box or off the screen,
//   - an image shows no picture (a missing one, or a flat opaque box),
//   - a text's contrast against the pixels drawn round its glyphs (its
//     outline, or what lies behind it) is below 4.5 : 1, or 3 : 1 for large titles,
//   - a label in the scene is too small to read or below 3 : 1 against what
//     lies behind it.
// Faults known to be mended elsewhere are listed with the screen and their
// reason; a listed fault that no longer shows is reported so that it is dropped.
// Set COLOURBUS_TEST_DUMP to a folder to keep the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "app/pixels.h"
#include "collection/gashapon_records.h"
#include "collection/gashapon_tips_panel.h"
#include "collection/tromble_gashapon_machine_canvas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/gl/gl_picture.h"
#include "engine/gl/gl_renderer.h"
#include "engine/net/web.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/sdl/sdl_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_types.h"
#include "foundation/tesk/ui_manager.h"
#include "platform/orlen_sdk.h"
#include "passengers/level_bus_station_city_board.h"
#include "props/prop_panel.h"
#include "props/ui_item_tip.h"
#include "ranking/ranking_canvas_panel.h"
#include "screens/game_over_panel.h"
#include "support/https_test_server.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kBodyContrast = 4.5f, kTitleContrast = 3.0f;
constexpr int kTitleFontSize = 60;  // canvas units: a large title from here on
constexpr int kSlack = 3;           // pixels a text's glyphs may stand past its box
constexpr float kLabelPixels = 18;  // a scene label's glyphs at least this high on screen

// A long name with characters the font lacks: cut with "…", on one line.
const std::string kLongName = "🚌超级无敌长名字🎉的玩家与朋友们一起来玩颜色巴士";

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin bottom-left
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Meet(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
  bool Within(const Box& o, float slack = 0) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
};

Box BoxOf(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// Where every mask above g lets it show; none when no mask.
bool MaskBox(const GameObject& g, Box& out) {
  bool any = false;
  out = {-1e9f, -1e9f, 1e9f, 1e9f};
  for (const GameObject* o = &g; o; o = o->parent())
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) {
      Rect r = m->screenRect();
      out = out.Meet({r.x, r.y, r.x + r.width, r.y + r.height});
      any = true;
    }
  return any;
}

// The block's covered pixels: columns x0..x1 and rows y0..y1 (from the top); false when none.
bool GlyphPixels(const sdl::TextBlock& b, int& x0, int& y0, int& x1, int& y1) {
  x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.picture->rgba[(size_t(y) * size_t(b.width) + size_t(x)) * 4 + 3] > 64)
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  return x1 >= 0;
}

std::string PathOf(const GameObject& g, const GameObject& root) {
  std::string path = g.name();
  for (const GameObject* o = g.parent(); o && o != root.parent(); o = o->parent()) path = o->name() + "/" + path;
  return path;
}

// Relative luminance of an sRGB colour, and the contrast ratio of two.
float Luminance(Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// A fault seen on a screen: its kind ("overlap", "out of box", "off screen",
// "no picture", "contrast", "too small", "nothing shows") and the objects' paths from the screen's root.
struct Fault {
  std::string kind, path, detail;
  std::string Line() const { return kind + " " + path + (detail.empty() ? "" : " (" + detail + ")"); }
};

// A fault that belongs to work elsewhere: kind and path as the walk reports
// them (a path ending in "*" matches any path it begins), and why.
struct KnownFault {
  std::string kind, path, reason;
  bool Matches(const Fault& f) const {
    if (f.kind != kind) return false;
    if (!path.empty() && path.back() == '*') return f.path.rfind(path.substr(0, path.size() - 1), 0) == 0;
    return f.path == path;
  }
};

struct ScreenCase {
  const char* name;
  bool dialog;  // also read in landscape
  // Opens the screen in the running World; the roots whose graphics are read.
  std::function<std::vector<GameObject*>(World&)> open;
  std::vector<KnownFault> knownFaults;
  int settle = 60;  // frames between opening and reading: past any slide-in or fade
};

GameObject* PanelRoot(const char* key, std::vector<std::any> args = {}) {
  Tesk::UIPanel* panel = Tesk::UIManager::Lookup(key);
  if (!panel) return nullptr;
  return &panel->Show(std::move(args))->gameObject();
}

// A screen the game has opened itself.
GameObject* ShownPanel(const char* key) {
  Tesk::UIPanel* panel = Tesk::UIManager::Lookup(key);
  return panel ? &panel->gameObject() : nullptr;
}

// The capsule's share screen over the machine: as it is won (collect) or as the album shows it.
GameObject* ShareCapsule(bool collect) {
  using Machine = TrombleGashaponMachineCanvas;
  auto* machine = Tesk::UIManager::Lookup("TrombleGashaponMachinePanel");
  Machine::ShowPanel({std::string(Machine::PANEL_GashaponSharePanel),
                      Ref<RectTransform>(machine ? machine->gameObject().GetComponent<RectTransform>() : nullptr),
                      std::make_shared<GashaponUnLockData>(true, true, GashaponData{0, "圣诞小鹿"}), std::function<void()>(),
                      collect});
  return ShownPanel("GashaponSharePanel");
}

GameObject* SceneObject(World& world, std::string_view root, std::string_view path) {
  GameObject* r = world.activeScene().FindRoot(root);
  return r ? r->Find(path) : nullptr;
}

class ScreenReadTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    world_ = MakePictureWorld(folder_.path(), 5, GetParam());
    RegisterGameTypes();
    world_->GetService<PreferenceStore>().SetInt("IS_HAVE_GUIDANCE", 0);
  }
  void TearDown() override { world_.reset(); }
  bool Portrait() const { return GetParam().height > GetParam().width; }

  // The menu: the saved level past 2 opens it.
  void StartMenu() {
    world_->GetService<PreferenceStore>().SetInt("LevelInfo", 3);
    world_->GetService<SceneManager>().LoadScene("LoadScene");
    world_->Run(30, kDt);
  }
  // The game as the executable starts it: `--level N` plays level N at once
  // (0: the saved level; past 2 that is the menu), on that host.
  void StartGame(int level, const std::string& host = "develop") {
    app::Options options;
    options.headless = true;
    options.level = level;
    options.host = host;
    ASSERT_TRUE(app::StartGame(*world_, options));
    world_->Run(120, kDt);
  }

  // Opens each screen in turn, reads it, and hides what it opened.
  void ReadScreens(const std::vector<ScreenCase>& screens) {
    for (const ScreenCase& s : screens) {
      if (!s.dialog && !Portrait()) continue;
      SCOPED_TRACE(s.name);
      std::vector<GameObject*> roots = s.open(*world_);
      world_->Run(s.settle, kDt);
      ASSERT_FALSE(roots.empty());
      for (GameObject* r : roots) ASSERT_NE(r, nullptr) << "the screen is there";
      std::vector<Fault> faults = Read(s.name, roots);
      std::set<const KnownFault*> seen;
      for (const Fault& f : faults) {
        auto known = std::find_if(s.knownFaults.begin(), s.knownFaults.end(), [&](const KnownFault& k) { return k.Matches(f); });
        if (known != s.knownFaults.end()) seen.insert(&*known);
        else ADD_FAILURE() << s.name << ": " << f.Line();
      }
      for (const KnownFault& k : s.knownFaults)
        if (!seen.count(&k))
          std::cout << "[ known fault no longer seen ] " << s.name << ": " << k.kind << " " << k.path << " -- drop it from the table\n";
      for (GameObject* r : roots)
        if (auto* panel = r->GetComponent<Tesk::UIPanel>()) panel->Hide({});
        else r->SetActive(false);
      world_->Run(30, kDt);
    }
  }

  struct ShownText {
    Text* text;
    std::string path;
    Box rect, ink;
    sdl::UiTextPlacement placed;
  };

  // Lays out a text as the canvas draws it; false when none of it shows.
  bool Place(Text& t, const GameObject& root, ShownText& out) {
    const Color c = t.drawColor();
    if (c.a <= 0.05f || Text::StripRichText(t.text()).find_first_not_of(" \n") == std::string::npos) return false;
    out = {&t, PathOf(t.gameObject(), root), BoxOf(t.rectTransform()), {}, {}};
    out.placed = sdl::PlaceUiText(text_, t, out.rect.x1 - out.rect.x0, out.rect.y1 - out.rect.y0, c);
    const sdl::TextBlock* block = out.placed.block;
    if (!block || !block->picture) return false;
    // The glyphs' box: the covered pixels of the block, placed in the rectangle.
    int bx0, by0, bx1, by1;
    if (!GlyphPixels(*block, bx0, by0, bx1, by1)) return false;
    const float left = ScreenX(out, 0), top = ScreenY(out, 0);
    const float sx = ScreenX(out, 1) - left, sy = top - ScreenY(out, 1);
    out.ink = {left + float(bx0) * sx, top - float(by1 + 1) * sy, left + float(bx1 + 1) * sx, top - float(by0) * sy};
    return true;
  }
  // Screen coordinates of block pixel column x and row y (rows from the top):
  // the block's top-left corner on a whole pixel, as it is drawn (rows counted
  // down from the top there, so halves round the other way here).
  static float ScreenX(const ShownText& s, float x) {
    const float w = s.rect.x1 - s.rect.x0;
    return std::floor(s.rect.x0 + s.placed.u0 * w + 0.5f) + x * (s.placed.u1 - s.placed.u0) * w / float(s.placed.block->width);
  }
  static float ScreenY(const ShownText& s, float y) {
    const float h = s.rect.y1 - s.rect.y0;
    return std::ceil(s.rect.y0 + s.placed.v1 * h - 0.5f) - y * (s.placed.v1 - s.placed.v0) * h / float(s.placed.block->height);
  }

  // The contrast of a text's glyphs against the pixels drawn round them
  // (within 2 pixels: an outline when it has one, else what lies behind),
  // as four in five of those pixels reach it.
  float TextContrast(const ShownText& shown, const Texture& frame) {
    // The glyphs alone, placed as they are drawn.
    ShownText s = shown;
    const float outline = s.text->outlineWidth;
    s.text->outlineWidth = 0;
    s.placed = sdl::PlaceUiText(text_, *s.text, s.rect.x1 - s.rect.x0, s.rect.y1 - s.rect.y0, s.text->drawColor());
    s.text->outlineWidth = outline;
    const sdl::TextBlock* b = s.placed.block;
    if (!b || !b->picture) return 21;
    constexpr int kRing = 2;
    const int w = b->width + 2 * kRing, h = b->height + 2 * kRing;
    auto alpha = [&](int x, int y) {  // x, y in the widened block
      x -= kRing, y -= kRing;
      if (x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
      return int(b->picture->rgba[(size_t(y) * size_t(b->width) + size_t(x)) * 4 + 3]);
    };
    auto pixel = [&](int x, int y, Color& out) {
      const int px = int(ScreenX(s, float(x - kRing) + 0.5f)), py = int(ScreenY(s, float(y - kRing) + 0.5f));
      if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) return false;
      out = PixelAt(frame, {float(px), float(py)});
      return true;
    };
    std::vector<uint8_t> core(size_t(w) * size_t(h));
    std::vector<float> glyph;
    Color c;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (alpha(x, y) >= 220 && pixel(x, y, c)) core[size_t(y) * size_t(w) + size_t(x)] = 1, glyph.push_back(Luminance(c));
    if (glyph.empty()) return 21;
    std::nth_element(glyph.begin(), glyph.begin() + long(glyph.size() / 2), glyph.end());
    const float ink = glyph[glyph.size() / 2];
    std::vector<float> ratios;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (alpha(x, y) > 0 || !pixel(x, y, c)) continue;
        bool near = false;
        for (int dy = -kRing; dy <= kRing && !near; ++dy)
          for (int dx = -kRing; dx <= kRing && !near; ++dx) {
            const int nx = x + dx, ny = y + dy;
            near = nx >= 0 && ny >= 0 && nx < w && ny < h && core[size_t(ny) * size_t(w) + size_t(nx)];
          }
        if (!near) continue;
        const float l = Luminance(c);
        ratios.push_back((std::max(ink, l) + 0.05f) / (std::min(ink, l) + 0.05f));
      }
    if (ratios.empty()) return 21;
    std::nth_element(ratios.begin(), ratios.begin() + long(ratios.size() / 5), ratios.end());
    return ratios[ratios.size() / 5];
  }

  // The screen box of a scene label's glyphs, laid out as the renderer does
  // (its block in ems, placed by its anchor and carried to the screen).
  bool LabelInk(TextMesh& t, Box& out) {
    Camera* camera = Camera::main();
    if (!camera || t.text.empty() || t.color.a <= 0.05f) return false;
    constexpr int kPx = 64;
    const float em = t.characterSize * float(t.fontSize > 0 ? t.fontSize : TextMesh::kDefaultFontSize) * 0.1f;
    sdl::TextRequest req;
    req.spans.push_back({t.text, t.color});
    req.pixelSize = kPx;
    req.lineSpacing = t.lineSpacing;
    req.align = static_cast<int>(t.anchor) % 3;
    if (t.maxWidth > 0) req.ellipsis = true, req.wrapWidth = int(std::lround(t.maxWidth / em * float(kPx)));
    const sdl::TextBlock* b = text_.Get(req);
    if (!b || !b->picture || em <= 0) return false;
    int bx0, by0, bx1, by1;
    if (!GlyphPixels(*b, bx0, by0, bx1, by1)) return false;
    const float unit = em / float(kPx), w = float(b->width) * unit, h = float(b->height) * unit;
    const int a = static_cast<int>(t.anchor);
    const float left = a % 3 == 0 ? 0 : (a % 3 == 1 ? -w / 2 : -w), top = a / 3 == 0 ? 0 : (a / 3 == 1 ? h / 2 : h);
    const Mat4 m = t.transform().localToWorldMatrix();
    out = {1e9f, 1e9f, -1e9f, -1e9f};
    for (float u : {float(bx0), float(bx1 + 1)})
      for (float v : {float(by0), float(by1 + 1)}) {
        Vec3 p = camera->WorldToScreenPoint(m.MultiplyPoint({left + u * unit, top - v * unit, 0}));
        if (p.z <= 0) return false;  // behind the camera
        out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x), std::max(out.y1, p.y)};
      }
    return true;
  }

  // A scene label's contrast: its colour against what lies behind its glyphs,
  // the middle of the pixels in its glyphs' box that are not of its own
  // colour. Its letters are large: it is held to the title figure.
  static float LabelContrast(const TextMesh& t, const Box& ink, const Texture& frame) {
    std::vector<float> behind;
    for (int y = int(ink.y0); y < int(ink.y1); ++y)
      for (int x = int(ink.x0); x < int(ink.x1); ++x) {
        const Color c = PixelAt(frame, {float(x), float(y)});
        const float near = std::max({std::fabs(c.r - t.color.r), std::fabs(c.g - t.color.g), std::fabs(c.b - t.color.b)});
        if (near > 0.2f) behind.push_back(Luminance(c));
      }
    if (behind.empty()) return 21;
    std::nth_element(behind.begin(), behind.begin() + long(behind.size() / 2), behind.end());
    const float back = behind[behind.size() / 2], own = Luminance(t.color);
    return (std::max(own, back) + 0.05f) / (std::min(own, back) + 0.05f);
  }

  std::shared_ptr<Texture> Frame(const std::string& name) {
    auto frame = RenderFrame(*world_);
    if (const char* keep = std::getenv("COLOURBUS_TEST_DUMP"); frame && keep) {
      std::string file = name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
      std::replace(file.begin(), file.end(), ' ', '_');
      frame->SavePngFile(std::filesystem::path(keep) / file);
    }
    return frame;
  }

  std::vector<Fault> Read(const std::string& name, const std::vector<GameObject*>& roots) {
    std::vector<Fault> faults;
    auto with = Frame(name);
    if (!with) {
      ADD_FAILURE() << "no frame drawn";
      return faults;
    }
    const Box screen{0, 0, float(with->width), float(with->height)};

    std::vector<ShownText> texts;
    int pictures = 0;
    for (GameObject* root : roots) {
      for (Text* t : root->GetComponentsInChildren<Text>()) {
        ShownText s;
        if (!t->enabled() || !Place(*t, *root, s)) continue;
        Box mask;
        const bool masked = MaskBox(t->gameObject(), mask);
        if (masked && mask.Meet(s.ink).Empty()) continue;  // scrolled out of its list
        if (!s.ink.Within(s.rect, kSlack)) faults.push_back({"out of box", s.path, {}});
        if (masked && !s.ink.Within(mask)) continue;  // partly scrolled out: only its box is read
        if (!s.ink.Within(screen)) faults.push_back({"off screen", s.path, {}});
        const float need = t->fontSize >= kTitleFontSize ? kTitleContrast : kBodyContrast;
        const float got = TextContrast(s, *with);
        if (got < need) faults.push_back({"contrast", s.path, fmt::format("{:.1f} : 1", got)});
        texts.push_back(std::move(s));
      }
      for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
        if (dynamic_cast<Text*>(g) || !g->enabled() || g->drawColor().a <= 0.05f) continue;
        Box box = BoxOf(g->rectTransform());
        if (box.Empty() || box.Meet(screen).Empty()) continue;
        const std::string path = PathOf(g->gameObject(), *root);
        ++pictures;
        if (auto* img = dynamic_cast<Image*>(g)) {
          if (img->material && img->material->HasProperty("_Center")) continue;  // a dimming with a hole
          std::shared_ptr<Sprite> sprite = img->spriteShared();
          if (sprite && !sdl::Drawable(sprite->texture)) faults.push_back({"no picture", path, "missing"});
          else if (!sprite && g->drawColor().a >= 0.99f && !screen.Within(box))  // a backdrop may be one colour
            faults.push_back({"no picture", path, "a flat box"});
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
          if (!sdl::Drawable(raw->textureShared())) faults.push_back({"no picture", path, "missing"});
        }
      }
    }
    // Labels in the scene (the parade's) take part in the overlaps.
    for (GameObject* root : roots)
      for (TextMesh* label : root->GetComponentsInChildren<TextMesh>()) {
        Box ink;
        if (!label->enabled() || !LabelInk(*label, ink) || ink.Meet(screen).Empty()) continue;
        const std::string path = PathOf(label->gameObject(), *root);
        if (ink.y1 - ink.y0 < kLabelPixels) faults.push_back({"too small", path, fmt::format("{:.0f} pixels high", ink.y1 - ink.y0)});
        if (const float got = LabelContrast(*label, ink.Meet(screen), *with); got < kTitleContrast)
          faults.push_back({"contrast", path, fmt::format("{:.1f} : 1", got)});
        texts.push_back({nullptr, path, ink, ink, {}});
      }
    if (texts.empty() && pictures == 0) faults.push_back({"nothing shows", name, {}});
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t k = i + 1; k < texts.size(); ++k) {
        Box m = texts[i].ink.Meet(texts[k].ink);
        if (m.x1 - m.x0 > kSlack && m.y1 - m.y0 > kSlack)
          faults.push_back({"overlap", texts[i].path + " | " + texts[k].path, {}});
      }
    return faults;
  }

  sdl::TextCache text_;
  test_support::TempFolder folder_;  // declared first: it goes after the World
  std::unique_ptr<World> world_;
};

std::vector<GameObject*> Roots(std::initializer_list<GameObject*> r) { return r; }

TEST_P(ScreenReadTest, TheMenuScreensReadCleanly) {
  // A rank list from a loopback rank server with the player's province second:
  // the player's bus stands near the front of the parade with its green rank.
  test_support::HttpsTestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  server.Reply({.path = "/tarnwick2/getScoreForAllProvinces",
                .body = R"([{"name":"北京","totalScore":90},{"name":"浙江","totalScore":80},{"name":"上海","totalScore":70},)"
                        R"({"name":"广东","totalScore":60},{"name":"江苏","totalScore":50}])"});
  server.Reply({.path = "/tarnwick2/", .body = ""});
  NetworkSettings& net = world_->GetService<WebRequests>().settings();
  net.rankServer = server.base();
  net.caFile = test_support::HttpsTestServer::CaFile();
  world_->GetService<PreferenceStore>().SetString("PROVINCE_USER", "浙江");
  StartMenu();
  for (int i = 0; i < 600 && server.Requests().empty(); ++i) world_->Run(1, kDt);
  world_->Run(60, kDt);  // the answer reaches the parade
  using Machine = TrombleGashaponMachineCanvas;
  const std::vector<ScreenCase> screens = {
      {"menu", false,
       [](World& w) {
         return Roots({SceneObject(w, "Menu", "MenuUI/TrombleMainScenePanel"), SceneObject(w, "Menu", "MenuUI/MainLeftBtnGroup"),
                       w.activeScene().FindRoot("Parade")});
       },
       {}},
      {"menu settings", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleSettingPanel")}); }, {}},
      {"capsule machine", true,
       [](World&) {
         Machine::ShowPanel({std::string(Machine::PANEL_GashaponMachinePanel)});
         return Roots({PanelRoot("TrombleGashaponMachinePanel")});
       },
       {}},
      {"capsule album", true,
       [](World&) {
         Machine::ShowPanel({std::string(Machine::PANEL_GashaponCollectionPanel)});
         return Roots({PanelRoot("GashaponCollectionPanel")});
       },
       {}},
      {"capsule won", true, [](World&) { return Roots({ShareCapsule(true)}); }, {}},
      {"capsule shown", true, [](World&) { return Roots({ShareCapsule(false)}); }, {}},
      {"capsule tips", true, [](World&) { return Roots({PanelRoot("GashaponTipsPanel")}); }, {}},
      {"city map", true, [](World&) { return Roots({PanelRoot("CityMapCanvas")}); }, {}},
      {"challenges", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleAchievementsCanvas")}); }, {}},
      {"trophies", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleAchievementCupCanvas")}); }, {}},
      {"skins", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleSkinPanel")}); }, {}},
      {"province ranking", true,
       [](World&) {
         GameObject* root = PanelRoot("GameUI.RankingCanvasPanel");
         // The first row with a long name from the rank server.
         if (auto* panel = GameUI::RankingCanvasPanel::Panel(); panel && !panel->_dict.empty() && panel->_dict[0])
         {
           panel->_dict[0]->gameObject().SetActive(true);
           panel->_dict[0]->UpdateView(1, {kLongName, 123456789});
         }
         return Roots({root});
       },
       {}},
      {"province picker", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleSelectProvinceCanvasPanel")}); }, {}},
      {"free gift", true, [](World&) { return Roots({PanelRoot("GameUI.FreeGiftCanvas")}); }, {}},
  };
  ReadScreens(screens);
}

TEST_P(ScreenReadTest, TheGameScreensReadCleanly) {
  StartGame(3);
  ASSERT_EQ(world_->GetService<SceneManager>().activeSceneName(), "MainScene");
  const std::vector<ScreenCase> screens = {
      {"hud", false,
       [](World&) {
         CityBoard* board = FindObjectOfType<CityBoard>();  // the station's city names by the road
         return Roots({PanelRoot("GameUI.TrombleGameCanvas"), board ? &board->gameObject() : nullptr});
       },
       {}},
      {"prop failure tip", false,
       [](World&) {
         GameObject* hud = PanelRoot("GameUI.TrombleGameCanvas");
         if (auto* tip = FindObjectOfType<UIItemTip>()) tip->ShowTip(1);
         return Roots({hud});
       },
       {}, 30},  // on its way up
      {"game settings", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleSettingPanel")}); }, {}},
      {"level passed", true, [](World&) { return Roots({PanelRoot("GameUI.GamePassCanvasPanel")}); }, {}},
      {"game over", true,
       [](World&) { return Roots({PanelRoot("GameUI.GameOverPanel", {GameUI::GameOverPanel::kFailPage, std::string("失败")})}); },
       {}},
      {"challenge passed", true,
       [](World&) { return Roots({PanelRoot("GameUI.GameOverPanel", {0, std::string("挑战成功")})}); }, {}, 90},
      {"revive offer", true,
       [](World&) { return Roots({PanelRoot("GameUI.PropPanel", {GameUI::PropPanel::kReviveProp, true})}); }, {}},
      {"extra seats offer", true,
       [](World&) { return Roots({PanelRoot("GameUI.PropPanel", {GameUI::PropPanel::kExtraSeatsProp, true})}); }, {}},
      {"prop offer", true, [](World&) { return Roots({PanelRoot("GameUI.PropPanel", {1, false})}); }, {}},
      {"level up", true, [](World&) { return Roots({PanelRoot("GameUI.UpgradeLevelCanvas")}); }, {}},
      {"boss coming", true, [](World&) { return Roots({PanelRoot("GameUI.BossChallengeCanvasPanel")}); }, {}},
      {"boss banner", false,
       [](World&) {
         PanelRoot("GameUI.TrombleGameCanvas");  // it stands on the HUD
         return Roots({PanelRoot("GameUI.BossComingPanel")});
       },
       {}, 50},  // held, then gone
      {"boss result", true, [](World&) { return Roots({PanelRoot("GameUI.TrombleBossChallengePassCanvasPanel")}); }, {}},
      {"welcome", true, [](World&) { return Roots({PanelRoot("GameUI.BoardStageCanvasPanel")}); }, {}},
      {"game city map", true, [](World&) { return Roots({PanelRoot("CityMapCanvas")}); }, {}},
  };
  ReadScreens(screens);
}

TEST_P(ScreenReadTest, TheDouyinMenuReadsCleanly) {
  world_->GetService<PreferenceStore>().SetInt("LevelInfo", 3);
  StartGame(0, "tiktok-android");
  const std::vector<ScreenCase> screens = {
      {"douyin menu", false,
       [](World& w) {
         return Roots({SceneObject(w, "Menu", "MenuUI/TrombleMainScenePanel"), SceneObject(w, "Menu", "MenuUI/SDKUIPanel"),
                       w.activeScene().FindRoot("Parade")});
       },
       // Not a fault of the look: the check cannot tell that the far boss bus's
       // name lies hidden behind the crown of the bus in front of it, and reads the crown.
       {{"contrast", "Parade/Road/Bus0/Name", "hidden behind the next bus's crown"}}},
  };
  ReadScreens(screens);
  Orlen::SDK::SetHostAnswers(std::nullopt);
}

TEST_P(ScreenReadTest, TheTutorialReadsCleanly) {
  world_->GetService<PreferenceStore>().SetInt("IS_HAVE_GUIDANCE", 1);
  StartGame(0);  // a fresh player: level 1 and its guide
  const std::vector<ScreenCase> screens = {
      {"tutorial", false, [](World&) { return Roots({ShownPanel("GameUI.GuideCanvas")}); },  // the HUD lies under its dimming
       {}, 120},
  };
  ReadScreens(screens);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReadTest, ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
