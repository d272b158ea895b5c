/*
 * Lights register with RenderSystem while enabled, and the one process-wide ambient colour is
 * overwritten when a SceneLighting wakes.
 */
#include "platform/render/light.h"

#include "platform/render/render_system.h"

namespace glz {
namespace {
Color gAmbient{0.2f, 0.2f, 0.2f, 1};
}

GLZ_REGISTER(Light, Component) {
  t.field("lightType", &Light::lightType);
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("range", &Light::range);
}

void Light::onEnable() { RenderSystem::add(this); }
void Light::onDisable() { RenderSystem::remove(this); }

Color RenderSettings::ambientLight() { return gAmbient; }
void RenderSettings::setAmbientLight(const Color& c) { gAmbient = c; }

GLZ_REGISTER(SceneLighting, Component) { t.field("ambientLight", &SceneLighting::ambientLight); }

// Copied once on waking, so later edits to the field leave the ambient colour alone; the last
// component to wake wins.
void SceneLighting::awake() { RenderSettings::setAmbientLight(ambientLight); }

}  // namespace glz
