/*
 * Checks how the screen's height to width ratio selects a screen type, and how that type sets a
 * camera's field of view. One table feeds both the classifier, called with explicit sizes, and the
 * camera component, which reads the size from the world's Screen service. The component adapts on
 * creation, on enabling and on Start; after that a new size takes effect only when Adaptive is
 * called again.
 */
#include "foundation/screen_adaptation.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

using namespace engine;

namespace {

struct ScreenCase {
  int width, height;
  ScreenType type;
  float fieldOfView;
};

const ScreenCase kScreens[] = {
    {1080, 1920, ScreenType::Normal, 60},         // 1.777...
    {1080, 2160, ScreenType::AndroidNarrow, 67},  // 2.0
    {1125, 2436, ScreenType::iPhoneX, 70},        // 2.165...
    {1080, 2400, ScreenType::SuperNarrow, 70},    // 2.222...
    {1536, 2048, ScreenType::iPad, 60},           // 1.333...
    {1200, 1920, ScreenType::Normal, 60},         // 1.6
    {1000, 1800, ScreenType::AndroidNarrow, 67},  // exactly 1.8
    {1000, 2100, ScreenType::iPhoneX, 70},        // exactly 2.1
    {1000, 2200, ScreenType::SuperNarrow, 70},    // exactly 2.2
    {1000, 1400, ScreenType::Normal, 60},         // exactly 1.4
    {1000, 1300, ScreenType::Normal, 60},         // exactly 1.3
    {1000, 1700, ScreenType::Normal, 60},         // exactly 1.7
    {1920, 1080, ScreenType::Normal, 60},         // landscape
};

TEST(ScreenAdaptationTest, ClassesAndFieldsOfView) {
  for (const ScreenCase& c : kScreens) {
    ScreenType type = ScreenAspectClassifier::Classify(c.width, c.height);
    EXPECT_EQ(type, c.type) << c.width << "x" << c.height;
    EXPECT_EQ(ScreenAspectClassifier::FieldOfView(type), c.fieldOfView) << c.width << "x" << c.height;
  }
}

TEST(ScreenAdaptationTest, CameraFollowsTheScreenEachTimeItAdapts) {
  World world;
  RegisterScreenAdaptationTypes();
  LogCapture log;
  GameObject* go = GameObject::Create("Main Camera");
  Camera* camera = go->AddComponent<Camera>();
  CameraAdaptive* adaptive = go->AddComponent<CameraAdaptive>();
  // Created and enabled: two runs already, on the default 1080 by 1920 screen.
  EXPECT_EQ(log.Count("适配Normal"), 2);
  EXPECT_TRUE(log.Has(LogLevel::Info, "适配Normal"));
  EXPECT_EQ(camera->fieldOfView, 60);

  for (const ScreenCase& c : kScreens) {
    world.GetService<Screen>().SetSize(c.width, c.height);
    EXPECT_EQ(ScreenAspectClassifier::Classify(), c.type);
    adaptive->Adaptive();
    EXPECT_EQ(camera->fieldOfView, c.fieldOfView) << c.width << "x" << c.height;
    EXPECT_TRUE(log.Has(LogLevel::Info, "适配" + std::string(ScreenTypeName(c.type))));
  }

  // Start runs it once more before the first frame.
  world.GetService<Screen>().SetSize(1080, 2160);
  // The table already produced AndroidNarrow lines, so they are cleared to let the count show the
  // single run made by Start.
  log.Clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(log.Count("适配AndroidNarrow"), 1);
  EXPECT_EQ(camera->fieldOfView, 67);
}

TEST(ScreenAdaptationTest, WithoutACameraItOnlyLogs) {
  World world;
  LogCapture log;
  CameraAdaptive* adaptive = GameObject::Create("NoCamera")->AddComponent<CameraAdaptive>();
  adaptive->Adaptive();
  // The component copes with an absent camera: the reference stays empty and the type is still
  // logged.
  EXPECT_FALSE(adaptive->_camera);
  EXPECT_GE(log.Count("适配Normal"), 1);
}

}  // namespace
