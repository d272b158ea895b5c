#pragma once
// Hand: the studio's guide for a new player. A drawn hand comes in, presses,
// drags one way and the other (the camera rig turns as under a finger: the
// hand's movement × `speed` is the rig's drag in pixels) and leaves, played
// by the clips "HandMotion0" … "HandMotion3" whose ends call the
// HandMotion…End methods. It plays once per installation ("GalleryTutorial")
// and never once `TutorialState` is above 3; showing it sets that state to 4.
#include <memory>

#include "platform/core/engine.h"

namespace glz {

class GalleryCameraControl;
class Texture;

class Hand : public Component, public Manager<Hand> {
  GLZ_COMPONENT(Hand)
public:
  static constexpr const char* kShownKey = "GalleryTutorial";
  static constexpr int kStateAfterHand = 4;

  GameObject* touchPoint = nullptr;
  std::shared_ptr<Texture> finger1;  // lifted
  std::shared_ptr<Texture> finger2;  // pressing
  bool touched = false;
  float speed = 10;
  GalleryCameraControl* camCotrl = nullptr;

  void press();
  void release();
  void HandMotion0End();
  void HandMotion1End();
  void HandMotion2End();
  void HandMotion3End();

  void start() override;
  void update() override;

private:
  void picture(const std::shared_ptr<Texture>& t);
  void play(const char* clip);
  Vector3 pressPoint{0};
};

}  // namespace glz
