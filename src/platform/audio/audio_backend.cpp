// Opens sound for the program's run (silent when headless) and closes it at the end.
#include "platform/audio/audio.h"
#include "platform/core/backend.h"

namespace glz {
namespace {

class AudioBackend : public Backend {
public:
  const char* name() const override { return "audio"; }
  int priority() const override { return 10; }  // after the window has started SDL
  bool start(const AppOptions& options, World&) override {
    Audio::open(options.headless);
    return true;
  }
  void stop() override { Audio::close(); }
};

}  // namespace

GLZ_REGISTER_BACKEND(AudioBackend);

}  // namespace glz
