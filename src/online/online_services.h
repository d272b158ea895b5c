#pragma once
// Where the online services are and whether they answer.
//
// The addresses are settings of the build (docs/formats.md): the community
// portal, the quests service (ending in "/") and the news service. A service
// counts as reachable while it is configured and answered its last check;
// OnlineStatus re-checks every configured service in the background (one
// small GET each, never waited for in a frame), so the game offers an online
// control only while the service behind it has answered recently.
//
// Requests: every one has a connect timeout and a total timeout, an answer
// size cap and a redirect limit (platform/net); a failure is logged once,
// with its address and reason, by logFailure.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/net/www.h"

namespace glz {

enum class OnlineService { Portal, Quests, News, Count };

namespace online {

// The service's base address from the settings; empty when none is set or it
// is no web address. The portal's and the news' bases have no trailing "/",
// the quests' base always ends with one.
std::string baseUrl(OnlineService service);
bool configured(OnlineService service);
// Configured and answered its last check.
bool reachable(OnlineService service);
// Whether reachable() has an answer yet: the first check came back.
bool checked(OnlineService service);

// Request limits: small answers (JSON, counters, texts), pictures, uploads.
WWW::Options smallRequest();
WWW::Options pictureRequest();
WWW::Options uploadRequest();

// "www.error = <reason> (<address>)" once for a failed request.
void logFailure(const WWW& www);
void logFailure(std::string_view url, std::string_view reason);

}  // namespace online

// The background checks. One per scene that offers online controls; without
// one, services count as reachable when configured (tests of single pages).
class OnlineStatus : public Component, public Manager<OnlineStatus> {
  GLZ_COMPONENT(OnlineStatus)
public:
  float CheckSeconds = 30.0f;  // between two checks of a service

  bool isReachable(OnlineService service) const { return reachable_[size_t(service)]; }
  // Whether the service's first check has come back (or there is none to make).
  bool hasChecked(OnlineService service) const { return checked_[size_t(service)]; }
  // Checks every configured service now (the answers arrive in later frames).
  void CheckNow();
  // The address that is asked to see whether a service answers.
  static std::string probeUrl(OnlineService service);

  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void finish(size_t i);
  std::unique_ptr<WWW> probes_[size_t(OnlineService::Count)];
  bool reachable_[size_t(OnlineService::Count)] = {};
  bool logged_[size_t(OnlineService::Count)] = {};
  bool checked_[size_t(OnlineService::Count)] = {};
  float next_ = 0;
};

}  // namespace glz
