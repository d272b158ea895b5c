#pragma once
// A per-address allowance: each address may make `perMinute` requests of one
// kind a minute, with bursts of up to that many (a token bucket). 0 turns
// the limit off.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace glz::portal {

class RateLimiter {
public:
  explicit RateLimiter(double perMinute) : perMinute_(perMinute) {}

  // Takes one request's allowance; false when the address has none left.
  bool allow(const std::string& address) { return allow(address, std::chrono::steady_clock::now()); }
  bool allow(const std::string& address, std::chrono::steady_clock::time_point now);

private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  double perMinute_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
  std::chrono::steady_clock::time_point lastSweep_{};
};

}  // namespace glz::portal
