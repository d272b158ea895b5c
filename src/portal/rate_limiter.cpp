/*
 * Keeps one token bucket per address under a single mutex, refilling it from the time passed
 * whenever the address asks again.
 */
#include "portal/rate_limiter.h"

#include <algorithm>

namespace glz::portal {

bool RateLimiter::allow(const std::string& address, std::chrono::steady_clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  const double perSecond = perMinute_ / 60.0;
  // Full buckets carry no information; dropping them keeps the table small.
  if (now - lastSweep_ > std::chrono::minutes(5)) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      const double age = std::chrono::duration<double>(now - it->second.last).count();
      // At 30 a minute a bucket gains 0.5 tokens a second, so an empty one is full after 60
      // seconds. Erasing it changes nothing, since a new address also starts full.
      if (it->second.tokens + age * perSecond >= perMinute_) it = buckets_.erase(it);
      else ++it;
    }
    lastSweep_ = now;
  }
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{perMinute_, now});
  Bucket& b = it->second;
  if (!fresh) {
    const double age = std::chrono::duration<double>(now - b.last).count();
    b.tokens = std::min(perMinute_, b.tokens + age * perSecond);
    b.last = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

}  // namespace glz::portal
