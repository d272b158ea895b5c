#pragma once
// A 200 x 200 screen seen by an orthographic GUI camera of size 5 (20 pixels
// per world unit, the world origin at pixel (100, 100)), the camera holder,
// and menu controllers that record what they are handed.
#include <string>
#include <vector>

#include "controls/buttons/commons.h"
#include "controls/input/touch_input.h"
#include "controls/menu_controller_port.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/test_world.h"

namespace glz::test {

struct Delivery {
  MenuControllerKind to;
  Buttons id;
  bool operator==(const Delivery&) const = default;
};

class FakeMenu : public MenuControllerPort {
public:
  FakeMenu(MenuControllerKind kind, std::vector<Delivery>& log) : MenuControllerPort(kind), log_(&log) {}
  void HandleButton(Buttons id) override { log_->push_back({menuKind(), id}); }
  Camera* menuGUICamera() const override { return camera; }
  float menuFade() const override { return fade; }
  bool menuButtonsBlocked() const override { return blocked; }

  Camera* camera = nullptr;
  float fade = 1;
  bool blocked = false;

private:
  std::vector<Delivery>* log_;
};

class ButtonTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::setSize(200, 200);
    GameObject& c = GameObject::create("GUICamera");
    c.transform().setPosition({0, 0, 10});
    camera = &c.addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    c.addComponent<Commons>().GUICamera = camera;
    Input3::touches.clear();
  }
  void TearDown() override {
    Input3::touches.clear();
    Screen::setSize(720, 1280);
    WorldTest::TearDown();
  }

  // The pixel of a world point.
  static Vector3 px(float x, float y) { return {100 + 20 * x, 100 + 20 * y, 0}; }

  // An object with a box collider (size in world units, thin in z).
  GameObject& control(const std::string& name, Vector2 at, Vector2 size = {2, 2}, Transform* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent);
    o.transform().setLocalPosition(Vector3(at, 0));
    o.addComponent<BoxCollider>().size = Vector3(size, 0.1f);
    return o;
  }

  // One frame with this touch list.
  void frameWith(std::vector<sTouch> list) {
    Input3::touches = std::move(list);
    frames(1);
  }
  static sTouch began(Vector3 p) { return {p, TouchPhase::Began}; }
  static sTouch held(Vector3 p) { return {p, TouchPhase::Stationary}; }
  static sTouch ended(Vector3 p) { return {p, TouchPhase::Ended}; }
  static sTouch cancelled(Vector3 p) { return {p, TouchPhase::Canceled}; }

  Camera* camera = nullptr;
  std::vector<Delivery> got;
};

}  // namespace glz::test
