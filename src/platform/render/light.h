#pragma once
// Lights and ambient. Shaders see the first two enabled lights (directional
// lights before point lights) and the ambient colour. A directional light
// shines along its object's -Z. Colours are display colours; the lit shaders
// light in linear space.
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"

namespace glz {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
  GLZ_COMPONENT(Light)
public:
  // Scene fields (same names, "lightType" for the kind). Spot lights are lit as point lights.
  LightType lightType = LightType::Directional;  // scene field "lightType"
  Color color = Color::white();
  float intensity = 1;
  float range = 10;

  void onEnable() override;
  void onDisable() override;
};

class RenderSettings {
public:
  static Color ambientLight();
  static void setAmbientLight(const Color& c);
};

// Sets the scene's ambient light when it wakes (scene field "ambientLight").
class SceneLighting : public Component {
  GLZ_COMPONENT(SceneLighting)
public:
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  void awake() override;
};

}  // namespace glz
