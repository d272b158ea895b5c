#pragma once
// The store for several portal processes: one PostgreSQL database holds the
// rows and the bytes (pictures, records, models as bytea), the rate limits
// and the quest choices, so that no process keeps anything of its own and
// any process answers what another took in. Times come from the database's
// clock, the one clock all processes share.
//
// The schema is versioned (schema_migrations); missing migrations are applied
// at start under an advisory lock, so that processes starting together apply
// each one once.
#include <atomic>
#include <string>

#include "portal/portal_store.h"
#include "portal/postgres_db.h"

namespace glz::portal {

class PostgresStore final : public PortalStore {
public:
  // Connects, and brings the schema up to date. Throws StoreError.
  explicit PostgresStore(std::string address);

  static int latestSchemaVersion();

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
  std::string describe() const override;

private:
  void migrate();

  std::string address_;
  PgPool pool_;
  std::atomic<std::int64_t> lastLimitSweep_{0};
};

}  // namespace glz::portal
