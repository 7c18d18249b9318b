// The panel library: a scene's screens keyed by full type name, shown with
// arguments and hidden with a callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/assets/json_records.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_types.h"
#include "foundation/tesk/tesk_types.h"
#include "foundation/tesk/ui_manager.h"
#include "support/input_helpers.h"

using namespace engine;
using Tesk::UIManager;
using Tesk::UIPanel;

namespace TeskTestScreens {

std::vector<std::string> trace;

// A holder of the usual shape: buttons found by child path at creation, then bound.
class ResultPanelComponents : public UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(ResultPanelComponents, "TeskTestScreens.ResultPanelComponents")
 public:
  Ref<Button> RetryBtnBtn;
  void Awake() override {
    UIPanel::Awake();
    if (GameObject* g = gameObject().Find("FailPanel/RetryBtn")) RetryBtnBtn = g->GetComponent<Button>();
    BindButtonEvent();
  }
};

class ResultPanel : public ResultPanelComponents {
  TESK_PANEL(ResultPanel, "TeskTestScreens.ResultPanel")
 public:
  int retries = 0;
  void Awake() override {
    ResultPanelComponents::Awake();
    trace.push_back("created");
  }
  void LShow() override {
    UIPanel::LShow();
    trace.push_back("shown page " + std::to_string(ArgAt<int>(0, 99)) + " " + ArgAt<std::string>(1));
  }
  void BindButtonEvent() override {
    if (RetryBtnBtn) RetryBtnBtn->onClick.AddListener([this] { ++retries; });
  }
};

class PropPanel : public UIPanel {
  TESK_PANEL(PropPanel, "TeskTestScreens.PropPanel")
};

// Never placed in a scene. Its way on is recorded.
class ProvPanel : public UIPanel {
  TESK_PANEL(ProvPanel, "TeskTestScreens.ProvPanel")
 public:
  static void CloseUnshown(const std::vector<std::any>& args) {
    trace.push_back("went on unshown with " + std::to_string(args.size()) + " argument(s)");
  }
};

}  // namespace TeskTestScreens

namespace {

// A class without namespace is keyed by its bare name.
class TeskTipsPanel : public UIPanel {
  TESK_PANEL(TeskTipsPanel, "TeskTipsPanel")
};

using TeskTestScreens::PropPanel;
using TeskTestScreens::ResultPanel;
using TeskTestScreens::ResultPanelComponents;

void RegisterTestScreens() {
  static const bool done = [] {
    RegisterUITypes();
    Tesk::RegisterTeskTypes();
    RegisterComponentType<ResultPanel>("ResultPanel");
    RegisterComponentType<PropPanel>("PropPanel");
    RegisterComponentType<TeskTipsPanel>("TeskTipsPanel");
    return true;
  }();
  (void)done;
}

// The screens of one scene under their registry; the result dialog starts
// inactive and its retry button covers the screen.
constexpr const char* kScreens = R"({
  "name": "UICanvas",
  "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "UIManager"}],
  "children": [
    {"name": "ResultPanel", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "ResultPanel"}],
     "children": [{"name": "FailPanel", "components": [{"type": "RectTransform"}],
                   "children": [{"name": "RetryBtn", "components": [
                     {"type": "RectTransform", "sizeDelta": [1080, 1920]}, {"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "PropPanel", "components": [{"type": "PropPanel"}]},
    {"name": "UnkeyedProp", "active": false, "components": [{"type": "PropPanel", "addToUIManager": false}]},
    {"name": "TipA", "components": [{"type": "TeskTipsPanel"}]},
    {"name": "Group", "active": false, "children": [{"name": "TipB", "components": [{"type": "TeskTipsPanel"}]}]}
  ]
})";

GameObject* Build(const char* text, std::string_view source) {
  Json node;
  EXPECT_TRUE(ParseJson(text, node));
  return InstantiateJson(node, source);
}

class TeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestScreens();
    TeskTestScreens::trace.clear();
  }
  World world;
};

TEST_F(TeskTest, RegistersEveryScreenBelowItByItsOwnClass) {
  GameObject* ui = Build(kScreens, "screens");
  ASSERT_NE(ui, nullptr);
  UIManager* registry = ui->GetComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), registry);
  EXPECT_EQ(registry->_panels.size(), 5u);

  ResultPanel* result = ResultPanel::Panel();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(&result->gameObject(), ui->Find("ResultPanel"));
  EXPECT_FALSE(result->isShowIng);  // inactive at registration
  EXPECT_TRUE(TeskTestScreens::trace.empty());  // its creation hook waits for the first Show

