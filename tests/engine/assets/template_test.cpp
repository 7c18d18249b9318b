/*
 * Builds object trees from template JSON, copies live trees and writes them back out, checking the
 * objects, the order of callbacks and the log. Component types are registered by name first; then
 * Template::Load or Template::FromJson gives a shared description and Instantiate turns it into
 * objects, while InstantiateJson goes straight from JSON. Fields and references are set across the
 * whole tree before Awake runs. Probe is the instrument: it carries the field kinds under test,
 * notes what it could see in Awake, and reports its callbacks through g_trace.
 */
#include "engine/assets/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "engine/assets/temp_assets.h"

using namespace engine;
using engine::testing::TempAssets;

namespace {

// Probe's callbacks append here while a TemplateTest runs. It is null the rest of the time, and
// the callbacks check for that.
std::vector<std::string>* g_trace = nullptr;

struct Stop {
  std::string name;
  Vec2 at;
  void Serialize(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "at", at);
  }
};

// Carries one field of every kind a template can set, and notes in Awake what
// it could already see.
struct Probe : Behaviour {
  int hp = 1;
  float speed = 0;
  bool loud = false;
  std::string label;
  Vec3 offset;
  Color tint = Color::White();
  Quat turn;
  std::vector<int> route;
  std::vector<std::string> words;
  Stop home;
  std::vector<Stop> stops;
  Ref<GameObject> self;
  Ref<GameObject> wheel;
  Ref<Probe> peer;  // a component reference
  Ref<GameObject> missing;
  AssetRef<Template> prefab;

  // Not listed in Serialize, so neither a template nor a copy can set them; only Awake does.
  bool sawWheelInAwake = false;
  bool sawPeerInAwake = false;
  int sawHpInAwake = 0;

  void Serialize(FieldVisitor& v) override {
    Field(v, "hp", hp);
    Field(v, "speed", speed);
    Field(v, "loud", loud);
    Field(v, "label", label);
    Field(v, "offset", offset);
    Field(v, "tint", tint);
    Field(v, "turn", turn);
    Field(v, "route", route);
    Field(v, "words", words);
    Field(v, "home", home);
    Field(v, "stops", stops);
    Field(v, "self", self);
    Field(v, "wheel", wheel);
    Field(v, "peer", peer);
    Field(v, "missing", missing);
    Field(v, "prefab", prefab);
  }
  void Awake() override {
    // True only if references were resolved before Awake ran, which is the order the first test
    // insists on.
    sawWheelInAwake = static_cast<bool>(wheel);
    sawPeerInAwake = static_cast<bool>(peer);
    sawHpInAwake = hp;
    if (g_trace) g_trace->push_back(name() + ".Awake");
  }
  void OnEnable() override {
    if (g_trace) g_trace->push_back(name() + ".OnEnable");
  }
};

// A component that is not Serialize-aware beyond one field.
struct Marker : Component {
  int n = 0;
  void Serialize(FieldVisitor& v) override { Field(v, "n", n); }
};

// RegisterTestTypes leaves this one out, so copying an object that has it must skip the component
// with a log line.
struct Unlisted : Component {};

// Ties the "type" strings of the JSON to classes. It has to run before a tree is built, and SetUp
// calls it again for each test, so registering the same name repeatedly must be accepted.
void RegisterTestTypes() {
  RegisterComponentType<Probe>("Probe");
  RegisterComponentType<Marker>("Marker");
}

// Reference paths start at the template's root: "Body/Wheel" is a grandchild, and "" on Body's
// Probe is the root again. "Body" in a Ref<Probe> field gives the component on that object.
// NoSuchThing and Body/Nope match nothing, so each must be logged without stopping the build.
constexpr const char* kBus = R"({
  "name": "Bus",
  "tag": "Vehicle",
  "layer": 3,
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [
    {"type": "Probe", "hp": 7, "speed": 2.5, "loud": true, "label": "蓝色", "offset": [0.5, 0, -1],
     "tint": [0, 0.5, 1, 0.25], "turn": [0, 0, 90], "route": [3, 1, 2], "words": ["a", "b"],
     "home": {"name": "depot", "at": [4, 5]},
     "stops": [{"name": "s1", "at": [1, 1]}, {"name": "s2"}],
     "self": ".", "wheel": "Body/Wheel", "peer": "Body", "missing": "Body/Nope",
     "prefab": "Prefabs/other"},
    {"type": "NoSuchThing", "x": 1},
    {"type": "Marker", "enabled": false, "n": 4}
  ],
  "children": [
    {"name": "Body", "components": [{"type": "Probe", "hp": 2, "peer": ""}],
     "children": [{"name": "Wheel", "transform": {"position": [0, -1, 0]}}]},
    {"name": "Lamp", "active": false, "components": [{"type": "Probe", "hp": 3}]}
  ]
})";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // TearDown sets this back to null before the fixture's members are destroyed, so no callback
    // can write to a vector that is gone.
    g_trace = &trace;
    Log::SetConsole(false);
    assets.Write("Prefabs/bus.json", kBus);
    assets.Write("Prefabs/other.json", R"({"name": "Other"})");
  }
  void TearDown() override {
    g_trace = nullptr;
    Log::SetConsole(true);
  }
  TempAssets assets;
  World world{assets.config()};
  LogCapture log;
  std::vector<std::string> trace;
};

