/*
 * Fetches a picture, a version number and a link in three separate downloads and puts the picture
 * on the banner once they are all usable. Waking builds the addresses; starting shows the default
 * picture and launches a routine that waits for the service's first check. The downloads may end
 * in any order, because each stores its result, counts itself finished and has the banner and the
 * unread mark worked out again. The version last marked read is kept in Prefs, and a tap on the
 * collider opens the link.
 */
#include "online/news.h"

#include "online/online_answers.h"
#include "online/online_services.h"
#include "platform/desktop/desktop.h"
#include "platform/input/input.h"
#include "platform/net/www.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"

namespace glz {

GLZ_REGISTER(News, Component) {
  t.field("defaultTextureFull", &News::defaultTextureFull);
  t.field("test", &News::test);
  t.field("camera", &News::camera);
  t.field("ExclamationSign", &News::ExclamationSign);
  t.method("newsRed", &News::newsRed);
  t.method("_newsRed", &News::_newsRed);
  t.method("SetExclamation", &News::SetExclamation);
  t.method("EvBtnBannerPressed", &News::EvBtnBannerPressed);
}

namespace {

// The App Store's web addresses and its own scheme.
bool isAppStoreLink(const std::string& url) {
  return url.find("apps.apple.com") != std::string::npos || url.find("itunes.apple.com") != std::string::npos ||
         url.find("itms:") != std::string::npos;
}

std::string dummyQuery() { return "?dummy=" + std::to_string(int(Time::realtimeSinceStartup())); }

}  // namespace

// Empty when the base is no web address, which Begin takes as nothing to download. Trailing
// slashes are cut before one is added, so a base ending in "news//" gives "news/picture".
std::string News::address(bool test, const char* resource) {
  std::string base = test ? Settings::get("news.test_base_url") : online::baseUrl(OnlineService::News);
  if (!Desktop::isWebAddress(base)) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + resource;
}

void News::awake() {
  stored_ = Prefs::GetInt(kVersionKey, 0);
  // Starting from the stored number means that marking the news read before the download begins
  // writes back the same value.
  version = stored_;
  PicAdress = address(test, "picture");
  VerAdress = address(test, "version.txt");
  LnkAdress = address(test, "link.txt");
  if (ExclamationSign)
    if (Renderer* r = ExclamationSign->getComponent<Renderer>()) r->setEnabled(false);
}

void News::start() {
  // Without a camera of its own the banner is tapped through the camera
  // that draws its layer.
  if (!camera)
    for (Camera* c : Camera::allCameras())
      if (c->orthographic && (c->cullingMask & (1 << gameObject().layer()))) camera = c;
  setBanner(defaultTextureFull);
  startRoutine("NewsStart", Begin());
}

Routine News::Begin() {
  // Only a service that answered its check is asked (the check is a moment
  // away at start); the banner keeps its default picture otherwise.
  if (!test) co_await waitUntil([] { return online::checked(OnlineService::News); });
  // A test banner has no background check to rely on, so having an address is enough for it.
  const bool reachable = test ? !PicAdress.empty() : online::reachable(OnlineService::News);
  if (!reachable || PicAdress.empty()) {
    texture.reset();
    // Nothing will be downloaded on this path, so all three count as done and finished() still
    // reaches 3.
    finished_ = 3;
    co_return;
  }
  startRoutine("NewsPicture", DownloadPicture());
  startRoutine("NewsVersion", DownloadVersion());
  startRoutine("NewsLink", DownloadLink());
}

Routine News::DownloadPicture() {
  auto www = WWW::get(PicAdress + dummyQuery(), online::pictureRequest());
  co_await *www;
  texture = www->succeeded() ? www->texture() : nullptr;
  if (!www->succeeded()) online::logFailure(*www);
  else if (!texture) online::logFailure(www->url(), "the news picture is no picture");
  ++finished_;
  Refresh();
}

Routine News::DownloadVersion() {
  // A negative version keeps Refresh from putting up the picture until this answer is in, and it
  // stays at -1 if the request fails.
  version = -1;
  auto www = WWW::get(VerAdress + dummyQuery(), online::smallRequest());
  co_await *www;
  if (!www->succeeded()) online::logFailure(*www);
  else version = readNewsVersion(www->text());
  ++finished_;
  Refresh();
}

Routine News::DownloadLink() {
  auto www = WWW::get(LnkAdress + dummyQuery(), online::smallRequest());
  co_await *www;
  hasLink = false;
  linkAddress.clear();
  if (!www->succeeded()) {
    online::logFailure(*www);
  } else {
    // A line break at the end of the file would otherwise become part of the address that is
    // opened.
    std::string link = www->text();
    while (!link.empty() && (link.back() == '\n' || link.back() == '\r' || link.back() == ' ')) link.pop_back();
    // A banner opens web pages only.
    if (Desktop::isWebAddress(link) || isAppStoreLink(link)) {
      linkAddress = link;
      hasLink = true;
    } else {
      online::logFailure(www->url(), "the news link is no web address");
    }
  }
  ++finished_;
  Refresh();
}

// A null texture leaves the banner as it is.
void News::setBanner(std::shared_ptr<Texture> t) {
  if (!t) return;
  if (Renderer* r = getComponent<Renderer>())
    if (auto m = r->sharedMaterial()) m->setTexture("_MainTex", std::move(t));
}

// The picture is swapped in once, on the first call that finds picture, link and a version of 0 or
// more. With 4 stored, a downloaded 5 shows the mark and a downloaded 4 hides it.
void News::Refresh() {
  if (texture && hasLink && version >= 0 && !shown_) {
    setBanner(texture);
    shown_ = true;
  }
  // Unread: the news on the banner are newer than the ones last opened.
  const bool unread = shown_ && version > Prefs::GetInt(kVersionKey, 0);
  if (ExclamationSign)
    if (Renderer* r = ExclamationSign->getComponent<Renderer>()) r->setEnabled(unread);
}

// Switching the mark off also stores the current version as read; switching it on stores nothing.
void News::SetExclamation(bool aEnabled) {
  if (ExclamationSign)
    if (Renderer* r = ExclamationSign->getComponent<Renderer>()) r->setEnabled(aEnabled);
  if (!aEnabled) Prefs::SetInt(kVersionKey, version);
}

void News::newsRed() { invoke("_newsRed", 0.5f); }

void News::_newsRed() {
  // While the version is still -1, saving it would overwrite the number last read, and news
  // already seen would count as unread again.
  if (version != -1) SetExclamation(false);
}

void News::EvBtnBannerPressed(std::string url) {
  if (isAppStoreLink(url)) {
    const size_t s = url.rfind("/id");
    // A store link without "/id" after its first character is dropped and the tap does nothing;
    // other addresses go straight to openUrl.
    if (s == std::string::npos || s < 1) return;
  }
  Desktop::openUrl(url);
}

void News::update() {
  if (!camera || !Input::getMouseButtonDown(0)) return;
  Collider* collider = getComponent<Collider>();
  if (!collider) return;
  RaycastHit hit;
  // The ray ends after 100 units, so a banner farther from the camera does not react.
  if (!collider->Raycast(camera->screenPointToRay(Input::mousePosition()), hit, 100.0f)) return;
  if (texture && hasLink) EvBtnBannerPressed(linkAddress);
}

}  // namespace glz
