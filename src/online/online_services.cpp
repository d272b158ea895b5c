#include "online/online_services.h"

#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "services/achievements.h"

namespace glz {

GLZ_REGISTER(OnlineStatus, Component) {
  t.field("CheckSeconds", &OnlineStatus::CheckSeconds);
  t.method("CheckNow", &OnlineStatus::CheckNow);
}

namespace online {

namespace {
constexpr const char* kKeys[] = {"portal.base_url", "quests.base_url", "news.base_url"};
}

std::string baseUrl(OnlineService service) {
  std::string url = Settings::get(kKeys[size_t(service)]);
  if (!Desktop::isWebAddress(url)) return {};
  if (service == OnlineService::Quests) {
    if (url.back() != '/') url += '/';
  } else {
    while (!url.empty() && url.back() == '/') url.pop_back();
  }
  return url;
}

bool configured(OnlineService service) { return !baseUrl(service).empty(); }

bool reachable(OnlineService service) {
  // The checks know (and only configured services are ever checked), which
  // keeps the menus' frequent asking free of settings look-ups.
  if (OnlineStatus* status = OnlineStatus::instance) return status->isReachable(service);
  return configured(service);
}

bool checked(OnlineService service) {
  OnlineStatus* status = OnlineStatus::instance;
  return !configured(service) || !status || status->hasChecked(service);
}

WWW::Options smallRequest() { return {15.0f, size_t(64) << 10}; }
WWW::Options pictureRequest() { return {30.0f, size_t(8) << 20}; }
WWW::Options uploadRequest() { return {120.0f, size_t(64) << 10}; }

void logFailure(std::string_view url, std::string_view reason) {
  Log::warning("www.error = " + std::string(reason) + " (" + std::string(url) + ")");
}

void logFailure(const WWW& www) { logFailure(www.url(), www.error().empty() ? "unreadable answer" : www.error()); }

}  // namespace online

std::string OnlineStatus::probeUrl(OnlineService service) {
  const std::string base = online::baseUrl(service);
  if (base.empty()) return {};
  switch (service) {
    case OnlineService::Portal: return base + "/health";
    case OnlineService::Quests: return base + "getcounter/online";
    case OnlineService::News: return base + "/version.txt";
    default: return {};
  }
}

void OnlineStatus::start() {
  // Until the portal has answered, its controls stay away.
  if (online::configured(OnlineService::Portal))
    if (GameCenterObject* gc = GameCenterObject::instance) gc->internetReachability = false;
  CheckNow();
}

void OnlineStatus::CheckNow() {
  next_ = Time::realtimeSinceStartup() + CheckSeconds;
  for (size_t i = 0; i < size_t(OnlineService::Count); ++i) {
    if (probes_[i]) continue;  // the last check is still under way
    const std::string url = probeUrl(OnlineService(i));
    if (url.empty()) {
      reachable_[i] = false;
      checked_[i] = true;
      continue;
    }
    probes_[i] = WWW::get(url, {5.0f, size_t(4) << 10});
  }
}

void OnlineStatus::finish(size_t i) {
  const bool ok = probes_[i]->succeeded();
  // A change is worth one line; a service that stays down is not logged again.
  if (!ok && !logged_[i]) online::logFailure(*probes_[i]);
  if (ok && logged_[i]) Log::info("Online: " + probes_[i]->url() + " answers again");
  logged_[i] = !ok;
  reachable_[i] = ok;
  checked_[i] = true;
  probes_[i].reset();
  // The main menu shows its portal and news buttons by the facade's flag.
  if (i == size_t(OnlineService::Portal))
    if (GameCenterObject* gc = GameCenterObject::instance) gc->internetReachability = ok;
}

void OnlineStatus::update() {
  for (size_t i = 0; i < size_t(OnlineService::Count); ++i)
    if (probes_[i] && probes_[i]->isDone()) finish(i);
  if (Time::realtimeSinceStartup() >= next_) CheckNow();
}

void OnlineStatus::onDestroy() {
  for (auto& p : probes_) p.reset();
}

}  // namespace glz