TEST_F(TemplateTest, SetsEveryFieldAndReferenceBeforeAwake) {
  auto tmpl = Template::Load("Prefabs/bus");
  ASSERT_TRUE(tmpl);
  GameObject* bus = Instantiate(*tmpl);
  ASSERT_NE(bus, nullptr);

  EXPECT_EQ(bus->name(), "Bus");
  EXPECT_EQ(bus->tag(), "Vehicle");
  EXPECT_EQ(bus->layer(), 3);
  EXPECT_EQ(bus->scene(), &world.activeScene());
  EXPECT_EQ(bus->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(bus->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(bus->transform().localEulerAngles().y, 90, 1e-3);

  auto* p = bus->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hp, 7);
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->loud);
  EXPECT_EQ(p->label, "蓝色");
  EXPECT_EQ(p->offset, (Vec3{0.5f, 0, -1}));
  EXPECT_EQ(p->tint, (Color{0, 0.5f, 1, 0.25f}));
  EXPECT_NEAR(p->turn.EulerAngles().z, 90, 1e-3);
  EXPECT_EQ(p->route, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->home.name, "depot");
  EXPECT_EQ(p->home.at, (Vec2{4, 5}));
  ASSERT_EQ(p->stops.size(), 2u);
  EXPECT_EQ(p->stops[1].name, "s2");
  EXPECT_EQ(p->prefab.path, "Prefabs/other");
  ASSERT_NE(p->prefab.get(), nullptr);
  EXPECT_EQ(p->prefab.get()->name(), "Other");

  GameObject* body = bus->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(p->self.get(), bus);
  EXPECT_EQ(p->wheel.get(), bus->Find("Body/Wheel"));
  EXPECT_EQ(p->peer.get(), body->GetComponent<Probe>());
  EXPECT_EQ(p->missing.get(), nullptr);
  EXPECT_EQ(body->GetComponent<Probe>()->peer.get(), p);  // "" is the root

  // Awake saw the finished tree.
  EXPECT_TRUE(p->sawWheelInAwake);
  EXPECT_TRUE(p->sawPeerInAwake);
  EXPECT_EQ(p->sawHpInAwake, 7);
  EXPECT_TRUE(body->GetComponent<Probe>()->sawPeerInAwake);

  auto* m = bus->GetComponent<Marker>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->n, 4);
  EXPECT_FALSE(m->enabled());

  // An unknown component type is an error, an unresolved reference only a warning; in both cases
  // the rest of the tree is built.
  EXPECT_TRUE(log.Has(LogLevel::Error, R"(template Prefabs/bus: component type "NoSuchThing" is not registered; skipped)"));
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, R"(template Prefabs/bus: reference "Body/Nope" (Probe.missing on "Bus") names nothing)"));
  EXPECT_EQ(bus->components().size(), 3u);  // Transform, Probe, Marker
}

TEST_F(TemplateTest, InactivePartsWaitForActivation) {
  // The temporary handle lives until the end of the statement, long enough for Instantiate to read
  // the template.
  GameObject* bus = Instantiate(Template::Load("Prefabs/bus").get());
  ASSERT_NE(bus, nullptr);
  GameObject* lamp = bus->Find("Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->activeSelf());
  // Parents come before children, and each object gets OnEnable right after its own Awake. Wheel
  // has no Probe and so leaves no entry; Lamp is inactive and gets neither call yet.
  EXPECT_EQ(trace, (std::vector<std::string>{"Bus.Awake", "Bus.OnEnable", "Body.Awake", "Body.OnEnable"}));
  trace.clear();
  lamp->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"Lamp.Awake", "Lamp.OnEnable"}));

  // A template whose root is inactive.
  auto off = Template::FromJson(Json::parse(R"({"name": "Ghost", "active": false, "components": [{"type": "Probe"}]})"),
                                "test ghost");
  trace.clear();
  // The object is built in full, Probe included; only the callbacks wait for SetActive.
  GameObject* ghost = Instantiate(*off);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->name(), "Ghost");
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_FALSE(ghost->GetComponent<Probe>()->started());
  EXPECT_TRUE(trace.empty());
  ghost->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"Ghost.Awake", "Ghost.OnEnable"}));
}

