/*
 * Runs libcurl transfers from one multi handle and a list of requests that it points to but does
 * not own. A request joins through add(), moves forward in poll() and gets its result in
 * finishTransfer(), which comes back through release() into remove(). The handle, the list, the
 * defaults and the reachability override share one state object without a lock, so calls must stay
 * on one thread.
 */
#include "platform/net/net.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/net/www.h"

namespace glz {
namespace {

struct NetState {
  CURLM* multi = nullptr;
  std::vector<WWW*> active;
  float timeout = Net::kDefaultTimeoutSeconds;
  size_t maxBytes = Net::kDefaultMaxResponseBytes;
  std::optional<NetworkReachability> reachability;
};

NetState& state() {
  static NetState s;
  return s;
}

// The static initialiser runs once per process, so a multi handle made again after shutdown() does
// not initialise libcurl a second time.
void globalInit() {
  static const bool done = [] {
    CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) Log::error(std::string("HTTP: client start failed: ") + curl_easy_strerror(rc));
    return true;
  }();
  (void)done;
}

}  // namespace

void* Net::multi() {
  NetState& s = state();
  if (!s.multi) {
    globalInit();
    s.multi = curl_multi_init();
    s.active.reserve(16);
  }
  return s.multi;
}

void Net::add(WWW* request) {
  NetState& s = state();
  CURLM* m = static_cast<CURLM*>(multi());
  // A null multi handle becomes CURLM_BAD_HANDLE, so both failures take the same path: the request
  // ends at once with an error and never enters the list.
  CURLMcode rc = m ? curl_multi_add_handle(m, static_cast<CURL*>(request->easy_)) : CURLM_BAD_HANDLE;
  if (rc != CURLM_OK) {
    request->fail(std::string("Could not start the request: ") + curl_multi_strerror(rc));
    return;
  }
  s.active.push_back(request);
}

void Net::remove(WWW* request) {
  NetState& s = state();
  auto it = std::find(s.active.begin(), s.active.end(), request);
  // release() also calls this for a request that add() turned down; it was never listed, so there
  // is nothing to detach.
  if (it == s.active.end()) return;
  curl_multi_remove_handle(s.multi, static_cast<CURL*>(request->easy_));
  *it = s.active.back();
  s.active.pop_back();
}

void Net::poll() {
  NetState& s = state();
  if (s.active.empty()) return;
  int running = 0;
  CURLMcode rc = curl_multi_perform(s.multi, &running);
  if (rc != CURLM_OK) Log::error(std::string("HTTP: ") + curl_multi_strerror(rc));
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    // Copied before finishTransfer(), which detaches and frees the easy handle; msg must not be
    // read after that.
    CURLcode result = msg->data.result;
    if (priv) reinterpret_cast<WWW*>(priv)->finishTransfer(int(result));
  }
}

Connection<> Net::attach(World& world) { return Connection<>(world.onFrameBegin, [] { Net::poll(); }); }

// Each abort() takes its request off the list, which is what ends the loop. A later request makes
// a new multi handle.
void Net::shutdown() {
  NetState& s = state();
  while (!s.active.empty()) s.active.back()->abort();
  if (s.multi) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
}

size_t Net::activeRequests() { return state().active.size(); }

float Net::defaultTimeout() { return state().timeout; }
void Net::setDefaultTimeout(float seconds) { state().timeout = seconds > 0 ? seconds : kDefaultTimeoutSeconds; }
size_t Net::defaultMaxResponseBytes() { return state().maxBytes; }
void Net::setDefaultMaxResponseBytes(size_t bytes) { state().maxBytes = bytes > 0 ? bytes : kDefaultMaxResponseBytes; }

void Net::setReachabilityOverride(std::optional<NetworkReachability> value) { state().reachability = value; }

NetworkReachability Net::internetReachability() {
  if (state().reachability) return *state().reachability;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace glz
