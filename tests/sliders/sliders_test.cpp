// The vertical scrollers: the rubber band and spring back of UniversalSlider,
// its coasting after a flick, the content it picks, and EmailSlider's clamp.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/test_world.h"
#include "widgets/sliders/email_slider.h"
#include "widgets/sliders/universal_slider.h"

namespace glz::test {
namespace {

// A 200 x 200 screen over an orthographic camera 10 units tall: 20 pixels a unit.
class SlidersTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Screen and Input must agree on the size, since drag() turns units into pixels at a fixed 20
    // per unit.
    Screen::setSize(200, 200);
    Input::reset();
    Input::setScreenSize(200, 200);
    input_ = Input::attach(*world);
    // Both colliders cover the screen centre, where drag() presses. Neither slider gets a length
    // here, so each test sets the one it needs.
    build(R"({"objects": [
      {"id": "cam", "name": "Camera", "position": [0, 0, 10],
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
      {"name": "Window", "children": [
        {"id": "body", "name": "Body"},
        {"id": "wide", "name": "Wide Body"},
        {"name": "Slider", "components": [
          {"type": "BoxCollider", "size": [6, 6, 0.1]},
          {"type": "UniversalSlider", "camera": {"ref": "cam"}, "ObjectsToSlide": [{"ref": "body"}, {"ref": "wide"}]}]},
        {"id": "mail", "name": "Mail Text"},
        {"name": "Mail Slider", "position": [0, 0, 1], "components": [
          {"type": "BoxCollider", "size": [6, 6, 0.1]},
          {"type": "EmailSlider", "Slider": {"ref": "mail"}, "Czulosc": 0.5, "camera": {"ref": "cam"}}]}
      ]}]})");
    frames(1);
    slider = GameObject::find("Slider")->getComponent<UniversalSlider>();
    body = GameObject::find("Body");
    wide = GameObject::find("Wide Body");
  }
  void TearDown() override {
    // Detaches input while the world it was attached to still exists.
    input_ = {};
    Input::reset();
    WorldTest::TearDown();
  }
  // Presses at the centre, moves by dy units in `steps` frames, holds one
  // frame still (so nothing is left to coast) unless `flick`, releases.
  void drag(float dy, int steps = 4, bool flick = false) {
    // A positive dy moves the content up. drag(4) goes from pixel 100 to 180 in four moves of 20
    // pixels, one unit per frame.
    const Vector2 c{100, 100};
    Input::pointerDown(0, c);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::pointerMove(0, {c.x, c.y + 20 * dy * float(i) / float(steps)});
      frames(1);
    }
    if (!flick) frames(1);
    // No frame follows the release, so callers read the position the drag left, and the first
    // spring or coast step belongs to their next frames(1).
    Input::pointerUp(0, {c.x, c.y + 20 * dy});
  }
  float y(GameObject* o) const { return o->transform().localPosition().y; }

  UniversalSlider* slider = nullptr;
  GameObject* body = nullptr;
  GameObject* wide = nullptr;
  Connection<> input_;
};

TEST_F(SlidersTest, AWindowThatCannotScrollSpringsBackAfterAnyDrag) {
  // A negative length means the content is shorter than its window; it is stored as 0, leaving
  // both ends at the same place.
  slider->SetMaxLen(-3);
  EXPECT_EQ(slider->maxY, 0);
  drag(4);
  frames(1);
  EXPECT_NEAR(y(body), slider->granica * 0.8f, 1e-4f) << "held at the band's end, then 20 % back";
  // What is left shrinks by a factor of 0.8 per frame, so after 60 more it is far below the
  // tolerance.
  frames(60);
  EXPECT_NEAR(y(body), 0, 1e-3f);
}

