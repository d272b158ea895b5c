// Screen, viewport and world points through perspective and orthographic
// cameras; no drawing needed.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

struct CameraCase {
  const char* name;
  bool ortho;
  Vector3 position;
  Vector3 euler;
  Vector3 point;  // a world point in view
};

class RenderCameraMath : public WorldTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(RenderCameraMath, ScreenPointsRaysAndWorldPointsAgree) {
  Screen::setSize(320, 480);
  const CameraCase& c = GetParam();
  GameObject& o = GameObject::create("Camera");
  o.transform().setPosition(c.position);
  o.transform().setEulerAngles(c.euler);
  auto& cam = o.addComponent<Camera>();
  cam.orthographic = c.ortho;
  cam.orthographicSize = 3;
  cam.fieldOfView = 50;

  Vector3 s = cam.worldToScreenPoint(c.point);
  ASSERT_GT(s.z, 0) << "the point is in front of the camera";
  EXPECT_GE(s.x, 0);
  EXPECT_LE(s.x, 320);
  EXPECT_GE(s.y, 0);
  EXPECT_LE(s.y, 480);
  // Back from the screen at the same depth gives the same point.
  Vector3 back = cam.screenToWorldPoint(s);
  EXPECT_NEAR(glm::distance(back, c.point), 0, 1e-3f);
  // The ray through that screen point passes through it.
  Ray r = cam.screenPointToRay(Vector2(s.x, s.y));
  EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
  Vector3 toPoint = c.point - r.origin;
  float along = glm::dot(toPoint, r.direction);
  EXPECT_GT(along, 0);
  EXPECT_NEAR(glm::distance(r.getPoint(along), c.point), 0, 1e-3f);
  // Viewport and screen are the same place in other units.
  Vector3 v = cam.worldToViewportPoint(c.point);
  EXPECT_NEAR(v.x * 320, s.x, 1e-2f);
  EXPECT_NEAR(v.y * 480, s.y, 1e-2f);
  EXPECT_NEAR(glm::distance(cam.viewportToWorldPoint(v), c.point), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCameraMath,
    ::testing::Values(CameraCase{"PerspectiveAhead", false, {0, 0, 10}, {0, 0, 0}, {1, 2, 0}},
                      CameraCase{"PerspectiveTurned", false, {3, 2, 5}, {-15, 30, 0}, {0, 0.5f, -1}},
                      CameraCase{"PerspectiveRolled", false, {0, 1, 4}, {-10, 0, 25}, {-0.5f, 0.2f, -2}},
                      CameraCase{"OrthoAhead", true, {0, 0, 10}, {0, 0, 0}, {-1.5f, 2.5f, 3}},
                      CameraCase{"OrthoTurned", true, {5, 5, 5}, {-35, 45, 0}, {0.3f, 0, 0.2f}}),
    [](const ::testing::TestParamInfo<CameraCase>& p) { return std::string(p.param.name); });

TEST(RenderCameraMathFixed, CentreAndCornersOfThePerspectiveView) {
  World world;
  Screen::setSize(200, 100);
  GameObject& o = GameObject::create("Camera");
  auto& cam = o.addComponent<Camera>();
  cam.fieldOfView = 90;
  // The screen's centre looks straight down -Z.
  Ray r = cam.screenPointToRay(Vector2(100, 50));
  EXPECT_NEAR(r.direction.z, -1, 1e-5f);
  // With a 90 degree view the top edge at depth 1 is 1 unit up, the right
  // edge aspect (2) units across; y grows upwards from the bottom.
  Vector3 top = cam.screenToWorldPoint({100, 100, 1});
  EXPECT_NEAR(top.y, 1, 1e-4f);
  Vector3 right = cam.screenToWorldPoint({200, 50, 1});
  EXPECT_NEAR(right.x, 2, 1e-4f);
  Vector3 bottomLeft = cam.worldToScreenPoint({-2, -1, -1});
  EXPECT_NEAR(bottomLeft.x, 0, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, 0, 1e-3f);
  EXPECT_NEAR(bottomLeft.z, 1, 1e-5f);
}

TEST(RenderCameraMathFixed, ViewportRectPlacesTheScreenPoints) {
  World world;
  Screen::setSize(400, 400);
  GameObject& o = GameObject::create("Camera");
  auto& cam = o.addComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 1;
  cam.rect = {0.5f, 0, 0.5f, 1};  // the right half
  EXPECT_EQ(cam.pixelWidth(), 200);
  EXPECT_NEAR(cam.aspect(), 0.5f, 1e-6f);
  Vector3 s = cam.worldToScreenPoint({0, 0, -1});
  EXPECT_NEAR(s.x, 300, 1e-3f);
  EXPECT_NEAR(s.y, 200, 1e-3f);
}

}  // namespace
}  // namespace glz::test
