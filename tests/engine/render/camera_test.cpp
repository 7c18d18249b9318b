/*
 * Checks the camera's mapping between world, viewport and screen, mostly against positions worked
 * out by hand from the view angle, the size and the screen's aspect. Screen points count pixels
 * from the bottom left, and their z is the distance ahead of the camera, which is what lets a
 * screen point be turned back into a world point. The parameterised tests repeat such checks for
 * tilted, rolled and turned poses, where a swapped axis or sign would show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/core/screen.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 got, Vec3 want, float eps, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPhysicsTypes(); }

  // Tag and pose are set before the camera is added, so it wakes with them in place. The default
  // tag makes it a candidate for Camera::main().
  Camera* MakeCamera(Vec3 pos, Vec3 euler, bool ortho = false, std::string tag = "MainCamera") {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(std::move(tag));
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
  }

  World world;  // 1080 x 1920 headless screen
};

TEST_F(CameraTest, MainIsFirstEnabledTaggedCameraOnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera({}, {}, false, "Untagged");
  Camera* disabled = MakeCamera({}, {});
  disabled->SetEnabled(false);
  Camera* hidden = MakeCamera({}, {});
  hidden->gameObject().SetActive(false);
  // Three cameras exist now, each ruled out for one reason alone: tag, enabled flag, inactive
  // object.
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* a = MakeCamera({}, {});
  Camera* b = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), a);
  DestroyImmediate(&a->gameObject());
  EXPECT_EQ(Camera::main(), b);
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), hidden);  // woke earlier than b
}

TEST_F(CameraTest, AllCamerasSortByDepth) {
  // Created first but with the greater depth, so creation order alone would give the wrong list;
  // the missing tag doesn't keep it out.
  Camera* ui = MakeCamera({}, {}, true, "Untagged");
  ui->depth = 5;
  Camera* scene = MakeCamera({}, {});
  scene->depth = -1;
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{scene, ui}));
}

// A camera at the origin looking along +z: where known points land on screen.
TEST_F(CameraTest, ProjectsKnownPoints) {
  Camera* cam = MakeCamera({}, {});
  float aspect = 1080.0f / 1920.0f;
  // Half of a 60 degree vertical view angle, so the tangent is about 0.577: at distance 10 the top
  // edge lies at y = 5.77 and the right edge at x = 5.77 * 0.5625 = 3.25.
  float t = std::tan(30.0f * kDeg2Rad);
  struct Case {
    const char* what;
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {"centre", {0, 0, 10}, {540, 960, 10}},
      {"right edge", {10 * t * aspect, 0, 10}, {1080, 960, 10}},
      {"top edge", {0, 10 * t, 10}, {540, 1920, 10}},
      {"bottom-left corner", {-4 * t * aspect, -4 * t, 4}, {0, 0, 4}},
  };
  for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
}

// Left-handed: turned 90 degrees to the right, the camera looks along +x and
// its right hand points along -z.
TEST_F(CameraTest, TurnedCameraKeepsLeftHandedAxes) {
  Camera* cam = MakeCamera({}, {0, 90, 0});
  Vec3 centre = cam->WorldToScreenPoint({10, 0, 0});
  ExpectNear(centre, {540, 960, 10}, 0.05f, "ahead");
  EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 540.0f);
  EXPECT_GT(cam->WorldToScreenPoint({10, 1, 0}).y, 960.0f);
  EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0.0f);  // behind
}

TEST_F(CameraTest, OrthographicMapsSizeToScreenEdges) {
  Camera* cam = MakeCamera({1, 2, -10}, {}, true);
  cam->orthographicSize = 5;
  // orthographicSize is half the height, so half the width is 5 * 0.5625 = 2.8125. Depth counts
  // from the camera at z = -10: a point at z = 3 is 13 ahead.
  float halfW = 5 * 1080.0f / 1920.0f;
  ExpectNear(cam->WorldToScreenPoint({1 + halfW, 2 - 5, 3}), {1080, 0, 13}, 0.05f, "bottom-right");
  ExpectNear(cam->WorldToScreenPoint({1, 2, 50}), {540, 960, 60}, 0.05f, "centre, far");
}

struct RoundTrip {
  const char* what;
  bool ortho;
  Vec3 camPos, camEuler;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTrip, ScreenAndViewportPointsComeBack) {
  const RoundTrip& p = GetParam();
  Camera* cam = MakeCamera(p.camPos, p.camEuler, p.ortho);
  Vec3 points[] = {{0, 0, 0}, {1.5f, 0.5f, -2}, {-3, 1, 4}, {2, 3, 1}};
  for (Vec3 w : points) {
    Vec3 s = cam->WorldToScreenPoint(w);
    ExpectNear(cam->ScreenToWorldPoint(s), w, 1e-3f, "screen");
    Vec3 v = cam->WorldToViewportPoint(w);
    ExpectNear(cam->ViewportToWorldPoint(v), w, 1e-3f, "viewport");
    ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f, "viewport to screen");
  }
}

// The matrices the renderer uses agree with the point projections.
TEST_P(CameraRoundTrip, MatricesAgreeWithProjection) {
  const RoundTrip& p = GetParam();
  Camera* cam = MakeCamera(p.camPos, p.camEuler, p.ortho);
  Mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
  Vec3 points[] = {{0, 0, 0}, {1.5f, 0.5f, -2}, {-3, 1, 4}};
  for (Vec3 w : points) {
    Vec4 clip = vp * Vec4{w.x, w.y, w.z, 1};
    Vec3 v = cam->WorldToViewportPoint(w);
    // Dividing by w gives -1 to 1 across the view; adding 1 and halving turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, v.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, v.y, 1e-4f);
    // Camera space looks along -z, so the distance ahead is the negated z.
    EXPECT_NEAR(-cam->worldToCameraMatrix().MultiplyPoint(w).z, v.z, 1e-4f);
  }
}

TEST_P(CameraRoundTrip, ScreenRayPassesThroughProjectedPoint) {
  const RoundTrip& p = GetParam();
  Camera* cam = MakeCamera(p.camPos, p.camEuler, p.ortho);
  Vec3 w{1.5f, 0.5f, -2};
  Vec3 s = cam->WorldToScreenPoint(w);
  Ray ray = cam->ScreenPointToRay({s.x, s.y});
  EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
  // With a unit direction the dot product is the distance along the ray to the point nearest w;
  // that nearest point must be w itself.
  float along = Vec3::Dot(w - ray.origin, ray.direction);
  EXPECT_GT(along, 0);
  EXPECT_NEAR(Vec3::Distance(ray.GetPoint(along), w), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(RoundTrip{"perspective, tilted", false, {0, 12, -8}, {50, 0, 0}},
                                           RoundTrip{"perspective, rolled", false, {3, 5, -6}, {20, -30, 15}},
                                           RoundTrip{"orthographic, tilted", true, {0, 12, -8}, {50, 0, 0}},
                                           RoundTrip{"orthographic, turned", true, {-2, 4, 9}, {10, 160, 0}}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           // Test names may hold no spaces or commas, so "perspective, tilted"
                           // becomes "perspectivetilted"; labels must still differ once stripped.
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           std::erase_if(n, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return n;
                         });

TEST_F(CameraTest, FollowsScreenSize) {
  Camera* cam = MakeCamera({}, {});
  world.GetService<Screen>().SetSize(800, 400);
  // No step runs between the resize and this read, so aspect must follow the screen at once.
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {400, 200, 10}, 0.05f, "centre");
}

}  // namespace
