#pragma once
// The HTTP facility's engine side: all requests share one libcurl multi handle
// that is driven once per frame at the frame's start, on the main thread.
// With no request in flight a frame costs one empty check.
#include <cstddef>
#include <optional>

#include "platform/core/signal.h"

namespace glz {

class World;
class WWW;

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Net {
public:
  // Advances every request in flight and completes the finished ones.
  static void poll();
  // Polls at the start of every frame of `world` while the connection lives
  // (the program's net backend does this; tests attach their own world).
  static Connection<> attach(World& world);
  // Aborts every request in flight and releases the client.
  static void shutdown();
  static size_t activeRequests();

  // Whether the device has a way out: some network interface other than
  // loopback is up with an address. Cheap; no packet is sent. An override
  // (tests, offline runs) replaces the check.
  static NetworkReachability internetReachability();
  static bool isInternetReachable() { return internetReachability() != NetworkReachability::NotReachable; }
  static void setReachabilityOverride(std::optional<NetworkReachability> value);

  // Limits for requests that do not set their own.
  static constexpr float kConnectTimeoutSeconds = 10.0f;
  static constexpr float kDefaultTimeoutSeconds = 120.0f;
  static constexpr size_t kDefaultMaxResponseBytes = size_t(32) << 20;
  static float defaultTimeout();
  static void setDefaultTimeout(float seconds);
  static size_t defaultMaxResponseBytes();
  static void setDefaultMaxResponseBytes(size_t bytes);

private:
  friend class WWW;
  static void* multi();  // CURLM*, made on first use
  static void add(WWW* request);
  static void remove(WWW* request);
};

}  // namespace glz
