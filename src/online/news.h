#pragma once
// The news banner on the news page: picture, version and link come from the
// news service at every start ("<base>/picture", "/version.txt",
// "/link.txt", each with "?dummy=<seconds>" against caches; a second set of
// test addresses when `test` is set). The downloaded picture replaces the
// default one once the picture and the link are in and the version is valid;
// a tap on it opens the link. The unread mark shows while the downloaded
// version is newer than the one the player last opened ("NewsVersion");
// opening the news page marks it read.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace glz {

class Camera;
class Texture;
class Texture2D;

class News : public Component, public Manager<News> {
  GLZ_COMPONENT(News)
public:
  static constexpr const char* kVersionKey = "NewsVersion";

  std::shared_ptr<Texture> defaultTextureFull;  // shown until the news arrive
  bool test = false;
  Camera* camera = nullptr;                      // taps are tested through it
  GameObject* ExclamationSign = nullptr;         // the unread mark

  std::shared_ptr<Texture2D> texture;
  int version = 0;
  std::string linkAddress;
  bool hasLink = false;
  std::string PicAdress, VerAdress, LnkAdress;

  // Addresses: the news service's base ("news.base_url") or, for a test
  // banner, "news.test_base_url".
  static std::string address(bool test, const char* resource);

  void newsRed();
  void _newsRed();
  void SetExclamation(bool aEnabled);
  void EvBtnBannerPressed(std::string m_strURL);
  // Downloads done so far (0..3).
  int finished() const { return finished_; }
  bool showingNews() const { return shown_; }

  void awake() override;
  void start() override;
  void update() override;

private:
  Routine Begin();
  Routine DownloadPicture();
  Routine DownloadVersion();
  Routine DownloadLink();
  void Refresh();
  void setBanner(std::shared_ptr<Texture> t);
  int stored_ = 0;
  int finished_ = 0;
  bool shown_ = false;
};

}  // namespace glz