TEST_F(TemplateTest, PlacesUnderAParentOrAtAWorldPose) {
  auto tmpl = Template::Load("Prefabs/bus");
  GameObject* holder = GameObject::Create("Holder");
  holder->transform().SetLocalPosition({10, 0, 0});
  // With only a parent given, the template's position counts as local: 10 from the holder plus 1
  // gives x = 11.
  GameObject* a = Instantiate(*tmpl, holder);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(a->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(a->transform().position(), (Vec3{11, 2, 3}));

  // A given pose is in world space and replaces the template's own, so x stays 5 and the local x
  // under the holder comes to -5.
  GameObject* b = Instantiate(*tmpl, Vec3{5, 5, 5}, Quat::Euler(0, 0, 45), holder);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->transform().position(), (Vec3{5, 5, 5}));
  EXPECT_NEAR(b->transform().eulerAngles().z, 45, 1e-3);

  // Loaded once, shared.
  EXPECT_EQ(Template::Load("Prefabs/bus").get(), tmpl.get());
}

TEST_F(TemplateTest, CopiesALiveTree) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* orig = Instantiate(*Template::Load("Prefabs/bus"));
  ASSERT_NE(orig, nullptr);
  auto* p = orig->GetComponent<Probe>();
  // Values that differ from kBus show that the copy is taken from the live object and not from the
  // template.
  p->hp = 99;
  // Outside is not part of the copied tree, so the copy has no counterpart to redirect this
  // reference to.
  p->missing = outside;
  p->speed = 0.1f;
  orig->transform().SetLocalRotation(Quat::Euler(10, 20, 30));
  orig->AddComponent<Unlisted>();
  GameObject* lamp = orig->Find("Lamp");

  GameObject* copy = Instantiate(*orig);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, orig);
  EXPECT_EQ(copy->name(), "Bus");
  EXPECT_EQ(copy->tag(), "Vehicle");
  EXPECT_EQ(copy->transform().localPosition(), orig->transform().localPosition());
  EXPECT_LT(Quat::Angle(copy->transform().localRotation(), orig->transform().localRotation()), 1e-3f);
  auto* q = copy->GetComponent<Probe>();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->hp, 99);
  EXPECT_EQ(q->speed, 0.1f);
  EXPECT_EQ(q->stops.size(), 2u);
  // References into the tree follow the copy; others keep their target.
  EXPECT_EQ(q->self.get(), copy);
  EXPECT_EQ(q->wheel.get(), copy->Find("Body/Wheel"));
  EXPECT_EQ(q->peer.get(), copy->Find("Body")->GetComponent<Probe>());
  EXPECT_EQ(q->missing.get(), outside);
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  EXPECT_TRUE(log.Contains("has no registered type"));
  EXPECT_FALSE(copy->GetComponent<Marker>()->enabled());
  ASSERT_NE(copy->Find("Lamp"), nullptr);
  EXPECT_EQ(copy->Find("Lamp")->activeSelf(), lamp->activeSelf());
}

TEST_F(TemplateTest, CopiesPickTheRightOneOfSameNamedSiblings) {
  GameObject* row = GameObject::Create("Row");
  GameObject::Create("Seat", row);
  GameObject* second = GameObject::Create("Seat", row);
  auto* p = row->AddComponent<Probe>();
  p->wheel = second;
  GameObject* copy = Instantiate(*row);
  // Both children are called Seat, so a lookup by name alone would find the first. The copy must
  // point at index 1.
  EXPECT_EQ(copy->GetComponent<Probe>()->wheel.get(), copy->GetChild(1));
}

