/*
 * Checks how grid ad positions are formed: fractions from the left and top edges, held to the
 * range 0 to 1. The vector form clamps and logs the result, while the two-number form clamps
 * silently. Viewport points have their origin at the bottom, so the conversion flips the vertical
 * axis before clamping. FlatCamera replaces the engine camera with simple division, which keeps
 * the expected numbers easy to work out by hand.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "platform/sdk_interfaces.h"
#include "platform_fixture.h"

using namespace engine;
using namespace platform_test;
using Orlen::GridAdPosition;
using Orlen::IGridAdSDK;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(GridAdPositionTest, VectorFormClampsAndLogsItsCorner) {
  // Inputs outside the range land on the nearest edge, so (-0.2, 1.7) becomes (0, 1). NaN has to
  // become 0, although it compares false with both bounds and would slip through a clamp made of
  // two plain comparisons.
  struct Case {
    Vec2 in;
    float left, top;
    const char* line;
  } cases[] = {
      {{-0.2f, 1.7f}, 0, 1, "left0top1"},
      {{0.25f, 0.5f}, 0.25f, 0.5f, "left0.25top0.5"},
      {{1, 0}, 1, 0, "left1top0"},
      {{-0.0f, 0.1f}, 0, 0.1f, "left0top0.1"},
      {{std::numeric_limits<float>::quiet_NaN(), 2}, 0, 1, "left0top1"},
  };
  for (auto& c : cases) {
    LogLines log;
    GridAdPosition p(c.in);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    // -0.0 equals 0 in the check above, so the sign is tested separately; a kept sign could print
    // as "-0" in the log line.
    EXPECT_FALSE(std::signbit(p.left));
    EXPECT_THAT(log.texts(), ElementsAre(c.line));
    EXPECT_EQ(GridAdPosition::FromVector(c.in), p);
  }
}

TEST(GridAdPositionTest, PairFormClampsSilently) {
  LogLines log;
  GridAdPosition p(-3, 4);
  EXPECT_EQ(p, GridAdPosition(0, 1));
  EXPECT_EQ(GridAdPosition(0.3f, 0.7f).left, 0.3f);
  EXPECT_THAT(log.texts(), IsEmpty());
}

// Stands in for the engine camera: the viewport point is the world point
// scaled to a 1080 x 1920 screen, origin at the bottom-left.
struct FlatCamera {
  // For (540, 2500) this gives x 0.5 and y about 1.302. Flipped, the top is about -0.302, which
  // clamps to 0. The depth of 10 does not affect the result.
  Vec3 WorldToViewportPoint(Vec3 w) const { return {w.x / 1080.0f, w.y / 1920.0f, 10}; }
};

TEST(GridAdPositionTest, ViewportPointBecomesTheCornerFromTheTopLeft) {
  World world;
  struct Case {
    Vec3 world;
    GridAdPosition want;
  } cases[] = {
      {{0, 1920, 0}, {0, 0}},       // top-left corner of the screen
      {{1080, 0, 0}, {1, 1}},       // bottom-right corner
      {{540, 2500, 0}, {0.5f, 0}},  // above the screen
      {{270, 960, 0}, {0.25f, 0.5f}},
  };
  FlatCamera camera;
  for (auto& c : cases) {
    GameObject* rect = GameObject::Create("SimpleLeftTop");
    rect->transform().SetPosition(c.world);
    LogLines log;
    GridAdPosition p = IGridAdSDK::GetLeftTopViewportPosition(rect->transform(), camera);
    EXPECT_NEAR(p.left, c.want.left, 1e-6f);
    EXPECT_NEAR(p.top, c.want.top, 1e-6f);
    EXPECT_EQ(log.capture().lines().size(), 1u);  // through the logging constructor
  }
  // The overload that takes a finished viewport point: left stays 0.25 and top is 1 - 0.75 = 0.25.
  EXPECT_EQ(IGridAdSDK::GetLeftTopViewportPosition(Vec3{0.25f, 0.75f, 0}), GridAdPosition(0.25f, 0.25f));
}

}  // namespace
