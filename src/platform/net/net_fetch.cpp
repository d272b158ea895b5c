// The browser's side of the HTTP facility: requests are the page's fetch()
// calls (www_fetch.cpp); this keeps the list of those in flight.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/net/net.h"
#include "platform/net/www.h"

namespace glz {
namespace {

struct NetState {
  std::vector<WWW*> active;
  float timeout = Net::kDefaultTimeoutSeconds;
  size_t maxBytes = Net::kDefaultMaxResponseBytes;
  std::optional<NetworkReachability> reachability;
};

NetState& state() {
  static NetState s;
  return s;
}

}  // namespace

void* Net::multi() { return nullptr; }

void Net::add(WWW* request) { state().active.push_back(request); }

void Net::remove(WWW* request) {
  auto& a = state().active;
  auto it = std::find(a.begin(), a.end(), request);
  if (it == a.end()) return;
  *it = a.back();
  a.pop_back();
}

// Answers come in between frames; nothing to drive.
void Net::poll() {}

Connection<> Net::attach(World& world) { return Connection<>(world.onFrameBegin, [] { Net::poll(); }); }

void Net::shutdown() {
  NetState& s = state();
  while (!s.active.empty()) s.active.back()->abort();
}

size_t Net::activeRequests() { return state().active.size(); }

float Net::defaultTimeout() { return state().timeout; }
void Net::setDefaultTimeout(float seconds) { state().timeout = seconds > 0 ? seconds : kDefaultTimeoutSeconds; }
size_t Net::defaultMaxResponseBytes() { return state().maxBytes; }
void Net::setDefaultMaxResponseBytes(size_t bytes) { state().maxBytes = bytes > 0 ? bytes : kDefaultMaxResponseBytes; }

void Net::setReachabilityOverride(std::optional<NetworkReachability> value) { state().reachability = value; }

// The browser's own view of the network.
NetworkReachability Net::internetReachability() {
  if (state().reachability) return *state().reachability;
  int online = EM_ASM_INT({ return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0; });
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace glz
