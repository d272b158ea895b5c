/*
 * Sets a light's intensity from its scene field and swaps in the "Diffuse" shader on weak
 * hardware, both once at start.
 */
#include "shell/themes/light_settings.h"

#include <unistd.h>

#include <cctype>
#include <string>
#include <thread>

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

// One failing figure is enough. The GPU name is compared whole after lowering, so a longer name
// that merely contains it does not match.
bool ShaderControl::IsWeakDevice(int cores, long long memoryMB, std::string_view gpu) {
  std::string lower(gpu);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return cores < 2 || memoryMB <= 512 || lower == "nvidia tegra";
}

bool ShaderControl::ThisDeviceIsWeak() {
  const int cores = int(std::thread::hardware_concurrency());
  // Memory is pages times page size: 131072 pages of 4096 bytes make 512 MB, which still counts as
  // weak.
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // Unknown figures count as a capable machine.
  const long long mb = pages > 0 && pageSize > 0 ? (long long)pages * pageSize / (1024 * 1024) : 1 << 20;
  // hardware_concurrency may return 0 for unknown; 2 then passes the core test.
  return IsWeakDevice(cores > 0 ? cores : 2, mb, Graphics::deviceName());
}

void ShaderControl::start() {
  if (!ThisDeviceIsWeak()) return;
  auto* r = getComponent<Renderer>();
  if (!r) return;
  if (auto m = r->material()) m->setShader(Shader::find("Diffuse"));
}

}  // namespace glz
