/*
 * Two components that act once at start: one copies its intensity to the Light beside it, the
 * other switches the renderer's material to the Diffuse shader on a weak device.
 */
#include "themes/light_settings.h"

#include <cctype>
#include <string>

#include "platform/core/system_info.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

namespace glz {

GLZ_REGISTER(LightSettings, Component) { t.field("intensity", &LightSettings::intensity); }

GLZ_REGISTER(ShaderControl, Component) {}

void LightSettings::start() {
  if (auto* light = getComponent<Light>()) light->intensity = intensity;
}

// One condition is enough: 4 cores with 512 MB is weak, with 513 MB it depends on the GPU name.
bool ShaderControl::IsWeakDevice(int cores, long long memoryMB, std::string_view gpu) {
  std::string lower(gpu);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return cores < 2 || memoryMB <= 512 || lower == "nvidia tegra";
}

bool ShaderControl::ThisDeviceIsWeak() {
  const int cores = SystemInfo::processorCount();
  const long long memory = SystemInfo::systemMemoryMB();
  // Unknown figures count as a capable machine.
  return IsWeakDevice(cores > 0 ? cores : 2, memory > 0 ? memory : 1 << 20, Graphics::deviceName());
}

void ShaderControl::start() {
  if (!ThisDeviceIsWeak()) return;
  auto* r = getComponent<Renderer>();
  if (!r) return;
  if (auto m = r->material()) m->setShader(Shader::find("Diffuse"));
}

}  // namespace glz