  // The unkeyed copy is not found, but its showing flag follows its object.
  PropPanel* prop = UIManager::GetPanel<PropPanel>();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->gameObject().name(), "PropPanel");
  EXPECT_TRUE(prop->isShowIng);
  EXPECT_FALSE(ui->Find("UnkeyedProp")->GetComponent<PropPanel>()->isShowIng);

  // Two screens of one class: the later in hierarchy order wins, even inactive.
  TeskTipsPanel* tips = UIManager::GetPanel<TeskTipsPanel>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->gameObject().name(), "TipB");

  std::vector<std::string> keys;
  for (const auto& [key, panel] : registry->_panelDict) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"TeskTestScreens.PropPanel", "TeskTestScreens.ResultPanel",
                                            "TeskTipsPanel"}));
}

TEST_F(TeskTest, AMissingScreenLogsAndGivesNone) {
  Build(kScreens, "screens");
  LogCapture log;
  EXPECT_EQ(TeskTestScreens::ProvPanel::Panel(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "UIManager: panel not found: TeskTestScreens.ProvPanel"));
  // The holder's class is on the object, but the key is the screen's own class.
  EXPECT_EQ(UIManager::GetPanel<ResultPanelComponents>(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "UIManager: panel not found: TeskTestScreens.ResultPanelComponents"));
  EXPECT_EQ(UIManager::GetPanel<UIPanel>(), nullptr);
  TeskTestScreens::trace.clear();
  EXPECT_EQ(TeskTestScreens::ProvPanel::ShowPanel({1}), nullptr);
  EXPECT_EQ(TeskTestScreens::ProvPanel::HidePanel(), nullptr);
  UIManager::ShowPanel<TeskTestScreens::ProvPanel>();
  EXPECT_EQ(log.Count("UIManager: panel not found: TeskTestScreens.ProvPanel"), 4);
  // Each show that could not happen went on as if the screen had closed at once.
  EXPECT_EQ(TeskTestScreens::trace, (std::vector<std::string>{"went on unshown with 1 argument(s)",
                                                               "went on unshown with 0 argument(s)"}));
  EXPECT_EQ(log.Count("its file UI/ProvPanel.json did not load"), 2);
}

TEST_F(TeskTest, ASceneWithoutARegistryFindsNothing) {
  GameObject::Create("Loose")->AddComponent<PropPanel>();
  LogCapture log;
  EXPECT_EQ(UIManager::Instance(), nullptr);
  EXPECT_EQ(PropPanel::ShowPanel(), nullptr);
  // A screen that cannot be shown names the file it is made from.
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "UIManager: panel not found: TeskTestScreens.PropPanel; its file UI/PropPanel.json did not load "
                      "or this scene has none, so it cannot be shown and the flow goes on as if it had closed at once"));
}

TEST_F(TeskTest, ShowKeepsArgumentsOnlyWhenGivenAndRunsTheCreationHookFirst) {
  GameObject* ui = Build(kScreens, "screens");
  UIPanel* shown = ResultPanel::ShowPanel({-1, std::string("失败")});
  ResultPanel* result = ResultPanel::Panel();
  ASSERT_EQ(shown, result);
  EXPECT_TRUE(result->isShowIng);
  EXPECT_TRUE(ui->Find("ResultPanel")->activeInHierarchy());
  EXPECT_TRUE(result->panelRect);
  // Controls were found and buttons bound before the rest of LShow ran.
  EXPECT_EQ(TeskTestScreens::trace, (std::vector<std::string>{"created", "shown page -1 失败"}));

  result->Show({});
  ASSERT_EQ(result->Args.size(), 2u);
  EXPECT_EQ(TeskTestScreens::trace.back(), "shown page -1 失败");
  result->Show({7});
  EXPECT_EQ(result->Args.size(), 1u);
  EXPECT_EQ(result->ArgAt<std::string>(1, "none"), "none");
  EXPECT_EQ(result->ArgAt<std::string>(0, "wrong type"), "wrong type");
  EXPECT_EQ(TeskTestScreens::trace.back(), "shown page 7 ");
  EXPECT_EQ(std::count(TeskTestScreens::trace.begin(), TeskTestScreens::trace.end(), "created"), 1);

  // The bound button answers a real tap.
  Tap(world, {540, 960});
  EXPECT_EQ(result->retries, 1);
}

