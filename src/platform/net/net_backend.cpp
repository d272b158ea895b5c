// Drives the program's HTTP requests at the start of every frame and aborts
// the ones still in flight when the program ends.
#include "platform/core/backend.h"
#include "platform/core/world.h"
#include "platform/net/net.h"

namespace glz {
namespace {

class NetBackend : public Backend {
public:
  const char* name() const override { return "net"; }
  int priority() const override { return 20; }
  bool start(const AppOptions&, World& world) override {
    poll_ = Net::attach(world);
    return true;
  }
  void stop() override {
    poll_.reset();
    Net::shutdown();
  }

private:
  Connection<> poll_;
};

}  // namespace

GLZ_REGISTER_BACKEND(NetBackend);

}  // namespace glz
