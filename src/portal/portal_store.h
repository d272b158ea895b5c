#pragma once
// What the portal keeps, behind one interface with two back ends:
//   SqliteStore   (default) an SQLite database in WAL mode in the data folder,
//                 with the pictures and records as files beside it; one
//                 portal process per data folder.
//   PostgresStore a PostgreSQL database that holds everything, pictures
//                 included, so that several portal processes on several
//                 machines serve one community.
// Every value from a request reaches SQL only as a bound parameter, and
// file names are made from integer ids, never from request text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "portal/obj_check.h"

namespace glz::portal {

struct PublishedPot {
  std::int64_t user = 0;
  std::int64_t pot = 0;
  std::string name;          // the maker's name as sent with this pot
  std::int64_t created = 0;  // Unix seconds
};

struct PotUpload {
  std::string facebookId;
  std::string name;
  std::string photoPng;
  std::string recordXml;
  std::string thumbnailJpeg;
};

struct QuestPot {
  std::int64_t user = 0;
  std::int64_t pot = 0;
  bool byOperator = false;
};

struct DesignUpload {
  std::string hostName, unit, materials;
  std::string obj, mtl, texture, logo;  // logo may be empty
  ObjReport report;
  double unitToCm = 1.0;
};

struct Design {
  std::int64_t id = 0;
  std::string uuid;
  std::int64_t created = 0;
  std::string hostName, unit, materials;
  std::size_t vertices = 0, triangles = 0;
  bool closed = false, oriented = false;
  double sizeXcm = 0, sizeYcm = 0, sizeZcm = 0, volumeCm3 = 0;
  bool hasTexture = false, hasLogo = false;
  bool printable() const { return closed && oriented && volumeCm3 > 0; }
};

struct NewsState {
  std::int64_t version = 0;
  std::string link;
  bool hasPicture = false;
};

// Thrown when the store cannot do what it was asked (the request gets 500).
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PortalStore {
public:
  virtual ~PortalStore() = default;

  // Stores the pot under a new pot id (and a new user id for a new maker);
  // everything of it is durable before this returns.
  virtual PublishedPot addPot(const PotUpload& upload) = 0;
  virtual std::optional<PublishedPot> findPot(std::int64_t user, std::int64_t pot) = 0;
  virtual std::vector<PublishedPot> newestPots(std::int64_t offset, std::int64_t limit) = 0;
  virtual std::int64_t potCount() = 0;

  enum class PotFile { Photo, Record, Thumbnail };
  // The bytes as uploaded (or made at upload, for the thumbnail); nothing
  // when the pot does not exist or its file is missing.
  virtual std::optional<std::string> potBytes(std::int64_t user, std::int64_t pot, PotFile kind) = 0;

  // Raises are atomic: concurrent raises from any number of processes are
  // all counted.
  virtual std::int64_t raiseCounter(std::int64_t id) = 0;
  virtual std::int64_t counter(std::int64_t id) = 0;
  virtual std::int64_t raiseQuestCounter(const std::string& name) = 0;
  virtual std::int64_t questCounter(const std::string& name) = 0;

  // The quest of `day`: the operator's choice, else the choice made the first
  // time the day was asked for, else a new choice among the pots published
  // before `cutoff` (Unix seconds), kept from then on. Nothing when there is
  // no such pot.
  virtual std::optional<QuestPot> questForDay(std::int64_t day, std::int64_t cutoff) = 0;
  // False when the pot does not exist.
  virtual bool setQuest(std::int64_t day, std::int64_t user, std::int64_t pot) = 0;
  virtual void clearQuest(std::int64_t day) = 0;

  virtual NewsState news() = 0;
  // Each is changed only when given.
  virtual void setNews(const std::optional<std::int64_t>& version, const std::optional<std::string>& link,
                       const std::optional<std::string>& picture) = 0;
  virtual std::optional<std::string> newsPicture() = 0;

  virtual Design addDesign(const DesignUpload& upload) = 0;
  virtual std::optional<Design> findDesign(const std::string& uuid) = 0;
  // The design's colour picture (design.jpg); nothing when it has none.
  virtual std::optional<std::string> designPicture(const Design& design) = 0;
  virtual std::int64_t addOrder(std::int64_t designId, double scale, double price, const std::string& currency,
                                const std::string& affiliate, const std::string& click) = 0;
  virtual std::int64_t orderCount(std::int64_t designId) = 0;

  // Takes one request of `kind` from `address`'s allowance of `perMinute` a
  // minute (bursts of up to that many); false when none is left. 0 turns the
  // limit off.
  virtual bool allowRequest(const char* kind, const std::string& address, double perMinute) = 0;

  // Called once by a portal that starts to serve, and when it stopped.
  virtual void startServing() {}
  virtual void stopServing() {}

  // Where the data is, for the log (never with a password).
  virtual std::string describe() const = 0;
};

// `db` empty or "sqlite": SQLite in `dataDir`; "postgresql://…" or
// "postgres://…": that PostgreSQL database (the data folder is not used).
// Throws StoreError when the database cannot be opened or is of a newer
// schema than this portal.
std::unique_ptr<PortalStore> openPortalStore(const std::string& db, const std::filesystem::path& dataDir);
bool isPostgresAddress(const std::string& db);
// The address without its password, to show.
std::string redactDbAddress(const std::string& db);

std::int64_t nowSeconds();
std::string newDesignUuid();
// A fixed mix of the day number: the same day always picks the same index.
std::uint64_t mixQuestDay(std::uint64_t day);

}  // namespace glz::portal
