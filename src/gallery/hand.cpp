/*
 * Demonstrates a drag by feeding the drawn hand's own movement to the camera rig. start() decides
 * whether the demonstration runs; from then on each clip's end method sets the hand pressed or
 * lifted and plays the next clip, and the last one switches the object off. Meanwhile update()
 * turns the hand's local movement into the rig's mouse_delta for as long as touched is set.
 */
#include "gallery/hand.h"

#include "gallery/gallery_camera_control.h"
#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"

namespace glz {

GLZ_REGISTER(Hand, Component) {
  t.field("touchPoint", &Hand::touchPoint);
  t.field("finger1", &Hand::finger1);
  t.field("finger2", &Hand::finger2);
  t.field("speed", &Hand::speed);
  t.field("camCotrl", &Hand::camCotrl);
  t.method("press", &Hand::press);
  t.method("release", &Hand::release);
  t.method("HandMotion0End", &Hand::HandMotion0End);
  t.method("HandMotion1End", &Hand::HandMotion1End);
  t.method("HandMotion2End", &Hand::HandMotion2End);
  t.method("HandMotion3End", &Hand::HandMotion3End);
}

void Hand::start() {
  if (SaveGame::TutorialState() > 3 || Prefs::GetInt(kShownKey, 0) != 0) {
    gameObject().setActive(false);
    return;
  }
  release();
  // Both marks are written before the first clip plays, so a demonstration cut short still counts
  // as shown.
  SaveGame::TutorialState(kStateAfterHand);
  Prefs::SetInt(kShownKey, 1);
  play("HandMotion0");
}

void Hand::update() {
  if (!camCotrl) return;
  const Vector3 here = transform().localPosition();
  if (touched) {
    camCotrl->mouse_delta = (here - pressPoint) * speed;
    // Moving the reference point along makes each delta one frame's step: 0.5 units at speed 10
    // give 5.
    pressPoint = here;
  } else {
    camCotrl->mouse_delta = Vector3(0);
  }
}

void Hand::press() {
  touched = true;
  pressPoint = transform().localPosition();
  if (touchPoint) touchPoint->setActive(true);
  picture(finger2);
  if (camCotrl) camCotrl->hand_pressing = true;
}

void Hand::release() {
  touched = false;
  if (touchPoint) touchPoint->setActive(false);
  picture(finger1);
  if (camCotrl) camCotrl->hand_pressing = false;
}

void Hand::HandMotion0End() {
  press();
  play("HandMotion1");
}
void Hand::HandMotion1End() {
  press();
  play("HandMotion2");
}
void Hand::HandMotion2End() {
  release();
  play("HandMotion3");
}
void Hand::HandMotion3End() {
  release();
  // release() leaves mouse_delta alone, and update() cannot be relied on to clear it once the
  // object is inactive.
  if (camCotrl) camCotrl->mouse_delta = Vector3(0);
  gameObject().setActive(false);
}

void Hand::picture(const std::shared_ptr<Texture>& t) {
  if (!t) return;
  if (auto* renderer = getComponent<Renderer>(); renderer && !renderer->sharedMaterials.empty())
    renderer->material(0)->setMainTexture(t);
}

void Hand::play(const char* clip) {
  if (auto* anim = getComponent<Animation>()) anim->play(clip);
}

}  // namespace glz
