#pragma once
// The default store: an SQLite database (WAL) for the rows and a files
// folder for the pictures and records. File names are made from the integer
// ids the database assigns, never from request text.
//
//   <data>/portal.sqlite              users, pots, counters, quests, news, designs, orders
//   <data>/files/pots/<user>/<pot>.png           the uploaded photo
//   <data>/files/pots/<user>/<pot>.xml           the uploaded pot record
//   <data>/files/pots/<user>/<user>-<pot>-256.jpg  the gallery picture
//   <data>/files/news/picture                    the news banner picture
//   <data>/files/designs/<id>/design.{obj,mtl,jpg} and design_logo.jpg
//   <data>/files/staging/          uploads on their way in (emptied at start)
//
// Rate limits are kept in the process: one serving portal per data folder.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "portal/portal_store.h"
#include "portal/rate_limiter.h"
#include "portal/sqlite_db.h"

namespace glz::portal {

class SqliteStore final : public PortalStore {
public:
  // Creates the folder, the database and its tables when missing.
  explicit SqliteStore(const std::filesystem::path& dataDir);
  ~SqliteStore() override;

  PublishedPot addPot(const PotUpload& upload) override;
  std::optional<PublishedPot> findPot(std::int64_t user, std::int64_t pot) override;
  std::vector<PublishedPot> newestPots(std::int64_t offset, std::int64_t limit) override;
  std::int64_t potCount() override;
  std::optional<std::string> potBytes(std::int64_t user, std::int64_t pot, PotFile kind) override;

  std::int64_t raiseCounter(std::int64_t id) override;
  std::int64_t counter(std::int64_t id) override;
  std::int64_t raiseQuestCounter(const std::string& name) override;
  std::int64_t questCounter(const std::string& name) override;

  std::optional<QuestPot> questForDay(std::int64_t day, std::int64_t cutoff) override;
  bool setQuest(std::int64_t day, std::int64_t user, std::int64_t pot) override;
  void clearQuest(std::int64_t day) override;

  NewsState news() override;
  void setNews(const std::optional<std::int64_t>& version, const std::optional<std::string>& link,
               const std::optional<std::string>& picture) override;
  std::optional<std::string> newsPicture() override;

  Design addDesign(const DesignUpload& upload) override;
  std::optional<Design> findDesign(const std::string& uuid) override;
  std::optional<std::string> designPicture(const Design& design) override;
  std::int64_t addOrder(std::int64_t designId, double scale, double price, const std::string& currency,
                        const std::string& affiliate, const std::string& click) override;
  std::int64_t orderCount(std::int64_t designId) override;

  bool allowRequest(const char* kind, const std::string& address, double perMinute) override;

  // Empties the staging folder of what a killed portal left, unless another
  // portal serves from this folder now (it holds the staging lock).
  void startServing() override;
  // Folds the write-ahead log into the database (at a clean shutdown).
  void stopServing() override;
  std::string describe() const override;

  std::filesystem::path potFile(std::int64_t user, std::int64_t pot, PotFile kind) const;

private:
  std::filesystem::path designFile(std::int64_t id, const char* name) const;
  std::filesystem::path newsPictureFile() const;

  std::filesystem::path dataDir_;
  std::filesystem::path files_;
  std::filesystem::path staging_;  // files of uploads not yet committed
  SqlitePool pool_;
  std::mutex limitsMutex_;
  std::map<std::string, std::unique_ptr<RateLimiter>, std::less<>> limits_;
  int stagingLock_ = -1;  // held (shared) while serving
};

}  // namespace glz::portal