TEST_F(TemplateTest, WritesALiveTreeAsTemplateJson) {
  GameObject* root = GameObject::Create("Root");
  GameObject* kid = GameObject::Create("Kid", root);
  auto* m = kid->AddComponent<Marker>();
  m->n = 3;
  auto* p = root->AddComponent<Probe>();
  p->wheel = kid;
  p->self = root;
  // References come out as paths from the root: the child as Kid, the root itself as a dot.
  Json t = WriteTemplate(*root);
  EXPECT_EQ(t["components"][0]["type"], "Probe");
  EXPECT_EQ(t["components"][0]["wheel"], "Kid");
  EXPECT_EQ(t["components"][0]["self"], ".");
  // Comparing the dumped text also fixes the key order: type, enabled, then the component's own
  // members.
  EXPECT_EQ(t["children"][0]["components"][0].dump(), R"({"type":"Marker","enabled":true,"n":3})");
  // And it reads back.
  GameObject* again = InstantiateJson(t, "written");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<Probe>()->wheel.get(), again->Find("Kid"));
}

TEST_F(TemplateTest, MalformedTreesBuildWhatTheyCan) {
  // Every member of the wrong type: each is skipped with a warning.
  Json bad = Json::parse(R"({"name": 5, "layer": "x", "transform": [1], "components": {"type": "Probe"},
    "children": [3, {"name": "Kid", "transform": {"position": "up", "rotation": [1, "a", 2]},
                     "components": [7, {"type": 9}, {"type": "Probe", "hp": "lots", "enabled": "yes",
                                                      "wheel": 12, "stops": {"a": 1}}]}]})");
  GameObject* g = InstantiateJson(bad, "bad tree");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "GameObject");
  ASSERT_EQ(g->childCount(), 1);
  auto* p = g->GetChild(0)->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hp, 1);
  EXPECT_TRUE(p->enabled());
  EXPECT_EQ(p->wheel.get(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, R"(template bad tree: object "Kid": Probe.hp: expected an int, found string)"));
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      R"(template bad tree: reference Probe.wheel on "Kid": expected a path string, found number)"));
  // The tree holds thirteen misplaced values; asking for ten or more leaves the exact number of
  // lines open.
  EXPECT_GE(log.Count("template bad tree:"), 10);

  // Inside a tree bad parts are skipped, but a root that is no object leaves nothing to build, so
  // the result is null.
  EXPECT_EQ(InstantiateJson(Json::array(), "an array"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "template an array: expected an object, found array"));
  EXPECT_EQ(Instantiate(static_cast<const Template*>(nullptr)), nullptr);
}

TEST_F(TemplateTest, VeryDeepTreesAreCut) {
  std::string text;
  // Each round opens an object and a list, 400 levels of JSON in all. Json::parse still takes
  // them, whereas an asset file is refused beyond 128, so the cut tested here is the one made
  // while building.
  for (int i = 0; i < 200; ++i) text += R"({"name":"n","children":[)";
  text += "{}";
  for (int i = 0; i < 200; ++i) text += "]}";
  GameObject* g = InstantiateJson(Json::parse(text), "deep");
  ASSERT_NE(g, nullptr);
  int depth = 0;
  for (GameObject* cur = g; cur->childCount() > 0; cur = cur->GetChild(0)) ++depth;
  // Uncut, the walk down the first children would count exactly 200 steps.
  EXPECT_LT(depth, 200);
  EXPECT_TRUE(log.Contains("template deep: object \"n\": deeper than"));
}

// A document nested past any real one is refused while it is read, with the
// file named, before anything walks it; the game goes on without it.
TEST_F(TemplateTest, ADeeplyNestedFileIsRefusedWithItsName) {
  // For example, nest(2, "[", "]") gives [[0]].
  auto nest = [](int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "0";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  // The first two go far over the limit, one inside a component and one through child objects,
  // which add two levels each. The last is just over it, with 130 levels against 128.
  struct Case {
    const char* path;
    std::string text;
  } cases[] = {
      {"Prefabs/deep_reference",
       R"({"name": "Bus", "components": [{"type": "Probe", "fields": {"wheel": )" + nest(60000, "[", "]") + "}}]}"},
      {"Prefabs/deep_figure",
       R"({"name": "Figure", "children": [)" + nest(5000, R"({"name":"n","children":[)", "]}") + "]}"},
      {"Prefabs/deep_enough", nest(130, "[", "]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto file = assets.Write(std::string(c.path) + ".json", c.text);
    log.Clear();
    EXPECT_FALSE(Template::Load(c.path));
    ASSERT_FALSE(log.lines().empty());
    // The comparison stops at "(byte ", so the position itself stays open. The third document has
    // a list at its root, yet the depth is what gets reported.
    EXPECT_EQ(log.lines()[0].text.rfind("broken asset " + file.string() + ": parse error: nested deeper than 128 levels (byte ", 0), 0u)
        << log.lines()[0].text;
  }
  EXPECT_TRUE(Template::Load("Prefabs/bus"));  // and the good ones still load
}

}  // namespace
