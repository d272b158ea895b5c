#pragma once
// The workshop loaded as the game loads it (the "Glazely" scene, the studio
// scene "Galeria" when a pot goes for its photo), played by a scripted finger
// on a headless GL context with a fresh data folder. The helpers tap the
// buttons a player sees and wait the way a player does.
#include <string>

#include "controls/buttons.h"
#include "platform/desktop/desktop.h"
#include "support/workshop_playthrough.h"

namespace glz {
class GameObject;
class MenuPage;
class MenuSelector;
}  // namespace glz

namespace glz::test {

class FlowTest : public WorkshopPlaythrough {
protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the workshop scene and runs until its first page has arrived.
  void loadWorkshop();
  // The first active control on a page with this value (null when none shows).
  static GameObject* buttonOn(MenuPage* page, Buttons id);
  // Taps that control of the page on screen and waits for any switch to end
  // (not for one to the photo page, which leaves for the studio).
  void press(Buttons id);
  // A tap on a strip entry (the interface camera).
  void tapEntry(MenuSelector& strip, int materialId);
  // A finger on the pot: a drag between two world points over `s` seconds.
  void drag(Vector3 from, Vector3 to, float s);
  // A finger held still on a world point for `s` seconds.
  void hold(Vector3 at, float s);
  // Pulls the working pot up and presses its rings in: the vase order (its
  // customer judges the shape alone, so it must be close).
  void shapeVase();
  // Runs until the kiln has handed over (at most 60 s).
  void waitForKiln();
  // In the studio: takes the obligatory photo and runs until the workshop is
  // back (in the collection). Refreshes `menu`.
  void takeObligatoryPhoto();
  // Renders the screen into flow_<name>.png under the build folder.
  void shot(const std::string& name);

  std::string pictures;  // the player's Pictures folder (inside the test's folder)
  std::vector<std::string> opened;  // what the desktop was asked to open
};

}  // namespace glz::test
