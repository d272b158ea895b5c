// Any bytes as an input script (--input-script): parsed or refused with a
// message naming the line, never a fault; a parsed script plays into Input
// over a few frames without one either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  glz::Log::setConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  glz::InputScript script;
  std::string error;
  if (!glz::InputScript::parse(text, "fuzz.input", script, error)) {
    if (error.find("fuzz.input:") == std::string::npos) std::abort();
    return 0;
  }
  for (std::size_t n = 1; n < script.actions.size(); ++n)
    if (script.actions[n].time < script.actions[n - 1].time) std::abort();  // played in time order
  // "kill" ends the program as a crash would: played here it would end the fuzzer.
  std::erase_if(script.actions, [](const glz::InputAction& a) { return a.kind == glz::InputAction::Kind::Kill; });
  glz::World world;
  glz::Input::setScreenSize(360, 640);
  glz::ScriptedInput player(std::move(script));
  auto connection = player.attach(world);
  for (int frame = 0; frame < 8; ++frame) world.step(0.5f);
  return 0;
}
