#pragma once
// The host's advert bridge, as the shell sees it. The desktop build has no
// advert network, so nothing implements it there and every request is a
// no-op; a host that shows adverts registers one.
#include <functional>
#include <string_view>

#include "platform/core/registered_port.h"

namespace glz {

class AdvertPort : public RegisteredPort<AdvertPort> {
public:
  // Shows the advert by its name ("StartAD", "MainBtnAD", "FiringAD" ...).
  virtual void ShowAD(std::string_view adName) = 0;
  // A rewarded video: `onWatched` runs only when the host reports the video
  // as watched to the end. Without an implementation nothing is rewarded.
  virtual void ShowRewardedVideo(std::string_view /*videoName*/, std::function<void()> /*onWatched*/) {}

protected:
  AdvertPort() = default;
  ~AdvertPort() override = default;
};

// Asks the bridge for an advert, when there is one.
inline void ShowAdvert(std::string_view adName) {
  if (AdvertPort* adverts = AdvertPort::current()) adverts->ShowAD(adName);
}

}  // namespace glz
