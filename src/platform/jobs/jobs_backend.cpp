// Completes finished jobs at the start of every frame and stops the workers
// when the program ends.
#include "platform/core/backend.h"
#include "platform/core/world.h"
#include "platform/jobs/jobs.h"

namespace glz {
namespace {

class JobsBackend : public Backend {
public:
  const char* name() const override { return "jobs"; }
  int priority() const override { return 20; }
  bool start(const AppOptions&, World& world) override {
    poll_ = Jobs::attach(world);
    return true;
  }
  void stop() override {
    poll_.reset();
    Jobs::shutdown();
  }

private:
  Connection<> poll_;
};

}  // namespace

GLZ_REGISTER_BACKEND(JobsBackend);

}  // namespace glz
