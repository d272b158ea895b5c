// The studio's "drag to turn, pinch to zoom" plate stays while the player
// only watches (the pot turning by itself, the guide's hand), and fades out
// for good once the player has dragged the pot round or zoomed.
#include <gtest/gtest.h>

#include "gallery/studio_hint.h"
#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "widgets/hint_plate.h"

namespace glz::test {
namespace {

struct HintLook {
  float plate = 0, caption = 0;
};

TEST_F(Studio, TheHintFadesOnceThePlayerHasTurnedOrZoomed) {
  for (const bool zoom : {false, true}) {
    SCOPED_TRACE(zoom ? "zoomed with the wheel" : "dragged round");
    visit(toXml(decoratedPot()), true);
    StudioHint* hint = nullptr;
    for (auto& o : World::current()->objects())
      if (auto* h = o->getComponent<StudioHint>()) hint = h;
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->Hint, nullptr);
    auto look = [&] {
      HintLook l;
      l.plate = hint->Hint->gameObject().getComponentInChildren<HintPlate>()->getComponent<Renderer>()->sharedMaterial()->color().a;
      l.caption = hint->Hint->gameObject().getComponentInChildren<TextMesh>()->color.a;
      return l;
    };
    frames(90);  // the pot turns by itself; the page has faded in
    EXPECT_EQ(hint->opacity(), 1.0f);
    EXPECT_GT(look().plate, 0.5f);
    EXPECT_GT(look().caption, 0.5f);

    if (zoom) {
      Input::mouseWheelEvent(1);
      frames(1);
    } else {
      Input::pointerDown(0, {100, 240});
      frames(1);
      for (int i = 1; i <= 5; ++i) {
        Input::pointerMove(0, {100.0f + 12 * float(i), 240});
        frames(1);
      }
      Input::pointerUp(0, {160, 240});
    }
    frames(60);
    EXPECT_EQ(hint->opacity(), 0.0f);
    EXPECT_EQ(look().plate, 0.0f);
    EXPECT_EQ(look().caption, 0.0f);
    frames(30);
    EXPECT_EQ(look().plate, 0.0f) << "the page's fade does not bring it back";
  }
}

}  // namespace
}  // namespace glz::test
