/*
 * Keeps the portal's rows in SQLite and its pictures and records as files, writing the files of a
 * pot or design before the row that names them is committed. A method leases a connection from
 * pool_ for its own use; where several steps must hold together it opens a SqliteTransaction after
 * the lease, so a throw rolls back before the connection returns to the pool. Pot files are looked
 * up through their row first. startServing takes a lock on the staging folder that the destructor
 * lets go, and request limits live only in memory.
 */
#include "portal/sqlite_store.h"

#include <fcntl.h>
#include <sys/file.h>

#include <fmt/format.h>
#include <openssl/rand.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <system_error>

#include "portal/durable_file.h"
#include "portal/portal_log.h"

namespace glz::portal {
namespace {

// The constructor refuses a database that records a higher number, and stamps one with a lower or
// missing number with this one.
constexpr int kSchemaVersion = 1;

// IF NOT EXISTS adds missing tables but never alters existing ones, so editing a column here does
// not reach databases that already have the table.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY,
  facebook_id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pots(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  name TEXT NOT NULL,
  created INTEGER NOT NULL,
  photo_bytes INTEGER NOT NULL,
  record_bytes INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS pots_newest ON pots(created DESC, id DESC);
CREATE TABLE IF NOT EXISTS counters(id INTEGER PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS quest_counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS quest_days(
  day INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL,
  pot_id INTEGER NOT NULL,
  by_operator INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS news(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS designs(
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  created INTEGER NOT NULL,
  host_name TEXT NOT NULL, unit TEXT NOT NULL, materials TEXT NOT NULL,
  vertices INTEGER NOT NULL, triangles INTEGER NOT NULL,
  closed INTEGER NOT NULL, oriented INTEGER NOT NULL,
  size_x REAL NOT NULL, size_y REAL NOT NULL, size_z REAL NOT NULL, volume REAL NOT NULL,
  has_texture INTEGER NOT NULL, has_logo INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS orders(
  id INTEGER PRIMARY KEY,
  design_id INTEGER NOT NULL REFERENCES designs(id),
  scale REAL NOT NULL, price REAL NOT NULL, currency TEXT NOT NULL,
  affiliate TEXT NOT NULL, click TEXT NOT NULL,
  created INTEGER NOT NULL);
)sql";

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& dataDir)
    : dataDir_(dataDir), files_(dataDir / "files"), staging_(files_ / "staging"), pool_(dataDir / "portal.sqlite") {
  std::error_code ec;
  // Creating the staging folder also creates the data and files folders above it. This must come
  // before acquire(), as SQLite creates a database file but not its folder.
  std::filesystem::create_directories(staging_, ec);
  if (ec) throw SqliteError(fmt::format("cannot create \"{}\": {}", files_.string(), ec.message()));
  auto db = pool_.acquire();
  SqliteTransaction tx(*db);
  // The schema runs first because the SELECT below cannot be prepared without the meta table. If
  // the version is then refused, the rollback undoes the tables too.
  db->exec(kSchema);
  auto& get = db->prepare("SELECT value FROM meta WHERE key = 'schema_version'");
  int version = get.step() ? static_cast<int>(std::stoll(get.text(0))) : 0;
  get.reset();
  if (version > kSchemaVersion)
    throw SqliteError(fmt::format("the database has schema version {}, newer than this portal ({})", version,
                                  kSchemaVersion));
  db->prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('schema_version', ?)")
      .bind(1, std::to_string(kSchemaVersion))
      .run();
  tx.commit();
}

// User 7 and pot 42 give files/pots/7/42.png, 42.xml and 7-42-256.jpg.
std::filesystem::path SqliteStore::potFile(std::int64_t user, std::int64_t pot, PotFile kind) const {
  const std::filesystem::path folder = files_ / "pots" / std::to_string(user);
  switch (kind) {
    case PotFile::Photo: return folder / fmt::format("{}.png", pot);
    case PotFile::Record: return folder / fmt::format("{}.xml", pot);
    case PotFile::Thumbnail: return folder / fmt::format("{}-{}-256.jpg", user, pot);
  }
  return {};
}

PublishedPot SqliteStore::addPot(const PotUpload& upload) {
  // The files are written and synced under staging names before the write
  // lock is taken, so that uploads overlap their slow part; inside the
  // transaction they are only renamed into place.
  const std::string stage = newDesignUuid();
  // Staging lies under files_, beside the final folders, so that moving a file into place is a
  // plain rename and not a second copy.
  const std::filesystem::path staged[3] = {staging_ / (stage + ".png"), staging_ / (stage + ".xml"),
                                           staging_ / (stage + ".jpg")};
  const std::string* contents[3] = {&upload.photoPng, &upload.recordXml, &upload.thumbnailJpeg};
  // Also used when only some files exist: unlink on a missing one just fails, and the result is
  // ignored.
  auto dropStaged = [&] {
    for (const auto& f : staged) ::unlink(f.c_str());
  };
  for (int i = 0; i < 3; ++i)
    if (!writeSynced(staged[i], *contents[i])) {
      dropStaged();
      throw SqliteError("cannot write the files of a new pot");
    }

  auto db = pool_.acquire();
  // The write lock is held from before the user lookup. Otherwise two first uploads with one
  // facebook_id could both find no user, and the second INSERT would break the UNIQUE rule.
  SqliteTransaction tx(*db);
  const std::int64_t now = nowSeconds();
  auto& findUser = db->prepare("SELECT id FROM users WHERE facebook_id = ?");
  findUser.bind(1, upload.facebookId);
  std::int64_t user = 0;
  if (findUser.step()) {
    user = findUser.integer(0);
    findUser.reset();
    db->prepare("UPDATE users SET name = ? WHERE id = ?").bind(1, upload.name).bind(2, user).run();
  } else {
    findUser.reset();
    db->prepare("INSERT INTO users(facebook_id, name, created) VALUES(?, ?, ?)")
        .bind(1, upload.facebookId)
        .bind(2, upload.name)
        .bind(3, now)
        .run();
    user = db->lastInsertId();
  }
  db->prepare("INSERT INTO pots(user_id, name, created, photo_bytes, record_bytes) VALUES(?, ?, ?, ?, ?)")
      .bind(1, user)
      .bind(2, upload.name)
      .bind(3, now)
      .bind(4, static_cast<std::int64_t>(upload.photoPng.size()))
      .bind(5, static_cast<std::int64_t>(upload.recordXml.size()))
      .run();
  // Must be read before any other insert on this connection; above, the same call gave the new
  // user's id.
  const std::int64_t pot = db->lastInsertId();
  // The files go first: a row is never committed without them. Files of a
  // transaction that does not commit stay unreferenced and are overwritten
  // when their id is given out again.
  const PotFile kinds[3] = {PotFile::Photo, PotFile::Record, PotFile::Thumbnail};
  // All three kinds share one folder, so any kind gives it. An error in creating it is not checked
  // here, because the renames below then fail.
  const std::filesystem::path folder = potFile(user, pot, PotFile::Photo).parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (int i = 0; i < 3; ++i)
    if (::rename(staged[i].c_str(), potFile(user, pot, kinds[i]).c_str()) != 0) {
      dropStaged();
      throw SqliteError(fmt::format("cannot write the files of pot {}/{}", user, pot));
    }
  // The renames have to be on disk before the commit, or a power cut could leave a row whose files
  // have vanished.
  if (!syncFolder(folder)) throw SqliteError(fmt::format("cannot sync the folder of pot {}/{}", user, pot));
  tx.commit();
  return PublishedPot{user, pot, upload.name, now};
}

std::optional<PublishedPot> SqliteStore::findPot(std::int64_t user, std::int64_t pot) {
  auto db = pool_.acquire();
  // Both ids must match, so a pot asked for under another user's id counts as not found. setQuest
  // and potBytes rely on this check.
  auto& q = db->prepare("SELECT name, created FROM pots WHERE id = ? AND user_id = ?");
  q.bind(1, pot).bind(2, user);
  if (!q.step()) return std::nullopt;
  PublishedPot p{user, pot, q.text(0), q.integer(1)};
  q.reset();
  return p;
}

std::vector<PublishedPot> SqliteStore::newestPots(std::int64_t offset, std::int64_t limit) {
  auto db = pool_.acquire();
  auto& q = db->prepare(
      "SELECT user_id, id, name, created FROM pots ORDER BY created DESC, id DESC LIMIT ? OFFSET ?");
  // LIMIT comes before OFFSET in the SQL, the reverse of the parameter order. Ordering by id as
  // well keeps pots of the same second in a fixed order between pages.
  q.bind(1, limit).bind(2, offset);
  std::vector<PublishedPot> out;
  while (q.step()) out.push_back(PublishedPot{q.integer(0), q.integer(1), q.text(2), q.integer(3)});
  return out;
}

std::int64_t SqliteStore::potCount() {
  auto db = pool_.acquire();
  auto& q = db->prepare("SELECT COUNT(*) FROM pots");
  // COUNT(*) without GROUP BY gives exactly one row, even for an empty table, so the result of
  // step() needs no check.
  q.step();
  const std::int64_t n = q.integer(0);
  q.reset();
  return n;
}

std::int64_t SqliteStore::raiseCounter(std::int64_t id) {
  auto db = pool_.acquire();
  auto& q = db->prepare(
      "INSERT INTO counters(id, value) VALUES(?, 1) ON CONFLICT(id) DO UPDATE SET value = value + 1 "
      "RETURNING value");
  q.bind(1, id);
  // One statement inserts 1 or adds 1 and returns the new value, so parallel calls cannot get the
  // same number. A counter at 4 returns 5.
  q.step();
  const std::int64_t v = q.integer(0);
  // Outside a transaction the change is committed when the statement finishes, so it is stepped to
  // its end before the value is returned.
  q.run();
  return v;
}

std::int64_t SqliteStore::counter(std::int64_t id) {
  auto db = pool_.acquire();
  auto& q = db->prepare("SELECT value FROM counters WHERE id = ?");
  q.bind(1, id);
  // A counter that was never raised has no row and reads as 0.
  const std::int64_t v = q.step() ? q.integer(0) : 0;
  q.reset();
  return v;
}

std::int64_t SqliteStore::raiseQuestCounter(const std::string& name) {
  auto db = pool_.acquire();
  auto& q = db->prepare(
      "INSERT INTO quest_counters(name, value) VALUES(?, 1) ON CONFLICT(name) DO UPDATE SET value = value + 1 "
      "RETURNING value");
  q.bind(1, name);
  q.step();
  const std::int64_t v = q.integer(0);
  q.run();
  return v;
}

std::int64_t SqliteStore::questCounter(const std::string& name) {
  auto db = pool_.acquire();
  auto& q = db->prepare("SELECT value FROM quest_counters WHERE name = ?");
  q.bind(1, name);
  const std::int64_t v = q.step() ? q.integer(0) : 0;
  q.reset();
  return v;
}

std::optional<QuestPot> SqliteStore::questForDay(std::int64_t day, std::int64_t cutoff) {
  auto db = pool_.acquire();
  // Run once without the write lock, which is enough once a day has its pot, and again inside the
  // transaction, where no other connection can add a choice.
  auto read = [&]() -> std::optional<QuestPot> {
    auto& q = db->prepare("SELECT user_id, pot_id, by_operator FROM quest_days WHERE day = ?");
    q.bind(1, day);
    if (!q.step()) return std::nullopt;
    QuestPot p{q.integer(0), q.integer(1), q.integer(2) != 0};
    q.reset();
    return p;
  };
  if (auto known = read()) return known;
  SqliteTransaction tx(*db);
  if (auto known = read()) return known;  // another request chose meanwhile
  auto& count = db->prepare("SELECT COUNT(*) FROM pots WHERE created < ?");
  count.bind(1, cutoff);
  count.step();
  const std::int64_t n = count.integer(0);
  count.reset();
  // Nothing is recorded for the day, so a later call can still choose once a pot older than the
  // cutoff exists.
  if (n == 0) return std::nullopt;
  // The remainder lies in 0 to n-1. With n = 5 and a mixed value of 17 the index is 2, the pot
  // with the third lowest id. Count and pick use the same cutoff in one transaction, so the offset
  // still fits.
  const std::int64_t index = static_cast<std::int64_t>(mixQuestDay(static_cast<std::uint64_t>(day)) % std::uint64_t(n));
  auto& pick = db->prepare("SELECT user_id, id FROM pots WHERE created < ? ORDER BY id LIMIT 1 OFFSET ?");
  pick.bind(1, cutoff).bind(2, index);
  if (!pick.step()) return std::nullopt;
  QuestPot chosen{pick.integer(0), pick.integer(1), false};
  pick.reset();
  db->prepare("INSERT INTO quest_days(day, user_id, pot_id, by_operator) VALUES(?, ?, ?, 0)")
      .bind(1, day)
      .bind(2, chosen.user)
      .bind(3, chosen.pot)
      .run();
  tx.commit();
  return chosen;
}

bool SqliteStore::setQuest(std::int64_t day, std::int64_t user, std::int64_t pot) {
  // quest_days has no foreign keys, so this check is what keeps a day from naming an unknown pot.
  if (!findPot(user, pot)) return false;
  auto db = pool_.acquire();
  // REPLACE overrides a pot already chosen for the day, whether automatically or by an earlier
  // call.
  db->prepare("INSERT OR REPLACE INTO quest_days(day, user_id, pot_id, by_operator) VALUES(?, ?, ?, 1)")
      .bind(1, day)
      .bind(2, user)
      .bind(3, pot)
      .run();
  return true;
}

// With the row gone, the next questForDay for this day chooses automatically again. A day without
// a row is left as it is.
void SqliteStore::clearQuest(std::int64_t day) {
  auto db = pool_.acquire();
  db->prepare("DELETE FROM quest_days WHERE day = ?").bind(1, day).run();
}

NewsState SqliteStore::news() {
  auto db = pool_.acquire();
  NewsState s;
  auto& q = db->prepare("SELECT key, value FROM news");
  // Keys without a row leave the field at its NewsState default, and unknown keys are skipped.
  while (q.step()) {
    const std::string key = q.text(0);
    if (key == "version") s.version = std::stoll(q.text(1));
    else if (key == "link") s.link = q.text(1);
    else if (key == "picture") s.hasPicture = q.text(1) == "1";
  }
  return s;
}

void SqliteStore::setNews(const std::optional<std::int64_t>& version, const std::optional<std::string>& link,
                          const std::optional<std::string>& picture) {
  // The picture is written first, so the "picture" row is not set when writing it fails. Arguments
  // without a value leave the stored ones unchanged.
  if (picture && !writeDurable(newsPictureFile(), *picture))
    throw SqliteError("cannot write the news picture");
  auto db = pool_.acquire();
  SqliteTransaction tx(*db);
  auto put = [&](const char* key, const std::string& value) {
    db->prepare("INSERT OR REPLACE INTO news(key, value) VALUES(?, ?)").bind(1, std::string_view(key)).bind(2, value).run();
  };
  if (version) put("version", std::to_string(*version));
  if (link) put("link", *link);
  if (picture) put("picture", "1");
  tx.commit();
}

std::filesystem::path SqliteStore::newsPictureFile() const { return files_ / "news" / "picture"; }

std::filesystem::path SqliteStore::designFile(std::int64_t id, const char* name) const {
  return files_ / "designs" / std::to_string(id) / name;
}

// The folder is named after the row's id, so the row is inserted first and the files are written
// inside the transaction, with the write lock held. If a write fails, the throw takes the row
// back.
Design SqliteStore::addDesign(const DesignUpload& u) {
  auto db = pool_.acquire();
  SqliteTransaction tx(*db);
  Design d;
  d.uuid = newDesignUuid();
  d.created = nowSeconds();
  d.hostName = u.hostName;
  d.unit = u.unit;
  d.materials = u.materials;
  d.vertices = u.report.vertices;
  d.triangles = u.report.triangles;
  d.closed = u.report.closed;
  d.oriented = u.report.oriented;
  // Lengths take the unit factor once, the volume three times. With unitToCm = 0.1, a size of 50
  // becomes 5 cm and a volume of 20000 becomes 20 cm3.
  d.sizeXcm = u.report.sizeX * u.unitToCm;
  d.sizeYcm = u.report.sizeY * u.unitToCm;
  d.sizeZcm = u.report.sizeZ * u.unitToCm;
  d.volumeCm3 = u.report.volume * u.unitToCm * u.unitToCm * u.unitToCm;
  d.hasTexture = !u.texture.empty();
  d.hasLogo = !u.logo.empty();
  // bind() is overloaded for int64 and double, and a bool or size_t would fit both equally well,
  // hence the casts. The positions follow the column list.
  db->prepare(
        "INSERT INTO designs(uuid, created, host_name, unit, materials, vertices, triangles, closed, oriented, "
        "size_x, size_y, size_z, volume, has_texture, has_logo) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(1, d.uuid)
      .bind(2, d.created)
      .bind(3, d.hostName)
      .bind(4, d.unit)
      .bind(5, d.materials)
      .bind(6, static_cast<std::int64_t>(d.vertices))
      .bind(7, static_cast<std::int64_t>(d.triangles))
      .bind(8, std::int64_t(d.closed))
      .bind(9, std::int64_t(d.oriented))
      .bind(10, d.sizeXcm)
      .bind(11, d.sizeYcm)
      .bind(12, d.sizeZcm)
      .bind(13, d.volumeCm3)
      .bind(14, std::int64_t(d.hasTexture))
      .bind(15, std::int64_t(d.hasLogo))
      .run();
  d.id = db->lastInsertId();
  bool ok = writeDurable(designFile(d.id, "design.obj"), u.obj) && writeDurable(designFile(d.id, "design.mtl"), u.mtl);
  if (ok && d.hasTexture) ok = writeDurable(designFile(d.id, "design.jpg"), u.texture);
  if (ok && d.hasLogo) ok = writeDurable(designFile(d.id, "design_logo.jpg"), u.logo);
  if (!ok) throw SqliteError(fmt::format("cannot write the files of design {}", d.id));
  tx.commit();
  return d;
}

std::optional<Design> SqliteStore::findDesign(const std::string& uuid) {
  auto db = pool_.acquire();
  auto& q = db->prepare(
      "SELECT id, created, host_name, unit, materials, vertices, triangles, closed, oriented, size_x, size_y, "
      "size_z, volume, has_texture, has_logo FROM designs WHERE uuid = ?");
  q.bind(1, uuid);
  if (!q.step()) return std::nullopt;
  Design d;
  // Column numbers count from 0 in the order of the SELECT list; a column added in its middle
  // shifts the ones after it.
  d.id = q.integer(0);
  d.uuid = uuid;
  d.created = q.integer(1);
  d.hostName = q.text(2);
  d.unit = q.text(3);
  d.materials = q.text(4);
  d.vertices = static_cast<std::size_t>(q.integer(5));
  d.triangles = static_cast<std::size_t>(q.integer(6));
  d.closed = q.integer(7) != 0;
  d.oriented = q.integer(8) != 0;
  d.sizeXcm = q.real(9);
  d.sizeYcm = q.real(10);
  d.sizeZcm = q.real(11);
  d.volumeCm3 = q.real(12);
  d.hasTexture = q.integer(13) != 0;
  d.hasLogo = q.integer(14) != 0;
  q.reset();
  return d;
}

// Stores the price as given, without working it out again from the scale. With foreign keys on, an
// unknown designId makes the insert throw SqliteError.
std::int64_t SqliteStore::addOrder(std::int64_t designId, double scale, double price, const std::string& currency,
                                   const std::string& affiliate, const std::string& click) {
  auto db = pool_.acquire();
  db->prepare(
        "INSERT INTO orders(design_id, scale, price, currency, affiliate, click, created) VALUES(?, ?, ?, ?, ?, ?, ?)")
      .bind(1, designId)
      .bind(2, scale)
      .bind(3, price)
      .bind(4, currency)
      .bind(5, affiliate)
      .bind(6, click)
      .bind(7, nowSeconds())
      .run();
  // The last id is kept per connection, so orders added through other leases do not affect it.
  return db->lastInsertId();
}

std::int64_t SqliteStore::orderCount(std::int64_t designId) {
  auto db = pool_.acquire();
  auto& q = db->prepare("SELECT COUNT(*) FROM orders WHERE design_id = ?");
  q.bind(1, designId);
  q.step();
  const std::int64_t n = q.integer(0);
  q.reset();
  return n;
}

void SqliteStore::startServing() {
  // Each serving portal holds the lock shared; only a portal that gets it
  // alone knows that what staging holds was left by a killed one.
  const std::filesystem::path lockFile = staging_.parent_path() / "staging.lock";
  // O_CLOEXEC keeps a program started by the portal from inheriting the descriptor and holding the
  // lock after the portal has ended.
  stagingLock_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (stagingLock_ < 0) throw SqliteError(fmt::format("cannot open \"{}\"", lockFile.string()));
  // LOCK_NB makes this a test: if another portal holds the lock shared, it fails at once and the
  // staged files stay. The shared lock is then taken in both cases.
  if (::flock(stagingLock_, LOCK_EX | LOCK_NB) == 0) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(staging_, ec))
      std::filesystem::remove(entry.path(), ec);
  }
  ::flock(stagingLock_, LOCK_SH);
}

SqliteStore::~SqliteStore() {
  // Closing the descriptor releases the lock; -1 means startServing never opened it.
  if (stagingLock_ >= 0) ::close(stagingLock_);
}

std::string SqliteStore::describe() const { return fmt::format("\"{}\"", dataDir_.string()); }

std::optional<std::string> SqliteStore::potBytes(std::int64_t user, std::int64_t pot, PotFile kind) {
  // Files without a row (a transaction that did not commit) are never served.
  if (!findPot(user, pot)) return std::nullopt;
  return readWhole(potFile(user, pot, kind));
}

std::optional<std::string> SqliteStore::newsPicture() { return readWhole(newsPictureFile()); }

std::optional<std::string> SqliteStore::designPicture(const Design& design) {
  if (!design.hasTexture) return std::nullopt;
  return readWhole(designFile(design.id, "design.jpg"));
}

bool SqliteStore::allowRequest(const char* kind, const std::string& address, double perMinute) {
  if (perMinute <= 0) return true;
  RateLimiter* limiter = nullptr;
  {
    std::lock_guard lock(limitsMutex_);
    auto it = limits_.find(kind);
    // The first call for a kind fixes its rate; later calls reuse that limiter, whatever positive
    // perMinute they pass.
    if (it == limits_.end()) it = limits_.emplace(kind, std::make_unique<RateLimiter>(perMinute)).first;
    limiter = it->second.get();
  }
  // The limiter has its own mutex, so the map's lock is not held here. The pointer stays valid
  // because entries are not removed while the store lives.
  return limiter->allow(address);
}

void SqliteStore::stopServing() {
  auto db = pool_.acquire();
  try {
    // A failure is only logged: the write-ahead log stays beside the database and SQLite reads it
    // at the next open.
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const SqliteError& e) {
    PortalLog::warning(e.what());
  }
}

}  // namespace glz::portal
