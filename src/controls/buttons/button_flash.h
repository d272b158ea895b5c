#pragma once
// The flash overlay: lights a highlight quad (FlashIcon) while a finger holds
// the control, off when it slides away, back when it returns. The highlight
// eases towards 0.4 alpha and shows scaled by the main menu's overlay fade,
// so it dims with the page during a switch.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"

namespace glz {

class GameObject;
class Material;

class ButtonFlash : public Component {
  GLZ_COMPONENT(ButtonFlash)
public:
  static constexpr float kPressedAlpha = 0.4f;

  Color org_color = Color::white();
  Color color = Color::white();
  float alpha = 0;
  float target_alpha = 0;
  RaycastHit hit;
  bool in_focus = false;
  bool pushed = false;
  GameObject* FlashIcon = nullptr;
  bool has_collider = false;

  // The highlight colour (its alpha is ignored) / the one it had at creation;
  // also the messages "setColor" and "restoreColor".
  void setColor(Color c);
  void restoreColor();

  void awake() override;
  void update() override;
  void onDisable() override;

  // The highlight's material (this icon's own copy), null without FlashIcon.
  Material* flashMaterial() const { return material_.get(); }

private:
  bool hits(const Vector3& screenPoint);
  void applyColor(float a);
  Collider* collider_ = nullptr;
  std::shared_ptr<Material> material_;
  float shown_ = 0;  // the alpha last written to the highlight
};

}  // namespace glz