TEST_F(SlidersTest, OverscrollStopsAGranicaPastEitherEndAndSpringsBackByAFifthPerFrame) {
  slider->SetMaxLen(3);
  // Asks for six units, but the content is held at 4. Each later frame keeps 80 % of the excess
  // over 3: 1, then 0.8, then 0.64.
  drag(6);
  EXPECT_NEAR(y(body), 4.0f, 1e-4f);  // 3 + granica
  frames(1);
  EXPECT_NEAR(y(body), 3.8f, 1e-4f);
  frames(1);
  EXPECT_NEAR(y(body), 3.64f, 1e-4f);
  frames(80);
  EXPECT_NEAR(y(body), 3.0f, 1e-3f);

  slider->Rewind();
  // Rewind() acts at once, with no frame needed.
  EXPECT_EQ(y(body), 0);
  drag(-5);
  EXPECT_NEAR(y(body), -1.0f, 1e-4f);
  frames(1);
  EXPECT_NEAR(y(body), -0.8f, 1e-4f);
  // Inside the window the content stays where it was left.
  slider->SetMaxLen(3);
  // Ends at 2.0 rather than 1.2, so after SetMaxLen() the drag counts from 0 and not from the
  // overscrolled -0.8.
  drag(2);
  frames(30);
  EXPECT_NEAR(y(body), 2.0f, 1e-4f);
}

TEST_F(SlidersTest, AFlickCoastsAndSlowsByEightPercentPerFrame) {
  // Long enough to keep the band out of it: release at 4 plus about 12.5 of coasting stops near
  // 16.5.
  slider->SetMaxLen(20);
  drag(4, 4, /*flick=*/true);  // the last step was one unit
  EXPECT_NEAR(slider->velocity, 1.0f, 1e-4f);
  const float released = y(body);
  frames(1);
  EXPECT_NEAR(y(body) - released, 1.0f, 1e-4f);
  // The second step is 0.92 of the first, hence 1 + 0.92 = 1.92; continued without end the series
  // gives 1 / (1 - 0.92) = 12.5.
  frames(1);
  EXPECT_NEAR(y(body) - released, 1.92f, 1e-4f);
  frames(200);
  EXPECT_NEAR(y(body) - released, 1.0f / 0.08f, 0.01f);  // the sum of the decaying steps
}

TEST_F(SlidersTest, WithTheFirstContentInactiveTheSecondMoves) {
  slider->SetMaxLen(5);
  EXPECT_EQ(slider->ObjectToSlide(), body);
  // The choice is made anew on each call, so deactivating an object takes effect without telling
  // the slider.
  body->setActive(false);
  EXPECT_EQ(slider->ObjectToSlide(), wide);
  drag(2);
  EXPECT_NEAR(y(wide), 2.0f, 1e-4f);
  EXPECT_EQ(y(body), 0);
  slider->ObjectsToSlide.resize(1);
  EXPECT_EQ(slider->ObjectToSlide(), body) << "a single candidate is moved even when inactive";
}

TEST_F(SlidersTest, AnEmailSliderWithoutALengthSpringsBackToZeroOnRelease) {
  EmailSlider* mail = GameObject::find("Mail Slider")->getComponent<EmailSlider>();
  GameObject* text = GameObject::find("Mail Text");
  drag(3);
  EXPECT_NEAR(mail->selector_y_target, 3.0f, 1e-4f);
  // The target snaps to the limit in one frame, while the text gets 40 frames to arrive, so the
  // two are checked at different times.
  frames(1);
  EXPECT_EQ(mail->selector_y_target, 0) << "clamped on release";
  frames(40);
  EXPECT_NEAR(y(text), 0, 1e-3f);

  // With a length of 2 the same three-unit drag settles at 2, the nearest end, instead of 0.
  mail->SetMaxLen(2);
  drag(3);
  frames(40);
  EXPECT_NEAR(y(text), 2.0f, 1e-3f);
  mail->Rewind();
  frames(40);
  EXPECT_NEAR(y(text), 0, 1e-3f);
}

}  // namespace
}  // namespace glz::test
