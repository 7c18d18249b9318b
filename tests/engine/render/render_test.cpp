/*
 * Drives materials, renderers and effects in a headless World and checks the state they reach,
 * down to the draw calls and triangles counted for a frame. Material files are written to a
 * temporary assets folder and loaded by path; template fields go through Serialize, fed by a small
 * reader that walks a JSON tree. Time passes only through world.Step and world.Run, so an effect's
 * end can be worked out from its duration and lifetime in steps of kDt. Renderer changes show in
 * the counters after the next step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/temp_assets.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_types.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/assets/serialize.h"

using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr float kDt = 0.1f;

using engine::testing::TempAssets;

// Reads component fields from a JSON object, the way a template file sets them.
class JsonFieldReader : public FieldVisitor {
 public:
  // stack_ points into root_, so root_ must be in place first, and a copied or moved reader would
  // not point into its own tree.
  explicit JsonFieldReader(json root) : root_(std::move(root)) { stack_.push_back(&root_); }
  // A missing name, or a value that fails the type or length test, leaves v untouched in all of
  // these overloads; that is how a partial template keeps a component's other fields.
  void Value(std::string_view n, int& v) override { if (auto* j = At(n); j && j->is_number()) v = j->get<int>(); }
  void Value(std::string_view n, float& v) override { if (auto* j = At(n); j && j->is_number()) v = j->get<float>(); }
  void Value(std::string_view n, bool& v) override { if (auto* j = At(n); j && j->is_boolean()) v = j->get<bool>(); }
  void Value(std::string_view n, std::string& v) override { if (auto* j = At(n); j && j->is_string()) v = j->get<std::string>(); }
  void Value(std::string_view n, Vec2& v) override { if (auto* j = Arr(n, 2)) v = {(*j)[0], (*j)[1]}; }
  void Value(std::string_view n, Vec3& v) override { if (auto* j = Arr(n, 3)) v = {(*j)[0], (*j)[1], (*j)[2]}; }
  void Value(std::string_view n, Vec4& v) override { if (auto* j = Arr(n, 4)) v = {(*j)[0], (*j)[1], (*j)[2], (*j)[3]}; }
  void Value(std::string_view n, Color& v) override { if (auto* j = Arr(n, 4)) v = {(*j)[0], (*j)[1], (*j)[2], (*j)[3]}; }
  void Value(std::string_view n, Quat& v) override { if (auto* j = Arr(n, 3)) v = Quat::Euler((*j)[0], (*j)[1], (*j)[2]); }
  void ObjectRef(std::string_view, std::function<void(GameObject*)>) override {}
  bool BeginRecord(std::string_view n) override {
    auto* j = At(n);
    // Nothing is pushed on false, so EndRecord may follow only a true result; otherwise it would
    // pop the enclosing record.
    if (!j || !j->is_object()) return false;
    stack_.push_back(j);
    return true;
  }
  void EndRecord() override { stack_.pop_back(); }
  int BeginList(std::string_view n, int) override {
    auto* j = At(n);
    // A missing list still pushes an entry, a null one, so each BeginList needs its EndList. The
    // result -1 tells a missing list from an empty one, which gives 0.
    lists_.push_back(j && j->is_array() ? j : nullptr);
    return lists_.back() ? static_cast<int>(j->size()) : -1;
  }
  // The element becomes the current node, so a list of plain values is read with an empty name,
  // and a list of objects by field names.
  void BeginElement(int i) override { stack_.push_back(&(*lists_.back())[static_cast<size_t>(i)]); }
  void EndElement() override { stack_.pop_back(); }
  void EndList() override { lists_.pop_back(); }
  bool reading() const override { return true; }

 private:
  const json* At(std::string_view n) const {
    const json* top = stack_.back();
    if (n.empty()) return top;
    // find on a node that isn't an object returns end(), so a name looked up in a plain value
    // counts as missing.
    auto it = top->find(n);
    return it == top->end() ? nullptr : &*it;
  }
  const json* Arr(std::string_view n, size_t size) const {
    auto* j = At(n);
    // The exact length is required: a colour with three numbers is ignored here, though the
    // material files accept one.
    return j && j->is_array() && j->size() == size ? j : nullptr;
  }
  json root_;
  std::vector<const json*> stack_;
  std::vector<const json*> lists_;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    // The outline colour has three numbers and the offset two: loading fills alpha with 1 and the
    // vector's rest with 0.
    assets.Write("Skins/man-blue.json", R"({"name": "man-blue", "shader": "Toon",
        "colors": {"_Color": [0, 0, 1, 1], "_OutlineColor": [1, 1, 1]},
        "floats": {"_Outline": 0.02}, "vectors": {"_Offset": [1, 2]}, "keywords": ["GRAY_OFF"]})");
    assets.Write("Skins/man-white.json", R"({"colors": {"_Color": [1, 1, 1, 1]}})");
  }
  TempAssets assets;
  // Members are built in order: assets must precede world, which takes its folder.
  World world{EngineConfig{.assetsDir = assets.dir().string()}};
  LogCapture log;
};

// ---- materials ----

TEST_F(RenderTest, MaterialAssetReadsItsPropertiesAndIsShared) {
  auto m = Material::Load("Skins/man-blue");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "man-blue");
  EXPECT_EQ(m->shader, "Toon");
  EXPECT_EQ(m->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(m->GetColor("_OutlineColor"), (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(m->GetFloat("_Outline"), 0.02f);
  EXPECT_EQ(m->GetVector("_Offset"), (Vec4{1, 2, 0, 0}));
  EXPECT_TRUE(m->IsKeywordEnabled("GRAY_OFF"));
  EXPECT_TRUE(m->HasProperty("_Outline"));
  EXPECT_FALSE(m->HasProperty("_Gray"));
  EXPECT_EQ(m->assetPath(), "Skins/man-blue");
  EXPECT_EQ(Material::Load("Skins/man-blue").get(), m.get());
  EXPECT_EQ(Material::Load("Skins/man-white")->name, "man-white");  // named after the file
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(RenderTest, BrokenOrMissingMaterialIsNoneWithALine) {
  // The JSON breaks off after a key, so parsing fails; the result is an empty pointer and a log
  // line rather than an exception.
  assets.Write("Skins/bad.json", R"({"colors": )");
  EXPECT_FALSE(Material::Load("Skins/bad"));
  EXPECT_TRUE(log.Contains("material Skins/bad"));
  EXPECT_FALSE(Material::Load("Skins/gone"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "asset not found: Skins/gone"));
}

TEST_F(RenderTest, OwnMaterialsAreCopiesThatLeaveOtherRenderersAlone) {
  auto blue = Material::Load("Skins/man-blue");
  auto white = Material::Load("Skins/man-white");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterials({blue, white});
  b->SetSharedMaterials({blue, white});

  // The first call to materials() makes copies for a; sharedMaterials() on b goes on returning the
  // loaded ones.
  auto own = a->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0].get(), blue.get());
  EXPECT_EQ(own[0]->name, "man-blue");  // copies keep the name that figures key their slots by
  EXPECT_EQ(own[0]->original(), blue.get());
  own[0]->SetColor(Color::Red());

  EXPECT_EQ(blue->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(b->sharedMaterials()[0].get(), blue.get());
  EXPECT_EQ(b->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(a->materials()[0].get(), own[0].get());  // the same copies on later accesses

  // Shared edits reach every renderer that still shares.
  b->sharedMaterials()[1]->SetFloat("_Gray", 1);
  // The edit changed white itself. a copied it earlier, so its copy lacks _Gray.
  EXPECT_FALSE(a->materials()[1]->HasProperty("_Gray"));

  // Putting a shared material back makes the next access copy again.
  a->SetSharedMaterial(blue);
  EXPECT_NE(a->material().get(), blue.get());
  EXPECT_EQ(a->material()->color(), (Color{0, 0, 1, 1}));
}

TEST_F(RenderTest, PropertyBlockOverridesWithoutTouchingTheMaterial) {
  auto blue = Material::Load("Skins/man-blue");
  auto* r = GameObject::Create("Label")->AddComponent<TextMesh>();
  r->SetSharedMaterial(blue);
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Green());
  r->SetPropertyBlock(block);
  // The block is looked up first. _OutlineColor isn't in it, so that one comes from the material.
  EXPECT_EQ(r->EffectiveColor(0), Color::Green());
  EXPECT_EQ(r->EffectiveColor(0, "_OutlineColor"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(blue->color(), (Color{0, 0, 1, 1}));
}

TEST_F(RenderTest, TemplateFieldsSetRenderers) {
  auto go = GameObject::CreateDetached("Bus");
  auto mesh = MakeComponent("MeshRenderer");
  ASSERT_TRUE(mesh);
  JsonFieldReader reader(json::parse(R"({"materials": ["Skins/man-blue", "Skins/man-white"], "shape": "Capsule",
      "meshSize": [1, 2, 1], "castShadows": false, "sortingOrder": 3})"));
  // Fields are filled before the component joins an object, so it joins with its materials and
  // shape already set.
  mesh->Serialize(reader);
  auto* r = static_cast<MeshRenderer*>(go->AddComponentShared(mesh));
  EXPECT_EQ(r->shape(), MeshShape::Capsule);
  EXPECT_EQ(r->meshSize, (Vec3{1, 2, 1}));
  EXPECT_FALSE(r->castShadows);
  EXPECT_TRUE(r->receiveShadows);
  EXPECT_EQ(r->sortingOrder, 3);
  ASSERT_EQ(r->materialCount(), 2);
  EXPECT_EQ(r->sharedMaterials()[1].get(), Material::Load("Skins/man-white").get());

  // Fields left out keep what the renderer had.
  JsonFieldReader partial(json::parse(R"({"receiveShadows": false})"));
  r->Serialize(partial);
  EXPECT_EQ(r->materialCount(), 2);
  EXPECT_EQ(r->shape(), MeshShape::Capsule);

  for (const char* type : {"SkinnedMeshRenderer", "TextMesh", "LineRenderer", "TrailRenderer", "ParticleSystem",
                           "EffectAutoHide", "Animator", "AudioSource"})
    EXPECT_TRUE(IsComponentTypeRegistered(type)) << type;
}

TEST_F(RenderTest, LineRendererInLocalSpaceFollowsItsObject) {
  auto* go = GameObject::Create("Arc");
  go->transform().SetPosition({10, 0, 0});
  auto* line = go->AddComponent<LineRenderer>();
  JsonFieldReader reader(json::parse(R"({"positions": [[0, 0, 0], [1, 1, 0], [2, 0, 0]], "useWorldSpace": false,
      "width": 0.3, "color": [1, 0, 0, 1]})"));
  line->Serialize(reader);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->WorldPosition(1), (Vec3{11, 1, 0}));
  EXPECT_FLOAT_EQ(line->endWidth, 0.3f);
  EXPECT_EQ(line->endColor, Color::Red());
  EXPECT_EQ(line->triangleCount(), 4);
  RenderBounds b = line->bounds();
  // The bounds run through the points alone; the width of 0.3 does not widen them.
  EXPECT_EQ(b.min, (Vec3{10, 0, 0}));
  EXPECT_EQ(b.max, (Vec3{12, 1, 0}));
}

// ---- effects ----

TEST_F(RenderTest, ParticleSystemStopsAfterItsDurationAndTheEffectHidesItself) {
  auto* fx = GameObject::Create("Confetti");
  fx->AddComponent<EffectAutoHide>();
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = false;
  ps->duration = 1.0f;
  ps->startLifetime = 0.5f;
  ps->rateOverTime = 20;
  auto* child = GameObject::Create("Sparks", fx)->AddComponent<ParticleSystem>();
  child->loop = false;
  child->playOnAwake = false;
  child->duration = 0.5f;
  // The child is done by about 0.7 s, long before the parent's 1.5 s, so the parent decides when
  // the effect hides.
  child->startLifetime = 0.2f;

  world.Run(3, kDt);  // nothing played yet: the effect stays up
  EXPECT_TRUE(fx->activeSelf());

  ps->Play();  // and its child
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  world.Run(5, kDt);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_FALSE(child->isPlaying());
  world.Run(6, kDt);  // 1.1 s: the parent's duration is over, its last particles remain
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_TRUE(fx->activeSelf());
  world.Run(5, kDt);  // 1.6 s: every particle is gone
  EXPECT_FALSE(fx->activeSelf());

  // Switched on again, a play-on-awake effect starts afresh.
  ps->playOnAwake = true;
  fx->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(RenderTest, LoopingParticlesPlayOnAndFollowTheTimeScale) {
  auto* ps = GameObject::Create("Wake")->AddComponent<ParticleSystem>();
  ps->duration = 1.0f;
  ps->burstCount = 5;
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  world.Step(kDt);
  EXPECT_EQ(ps->particleCount(), 5 + 1);  // the burst and 0.1 s at 10 a second
  // 26 steps make 2.6 s, past two full durations, so looping must have carried it on.
  world.Run(25, kDt);
  EXPECT_TRUE(ps->isPlaying());
  float t = ps->time();
  world.time().SetTimeScale(0);
  world.Run(5, kDt);
  EXPECT_FLOAT_EQ(ps->time(), t);
  world.time().SetTimeScale(1);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  // Clearing drops live particles at once; ending by duration, as in the test above, lets them
  // live out their time.
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderTest, ParticleStopActionSwitchesTheObjectOff) {
  auto* go = GameObject::Create("Emoji");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.3f;
  ps->startLifetime = 0.2f;
  ps->stopAction = ParticleStopAction::Disable;
  world.Run(4, kDt);
  // At 0.4 s emission is over, but particles born near 0.3 s live until about 0.5 s, so the object
  // stays on; at 0.6 s none is left.
  EXPECT_TRUE(go->activeSelf());
  world.Run(2, kDt);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(RenderTest, TrailRecordsPointsAsItsObjectMovesAndForgetsOldOnes) {
  auto* go = GameObject::Create("Plane");
  auto* trail = go->AddComponent<TrailRenderer>();
  // Not a whole number of steps, so rounding can't decide whether a point has expired.
  trail->time = 0.35f;
  trail->minVertexDistance = 0.5f;
  world.Step(kDt);
  EXPECT_EQ(trail->positionCount(), 1);
  go->transform().SetPosition({0.2f, 0, 0});  // too close for a new point
  world.Step(kDt);
  EXPECT_EQ(trail->positionCount(), 1);
  for (int i = 1; i <= 3; ++i) {
    go->transform().SetPosition({float(i), 0, 0});
    world.Step(kDt);
  }
  // Five steps have run: the point at x = 0 is 0.4 s old and gone, the one at x = 1 is 0.2 s old
  // and stays.
  ASSERT_EQ(trail->positionCount(), 3);  // the first point is older than 0.35 s
  EXPECT_EQ(trail->GetPosition(0), (Vec3{1, 0, 0}));
  EXPECT_EQ(trail->GetPosition(2), (Vec3{3, 0, 0}));

  trail->emitting = false;
  // No points are added for 0.5 s, so even the newest passes 0.35 s.
  world.Run(5, kDt);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  world.Step(kDt);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

// ---- statistics ----

TEST_F(RenderTest, HeadlessPassCountsDrawCallsAndTriangles) {
  auto blue = Material::Load("Skins/man-blue");
  auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
  // Two slots on one box cost two draw calls but share its 12 triangles.
  box->SetSharedMaterials({blue, blue});
  GameObject::Create("Quad")->AddComponent<MeshRenderer>()->SetShape(MeshShape::Quad);
  // The disabled, the hidden and the shapeless renderer must add neither calls nor triangles.
  auto* off = GameObject::Create("Off")->AddComponent<MeshRenderer>();
  off->SetEnabled(false);
  auto* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);
  GameObject::Create("Empty")->AddComponent<MeshRenderer>()->SetShape(MeshShape::None);
  auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
  label->text = "BUS 1";

  RenderCounter tris = RenderCounter::Start("Triangles Count");
  RenderCounter calls = RenderCounter::Start("Draw Calls Count");
  ASSERT_TRUE(tris.valid());
  EXPECT_FALSE(RenderCounter::Start("Frame Time").valid());
  world.Step(kDt);
  // Box: 2 slots, 12 triangles; quad: 1 default slot, 2; label: 4 glyphs, 8.
  EXPECT_EQ(calls.LastValue(), 4);
  EXPECT_EQ(tris.LastValue(), 12 + 2 + 8);

  // The pass keeps its list of visible renderers between frames: each change
  // of what shows, and of what a shown one draws, counts in the next frame.
  struct Change {
    const char* what;
    std::function<void()> apply;
    long long calls, triangles;
  };
  // The changes build on one another, so their order matters and each row includes the ones before
  // it. After the box is destroyed, for example, 6 - 2 = 4 calls remain, with triangles 2 for the
  // quad, 8 for the label and 24 for the two boxes switched on earlier.
  const Change changes[] = {
      {"disabled one enabled", [&] { off->SetEnabled(true); }, 5, 12 + 2 + 8 + 12},
      {"hidden object shown", [&] { hidden->SetActive(true); }, 6, 12 + 2 + 8 + 24},
      {"box destroyed", [&] { DestroyImmediate(&box->gameObject()); }, 4, 2 + 8 + 24},
      {"a shown one drawing a quad", [&] { off->SetShape(MeshShape::Quad); }, 4, 2 + 8 + 12 + 2},
      {"new one", [&] { GameObject::Create("New")->AddComponent<MeshRenderer>(); }, 5, 2 + 8 + 12 + 2 + 12},
      {"a shown one put under a hidden parent", [&] {
         GameObject* holder = GameObject::Create("Holder");
         // hidden stays active itself; only its parent is off, and that must be enough to leave it
         // out.
         hidden->SetParent(holder);
         holder->SetActive(false);
       }, 4, 2 + 8 + 2 + 12},
      {"a shown one given a second slot", [&] { off->SetSharedMaterials({blue, blue}); }, 5, 2 + 8 + 2 + 12},
      {"the label's text lengthened", [&] { label->text = "BUS 12"; }, 5, 2 + 10 + 2 + 12},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    world.Step(kDt);
    EXPECT_EQ(calls.LastValue(), c.calls);
    EXPECT_EQ(tris.LastValue(), c.triangles);
  }

  RenderStats& stats = world.GetService<RenderStats>();
  // Once a backend has claimed the counters, the headless pass leaves them alone: after the next
  // step they still read 100 and 1, though the visible renderers would make five draw calls.
  stats.ClaimByBackend();
  stats.BeginFrame();
  stats.AddDrawCall(100);
  stats.EndFrame();
  world.Step(kDt);
  EXPECT_EQ(stats.Counter("Triangles Count"), 100);
  EXPECT_EQ(stats.Counter("Draw Calls Count"), 1);
}

TEST_F(RenderTest, MeshBoundsFollowTheTransform) {
  auto* go = GameObject::Create("Seat");
  go->transform().SetPosition({1, 0, 0});
  go->transform().SetLocalScale({2, 2, 2});
  auto* r = go->AddComponent<MeshRenderer>();
  r->meshOffset = {0, 0.5f, 0};
  RenderBounds b = r->bounds();
  // Scale applies to the offset too: 0.5 * 2 = 1 in y, then the position adds 1 in x. The default
  // size of 1 becomes 2.
  EXPECT_EQ(b.center(), (Vec3{1, 1, 0}));
  EXPECT_EQ(b.size(), (Vec3{2, 2, 2}));
}

}  // namespace
