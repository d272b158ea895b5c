// The mouse wheel in the studio: the desktop's pinch.
#include <gtest/gtest.h>

#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"

namespace glz::test {
namespace {

TEST_F(Studio, AWheelNotchAwayBringsTheCameraCloserWithinTheZoomRange) {
  visit(toXml(decoratedPot()), true);
  GalleryCameraControl& r = *rig();
  ASSERT_NE(r.TheCamera, nullptr);
  auto away = [&] { return glm::distance(r.TheCamera->position(), r.transform().position()); };
  // The studio frames its pot (a jug handle sweeps wide in a tall window): the range is the rig's.
  const float nearest = r.DistanceMin, farthest = r.DistanceMax;
  ASSERT_NEAR(away(), farthest, 1e-3f);

  Input::mouseWheelEvent(1);
  frames(1);
  const float zoomed = r.zoom;
  EXPECT_NEAR(zoomed, 1.0f - GalleryCameraControl::kWheelStep, 1e-5f);
  EXPECT_LT(away(), farthest) << "closer to the pot";
  frames(5);
  EXPECT_FLOAT_EQ(r.zoom, zoomed) << "one notch zooms once";

  // However far the wheel turns, the camera stays within the zoom range.
  struct Case {
    float notches;
    float distance;
  };
  for (Case c : {Case{100, nearest}, Case{-100, farthest}}) {
    Input::mouseWheelEvent(c.notches);
    frames(1);
    EXPECT_NEAR(away(), c.distance, 1e-3f) << c.notches;
  }
}

}  // namespace
}  // namespace glz::test
