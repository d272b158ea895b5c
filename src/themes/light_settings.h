#pragma once
// Two start-up adjustments: a light's intensity, and the simple lit shader
// on devices too weak for the full one.
#include <string_view>

#include "platform/core/engine.h"

namespace glz {

class LightSettings : public Component {
  GLZ_COMPONENT(LightSettings)
public:
  float intensity = 1.15f;
  void start() override;
};

class ShaderControl : public Component {
  GLZ_COMPONENT(ShaderControl)
public:
  // Fewer than 2 cores, at most 512 MB of memory, or the "nvidia tegra" GPU.
  static bool IsWeakDevice(int processorCount, long long memoryMB, std::string_view graphicsDeviceName);
  // This machine's figures (cores, memory in MB, renderer name).
  static bool ThisDeviceIsWeak();
  void start() override;
};

}  // namespace glz
