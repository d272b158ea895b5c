// Takes part in the program's run: refreshes input at the start of every
// frame and plays --input-script.
#include <memory>

#include "platform/core/backend.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace glz {
namespace {

class InputBackend : public Backend {
public:
  const char* name() const override { return "input"; }
  int priority() const override { return -10; }

  bool start(const AppOptions& options, World& world) override {
    if (Input::screenHeight() <= 0 && options.width > 0 && options.height > 0)
      Input::setScreenSize(options.width, options.height);
    if (options.inputScript.empty()) {
      hook_ = Input::attach(world);
      return true;
    }
    InputScript script;
    std::string error;
    if (!InputScript::load(options.inputScript, script, error)) {
      Log::error(error);
      return false;
    }
    Log::info("Input script " + options.inputScript + ": " + std::to_string(script.actions.size()) + " actions");
    scripted_ = std::make_unique<ScriptedInput>(std::move(script));
    hook_ = scripted_->attach(world);
    return true;
  }

  // The script's "quit" ends the run before the next frame.
  bool pollEvents() override { return !(scripted_ && scripted_->quitRequested()); }

  void stop() override {
    hook_.reset();
    scripted_.reset();
  }

private:
  std::unique_ptr<ScriptedInput> scripted_;
  Connection<> hook_;
};

}  // namespace

GLZ_REGISTER_BACKEND(InputBackend);

}  // namespace glz