TEST_F(TeskTest, HideCallbackIsSetAfterShowAndFiresOnEveryHide) {
  Build(kScreens, "screens");
  PropPanel* prop = PropPanel::Panel();
  std::vector<std::string> hides;
  auto record = [&](const std::any& arg) {
    hides.push_back(!arg.has_value() ? "null" : std::any_cast<std::string>(arg));
  };

  // Set before Show: cleared by it.
  prop->OnPanelHide(record)->OnPanelShow([&] { hides.push_back("shown"); });
  prop->Show({});
  EXPECT_FALSE(prop->GetOnPanelHideAction());
  EXPECT_FALSE(prop->GetOnPanelShowAction());
  prop->Hide(std::string("first"));
  EXPECT_TRUE(hides.empty());
  EXPECT_FALSE(prop->gameObject().activeSelf());
  EXPECT_FALSE(prop->isShowIng);

  PropPanel::ShowPanel()->OnPanelHide(record);
  PropPanel::HidePanel(std::string("closed"));
  prop->Hide({});  // again without a Show between
  UIManager::HidePanel<PropPanel>();
  EXPECT_EQ(hides, (std::vector<std::string>{"closed", "null", "null"}));
  EXPECT_FALSE(prop->hideArg.has_value());

  // The library never fires the show callback itself.
  prop->Show({})->OnPanelShow([&] { hides.push_back("shown"); });
  EXPECT_EQ(hides.size(), 3u);
  prop->InvokeShowAction();
  EXPECT_EQ(hides.back(), "shown");
}

TEST_F(TeskTest, HideCallbackMayShowTheScreenAgain) {
  Build(kScreens, "screens");
  PropPanel* prop = PropPanel::Panel();
  int hides = 0;
  prop->Show({})->OnPanelHide([&](const std::any&) {
    ++hides;
    prop->Show({});  // clears the callback that is running
  });
  prop->Hide({});
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(prop->gameObject().activeSelf());
  prop->Hide({});
  EXPECT_EQ(hides, 1);
}

// Asks for a screen from its own creation hook, before the registry's ran.
struct EarlyAsker : Behaviour {
  static inline PropPanel* seen = nullptr;
  void Awake() override { seen = UIManager::GetPanel<PropPanel>(); }
};

TEST_F(TeskTest, AnEarlyLookupRegistersAndTheCreationHookDoesNotRegisterTwice) {
  RegisterComponentType<EarlyAsker>("EarlyAsker");
  EarlyAsker::seen = nullptr;
  // The asker's component comes first on the registry's object, so its hook runs first.
  GameObject* scene = Build(R"({"name": "Scene", "children": [
      {"name": "UI", "components": [{"type": "EarlyAsker"}, {"type": "UIManager"}],
       "children": [{"name": "PropPanel", "components": [{"type": "PropPanel"}]}]}]})",
                            "early");
  ASSERT_NE(EarlyAsker::seen, nullptr);
  EXPECT_EQ(&EarlyAsker::seen->gameObject(), scene->Find("UI/PropPanel"));
  EXPECT_TRUE(EarlyAsker::seen->isShowIng);  // its own creation hook ran after registration
  UIManager* registry = scene->Find("UI")->GetComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), registry);
  EXPECT_EQ(registry->_panels.size(), 1u);
  EXPECT_EQ(registry->_panelDict.size(), 1u);
}

TEST_F(TeskTest, ASecondRegistryRegistersNothingUntilTheNextScene) {
  Build(kScreens, "screens");
  UIManager* first = UIManager::Instance();
  GameObject* second = Build(R"({"name": "MoreUI", "components": [{"type": "UIManager"}],
      "children": [{"name": "Prov", "components": [{"type": "PropPanel"}]}]})",
                             "second");
  EXPECT_EQ(UIManager::Instance(), first);
  EXPECT_TRUE(second->GetComponent<UIManager>()->_panelDict.empty());
  EXPECT_EQ(PropPanel::Panel()->gameObject().name(), "PropPanel");

  // The registry ends with its scene; the next scene's registers itself.
  world.ReplaceActiveScene("MainScene");
  GameObject* next = Build(R"({"name": "GameUI", "components": [{"type": "UIManager"}],
      "children": [{"name": "GameProp", "components": [{"type": "PropPanel"}]}]})",
                           "next");
  EXPECT_EQ(UIManager::Instance(), next->GetComponent<UIManager>());
  EXPECT_EQ(PropPanel::Panel()->gameObject().name(), "GameProp");
  EXPECT_EQ(ResultPanel::Panel(), nullptr);
}

}  // namespace
