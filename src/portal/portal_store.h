#pragma once
// Everything the portal keeps: an SQLite database (WAL) for the rows and a
// files folder for the pictures and records. File names are made from the
// integer ids the database assigns, never from request text.
//
//   <data>/portal.sqlite              users, pots, counters, quests, news, designs, orders
//   <data>/files/pots/<user>/<pot>.png           the uploaded photo
//   <data>/files/pots/<user>/<pot>.xml           the uploaded pot record
//   <data>/files/pots/<user>/<user>-<pot>-256.jpg  the gallery picture
//   <data>/files/news/picture                    the news banner picture
//   <data>/files/designs/<id>/design.{obj,mtl,jpg} and design_logo.jpg
//   <data>/files/staging/          uploads on their way in (emptied at start)
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "portal/obj_check.h"
#include "portal/sqlite_db.h"

namespace glz::portal {

struct PublishedPot {
  std::int64_t user = 0;
  std::int64_t pot = 0;
  std::string name;       // the maker's name as sent with this pot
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

class PortalStore {
public:
  // Creates the folder, the database and its tables when missing.
  explicit PortalStore(const std::filesystem::path& dataDir);

  // Stores the pot under a new pot id (and a new user id for a new maker);
  // the files are on disk before the row is committed.
  PublishedPot addPot(const PotUpload& upload);
  std::optional<PublishedPot> findPot(std::int64_t user, std::int64_t pot);
  std::vector<PublishedPot> newestPots(std::int64_t offset, std::int64_t limit);
  std::int64_t potCount();

  enum class PotFile { Photo, Record, Thumbnail };
  std::filesystem::path potFile(std::int64_t user, std::int64_t pot, PotFile kind) const;

  std::int64_t raiseCounter(std::int64_t id);
  std::int64_t counter(std::int64_t id);
  std::int64_t raiseQuestCounter(const std::string& name);
  std::int64_t questCounter(const std::string& name);

  // The quest of `day`: the operator's choice, else the choice made the first
  // time the day was asked for, else a new choice among the pots published
  // before `cutoff` (Unix seconds), kept from then on. Nothing when there is
  // no such pot.
  std::optional<QuestPot> questForDay(std::int64_t day, std::int64_t cutoff);
  // False when the pot does not exist.
  bool setQuest(std::int64_t day, std::int64_t user, std::int64_t pot);
  void clearQuest(std::int64_t day);

  NewsState news();
  // Each is changed only when given.
  void setNews(const std::optional<std::int64_t>& version, const std::optional<std::string>& link,
               const std::optional<std::string>& picture);
  std::filesystem::path newsPicture() const;

  Design addDesign(const DesignUpload& upload);
  std::optional<Design> findDesign(const std::string& uuid);
  std::filesystem::path designFile(std::int64_t id, const char* name) const;
  std::int64_t addOrder(std::int64_t designId, double scale, double price, const std::string& currency,
                        const std::string& affiliate, const std::string& click);
  std::int64_t orderCount(std::int64_t designId);

  // Removes what a killed portal left in the staging folder; only for a
  // portal starting to serve (the sub-commands run beside a serving one).
  void sweepStaging();
  // Folds the write-ahead log into the database (at a clean shutdown).
  void checkpoint();

  const std::filesystem::path& dataDir() const { return dataDir_; }

private:
  std::filesystem::path dataDir_;
  std::filesystem::path files_;
  std::filesystem::path staging_;  // files of uploads not yet committed
  SqlitePool pool_;
};

std::int64_t nowSeconds();

}  // namespace glz::portal
