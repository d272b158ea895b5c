#pragma once
// The portal's HTTP server: the community upload, published pots and their
// pages, counters, the quests service, the news resources, the print relay
// and the stand-in print desk (under kPrintDeskBase).
#include <httplib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "portal/portal_store.h"

namespace glz::portal {

struct PortalConfig {
  std::string uploadSalt, uploadSecondSalt, counterKey;
  int threads = 8;
  int galleryPageSize = 24;
  std::string printForwardUrl;  // empty: the portal's own print desk
  double uploadsPerMinute = 20, counterRaisesPerMinute = 120, ordersPerMinute = 30;
  bool trustProxy = false;  // take the client's address from X-Forwarded-For of a loopback peer
  std::string corsOrigin = "*";
  std::string webDir;  // the web build's site folder; empty: /play/ and /viewer/ are not served
};

// Request size limits.
struct PortalLimits {
  static constexpr std::size_t kUploadRequest = 12u << 20;
  static constexpr std::size_t kUploadPhoto = 8u << 20;
  static constexpr std::size_t kUploadRecord = 1u << 20;
  static constexpr std::size_t kTextField = 256;
  static constexpr std::size_t kFacebookId = 64;
  static constexpr std::size_t kDesignRequest = 48u << 20;
  static constexpr std::size_t kDesignObj = 32u << 20;
  static constexpr std::size_t kDesignMtl = 256u << 10;
  static constexpr std::size_t kDesignPicture = 8u << 20;
  static constexpr std::size_t kSmallRequest = 64u << 10;
};

inline constexpr const char* kPrintDeskBase = "/print";
// Quest days count from 1 August 2013 (00:00 UTC).
inline constexpr std::int64_t kFirstQuestDayUnix = 1375315200;
std::int64_t questDayOf(std::int64_t unixSeconds);

class PortalServer {
public:
  PortalServer(PortalStore& store, PortalConfig config);
  ~PortalServer();

  // The port bound (a free one for port 0), or -1.
  int bind(const std::string& host, int port);
  void setSecrets(std::string uploadSalt, std::string uploadSecondSalt, std::string counterKey) {
    config_.uploadSalt = std::move(uploadSalt);
    config_.uploadSecondSalt = std::move(uploadSecondSalt);
    config_.counterKey = std::move(counterKey);
  }
  // Serves until stop(); returns false when serving failed.
  bool run();
  void stop();

private:
  void routes();
  void webBuildRoutes();  // web_build_routes.cpp
  std::string clientAddress(const httplib::Request& req) const;

  void addPot(const httplib::Request& req, httplib::Response& res);
  void potRecord(const httplib::Request& req, httplib::Response& res);
  void potPicture(const httplib::Request& req, httplib::Response& res, PortalStore::PotFile kind);
  void gallery(const httplib::Request& req, httplib::Response& res);
  void potPage(const httplib::Request& req, httplib::Response& res);
  void raiseCounter(const httplib::Request& req, httplib::Response& res);
  void readCounter(const httplib::Request& req, httplib::Response& res);
  void getQuest(const httplib::Request& req, httplib::Response& res);
  void getQuestCounter(const httplib::Request& req, httplib::Response& res);
  void raiseQuestCounter(const httplib::Request& req, httplib::Response& res);
  void newsPicture(const httplib::Request& req, httplib::Response& res);
  void newsText(const httplib::Request& req, httplib::Response& res, bool version);
  void printHelp(const httplib::Request& req, httplib::Response& res);
  void relayDesign(const httplib::Request& req, httplib::Response& res);
  void deskUpload(const httplib::Request& req, httplib::Response& res);
  void deskPrice(const httplib::Request& req, httplib::Response& res);
  void deskDesignPage(const httplib::Request& req, httplib::Response& res);
  void deskDesignPicture(const httplib::Request& req, httplib::Response& res);
  void deskCart(const httplib::Request& req, httplib::Response& res);
  // Checks and stores a design form; an answer with the new uuid, or an error.
  void acceptDesign(const httplib::Request& req, httplib::Response& res);

  PortalStore& store_;
  PortalConfig config_;
  httplib::Server http_;
};

}  // namespace glz::portal
