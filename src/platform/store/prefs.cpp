#include "platform/store/prefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/browser_storage.h"
#include "platform/core/log.h"

namespace glz {
namespace {

// Kinds as stored in the table's "kind" column. Deleted is never stored: it
// marks a cached key whose removal is still to be committed.
enum class Kind : int { Deleted = 0, Int = 1, Float = 2, Text = 3 };

struct Entry {
  Kind kind = Kind::Deleted;
  int i = 0;
  float f = 0.0f;
  std::string s;
  bool dirty = false;
};

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
using Node = Map::value_type;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, "
    "fvalue = excluded.fvalue, svalue = excluded.svalue";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Statements of the frame commit, prepared once so a commit parses nothing.
enum Stmt { kBegin, kCommit, kRollback, kUpsertRow, kDeleteRow, kDeleteAll, kStmtCount };
constexpr const char* kStmtSql[kStmtCount] = {
    "BEGIN IMMEDIATE", "COMMIT", "ROLLBACK", kUpsert, kDelete, "DELETE FROM prefs"};

struct Store {
  Map values;
  // Nodes changed since the last commit. Map nodes never move, so the
  // pointers stay valid until the node is erased (only done at commit).
  std::vector<Node*> dirty;
  bool clearAll = false;  // DeleteAll() waiting for the next commit

  sqlite3* db = nullptr;
  sqlite3_stmt* stmt[kStmtCount] = {};
  std::filesystem::path file;
  bool failing = false;  // the last commit failed; logged once until it recovers
  // Opened read-only: the rows are in memory, the changes wait until the
  // file can be opened for writing again.
  bool waitingForWrite = false;
  bool inUseElsewhere = false;  // the last open() found the store locked by another program
  std::chrono::steady_clock::time_point nextTry{};

  Store() { dirty.reserve(256); }
  ~Store() {
    // No commit here: at static destruction the log may be gone. A normal
    // quit calls close(); anything else behaves like a crash (WAL keeps the
    // committed frames).
    for (sqlite3_stmt* st : stmt) sqlite3_finalize(st);
    if (db) sqlite3_close(db);
  }
};

Store& store() {
  static Store s;
  return s;
}

const Entry* find(std::string_view key) {
  Store& s = store();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : &it->second;
}

Node& slot(std::string_view key) {
  Store& s = store();
  auto it = s.values.find(key);
  if (it == s.values.end()) it = s.values.emplace(std::string(key), Entry{}).first;
  return *it;
}

void markDirty(Node& node) {
  if (node.second.dirty) return;
  node.second.dirty = true;
  store().dirty.push_back(&node);
}

// ---- SQLite helpers -------------------------------------------------------

enum class Outcome { Ok, Damaged, Unavailable, Busy, ReadOnly };

Outcome classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      // Another program holds the file: never move it aside.
      return Outcome::Busy;
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      // The file may well be sound: never move it aside for these.
      return Outcome::Unavailable;
    case SQLITE_READONLY:
      return Outcome::ReadOnly;
    default:
      return Outcome::Damaged;
  }
}

std::string describe(sqlite3* db, int rc) {
  const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return fmt::format("{} (code {})", msg ? msg : "unknown error", rc);
}

void setKeepOnClose(sqlite3* db, bool keep) {
  int on = keep ? 1 : 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

struct OpenResult {
  Outcome outcome = Outcome::Ok;
  std::string error;
};

// Opens `file`, checks it, and loads every row into `out`. On success `db`
// holds the open connection (nullptr for a read-only file, whose rows are
// loaded all the same).
OpenResult openAndLoad(const std::filesystem::path& file, sqlite3*& db, Map& out) {
  db = nullptr;
  out.clear();
  auto fail = [&](int rc) {
    OpenResult r{classify(rc), describe(db, rc)};
    if (db) sqlite3_close(db);
    db = nullptr;
    out.clear();
    return r;
  };

  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
  sqlite3_extended_result_codes(db, 1);
  // A game that has just quit may still hold the store for a moment.
  sqlite3_busy_timeout(db, 2000);
  // Until the file is known to be sound, closing must not checkpoint a WAL
  // into it or delete the WAL: a damaged store is kept as it was found.
  setKeepOnClose(db, true);
  // One game owns its store: holding the lock for the session spares the
  // per-transaction file locks and keeps the WAL index in process memory;
  // a second instance finds the store busy instead of writing beside us.
  if ((rc = exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;

  // Nothing is written until the file has proved to be a sound store of
  // ours: a damaged file is moved aside exactly as it was found. The first
  // read fails with SQLITE_NOTADB for a file that is not a database.
  {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(check, 0);
      verdict = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
      OpenResult r{Outcome::Damaged, "integrity check: " + verdict};
      sqlite3_close(db);
      db = nullptr;
      return r;
    }
  }

  // A database with tables but without ours belongs to something else.
  int tables = 0;
  bool ours = false;
  {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      ++tables;
      const unsigned char* t = sqlite3_column_text(st, 0);
      if (t && std::string_view(reinterpret_cast<const char*>(t)) == "prefs") ours = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
  }
  if (tables > 0 && !ours) {
    sqlite3_close(db);
    db = nullptr;
    return {Outcome::Damaged, "not a preferences store: no prefs table"};
  }

  if (ours) {
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
      Entry e;
      switch (sqlite3_column_int(select, 1)) {
        case static_cast<int>(Kind::Int):
          e.kind = Kind::Int;
          e.i = static_cast<int>(sqlite3_column_int64(select, 2));
          break;
        case static_cast<int>(Kind::Float):
          e.kind = Kind::Float;
          e.f = static_cast<float>(sqlite3_column_double(select, 3));
          break;
        case static_cast<int>(Kind::Text): {
          e.kind = Kind::Text;
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
          if (t) e.s.assign(t, static_cast<std::size_t>(sqlite3_column_bytes(select, 4)));
          break;
        }
        default:
          ++skipped;
          continue;
      }
      out.insert_or_assign(std::move(key), std::move(e));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
    if (skipped > 0)
      Log::warning(fmt::format("Preferences store \"{}\": skipped {} row(s) of unknown kind",
                               file.string(), skipped));
  }

  if (readOnly) {
    // The rows are loaded; the game runs on them in memory.
    sqlite3_close(db);
    db = nullptr;
    return {Outcome::ReadOnly, "read-only"};
  }
  // The file has proved sound and its rows are loaded: a failure from here
  // on (a full disk) makes it unwritable for now, never damaged.
  auto unwritable = [&](int code) {
    OpenResult r{Outcome::ReadOnly, describe(db, code)};
    sqlite3_close(db);
    db = nullptr;
    return r;
  };
  if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return unwritable(rc);
  if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return unwritable(rc);
  if ((rc = exec(kCreateTable)) != SQLITE_OK) return unwritable(rc);
  setKeepOnClose(db, false);
  // From here on the lock is ours; a frame must never wait on a busy handler.
  sqlite3_busy_timeout(db, 0);
  return {};
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the damaged file (and its WAL and shared-memory companions, which
// belong to it) to "<file>.damaged-<timestamp>". Returns the new path, or an
// empty path when it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".damaged-" + timestamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
    target = fmt::format("{}-{}", base, n);
  fs::rename(file, target, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = file.string() + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, target.string() + suffix, ec);
    if (ec)
      Log::warning(fmt::format("Preferences store: could not move \"{}\" aside: {}",
                               companion.string(), ec.message()));
  }
  return target;
}

bool checkpoint(Store& s) {
  int rc = sqlite3_wal_checkpoint_v2(s.db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::error(fmt::format("Preferences store \"{}\": flush to disk failed: {}", s.file.string(),
                           describe(s.db, rc)));
    return false;
  }
  return true;
}

void finalizeStatements(Store& s) {
  for (sqlite3_stmt*& st : s.stmt) {
    sqlite3_finalize(st);
    st = nullptr;
  }
}

bool prepareStatements(Store& s) {
  for (int n = 0; n < kStmtCount; ++n) {
    if (sqlite3_prepare_v3(s.db, kStmtSql[n], -1, SQLITE_PREPARE_PERSISTENT, &s.stmt[n],
                           nullptr) != SQLITE_OK) {
      Log::error(fmt::format("Preferences store \"{}\": {}", s.file.string(),
                             describe(s.db, sqlite3_errcode(s.db))));
      finalizeStatements(s);
      sqlite3_close(s.db);
      s.db = nullptr;
      return false;
    }
  }
  return true;
}

int run(sqlite3_stmt* st) {
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// Writes the pending changes in one transaction. On failure nothing is
// written and the changes stay pending for the next frame.
bool writePending(Store& s, std::string& error) {
  int rc = run(s.stmt[kBegin]);
  if (rc != SQLITE_OK) {
    error = describe(s.db, rc);
    return false;
  }
  if (s.clearAll) rc = run(s.stmt[kDeleteAll]);
  for (std::size_t n = 0; rc == SQLITE_OK && n < s.dirty.size(); ++n) {
    const Node& node = *s.dirty[n];
    const Entry& e = node.second;
    sqlite3_stmt* st = s.stmt[e.kind == Kind::Deleted ? kDeleteRow : kUpsertRow];
    sqlite3_bind_text(st, 1, node.first.data(), static_cast<int>(node.first.size()), SQLITE_STATIC);
    if (e.kind != Kind::Deleted) {
      sqlite3_bind_int(st, 2, static_cast<int>(e.kind));
      if (e.kind == Kind::Int) sqlite3_bind_int(st, 3, e.i); else sqlite3_bind_null(st, 3);
      if (e.kind == Kind::Float) sqlite3_bind_double(st, 4, e.f); else sqlite3_bind_null(st, 4);
      if (e.kind == Kind::Text)
        sqlite3_bind_text(st, 5, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
      else
        sqlite3_bind_null(st, 5);
    }
    rc = run(st);
    sqlite3_clear_bindings(st);
  }
  if (rc == SQLITE_OK) rc = run(s.stmt[kCommit]);
  if (rc != SQLITE_OK) {
    error = describe(s.db, rc);
    if (!sqlite3_get_autocommit(s.db)) run(s.stmt[kRollback]);
    return false;
  }
  return true;
}

void finishCommit(Store& s) {
  for (Node* node : s.dirty) {
    node->second.dirty = false;
    if (node->second.kind == Kind::Deleted) s.values.erase(s.values.find(node->first));
  }
  s.dirty.clear();
  s.clearAll = false;
}

// While writes fail (a full disk, a read-only file) the changes stay pending
// and a write is tried again once a second, not on every frame.
constexpr std::chrono::milliseconds kRetryPeriod{1000};

bool reopenForWriting(Store& s) {
  Map rows;  // the file's rows: the cache already holds them and the changes since
  sqlite3* db = nullptr;
  const OpenResult r = openAndLoad(s.file, db, rows);
  if (r.outcome != Outcome::Ok) return false;
  s.db = db;
  if (!prepareStatements(s)) return false;
  s.waitingForWrite = false;
  return true;
}

}  // namespace

// ---- values ----------------------------------------------------------------

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const Entry* e = find(key);
  return e && e->kind == Kind::Int ? e->i : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
  Node& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::Int && e.i == value) return;
  e.kind = Kind::Int;
  e.i = value;
  e.s.clear();
  markDirty(node);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const Entry* e = find(key);
  return e && e->kind == Kind::Float ? e->f : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
  Node& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::Float && e.f == value) return;
  e.kind = Kind::Float;
  e.f = value;
  e.s.clear();
  markDirty(node);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Entry* e = find(key);
  return e && e->kind == Kind::Text ? e->s : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Node& node = slot(key);
  Entry& e = node.second;
  if (e.kind == Kind::Text && e.s == value) return;
  e.kind = Kind::Text;
  e.s.assign(value.data(), value.size());
  markDirty(node);
}

bool Prefs::HasKey(std::string_view key) {
  const Entry* e = find(key);
  return e && e->kind != Kind::Deleted;
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = store();
  auto it = s.values.find(key);
  if (it == s.values.end() || it->second.kind == Kind::Deleted) return;
  it->second.kind = Kind::Deleted;
  it->second.s.clear();
  markDirty(*it);
}

std::vector<std::string> Prefs::KeysWithPrefix(std::string_view prefix) {
  std::vector<std::string> keys;
  for (const Node& node : store().values)
    if (node.second.kind != Kind::Deleted && std::string_view(node.first).substr(0, prefix.size()) == prefix)
      keys.push_back(node.first);
  return keys;
}

void Prefs::DeleteAll() {
  Store& s = store();
  s.values.clear();
  s.dirty.clear();
  s.clearAll = true;
}

// ---- commits ---------------------------------------------------------------

void Prefs::commitFrame() {
  Store& s = store();
  if (s.dirty.empty() && !s.clearAll) return;
  if (s.db || s.waitingForWrite) {
    const auto now = std::chrono::steady_clock::now();
    if ((s.failing || s.waitingForWrite) && now < s.nextTry) return;
    std::string error = "the file is read-only";
    if ((s.waitingForWrite && !reopenForWriting(s)) || !writePending(s, error)) {
      if (!s.failing)
        Log::error(fmt::format(
            "Preferences store \"{}\": could not write changes ({}); keeping them in memory "
            "and retrying",
            s.file.string(), error));
      s.failing = true;
      s.nextTry = now + kRetryPeriod;
      return;
    }
    if (s.failing) Log::info(fmt::format("Preferences store \"{}\": writing again", s.file.string()));
    s.failing = false;
    BrowserStorage::noteChanged();
  }
  finishCommit(s);
}

bool Prefs::savesFailing() {
  const Store& s = store();
  return s.failing || s.waitingForWrite;
}

bool Prefs::inUseElsewhere() { return store().inUseElsewhere; }

void Prefs::Save() {
  Store& s = store();
  s.nextTry = {};  // asked for now: no waiting for the next retry
  commitFrame();
  // In WAL mode with synchronous=NORMAL a commit reaches the OS but is not
  // fsync'd; a checkpoint syncs the WAL and then the database file.
  if (s.db && !s.failing) checkpoint(s);
}

// ---- engine side -------------------------------------------------------------

bool Prefs::open(const std::filesystem::path& file) {
  close();
  Store& s = store();
  s.inUseElsewhere = false;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  sqlite3* db = nullptr;
  OpenResult r = openAndLoad(file, db, s.values);
  if (r.outcome == Outcome::Damaged && fs::exists(fs::symlink_status(file, ec))) {
    std::string why;
    fs::path aside = moveAside(file, why);
    if (aside.empty()) {
      Log::error(fmt::format(
          "Preferences store \"{}\" could not be read ({}) and could not be moved aside ({}); "
          "the store is kept in memory only",
          file.string(), r.error, why));
      return false;
    }
    Log::error(fmt::format(
        "Preferences store \"{}\" could not be read ({}); moved it to \"{}\" and started a fresh "
        "store",
        file.string(), r.error, aside.string()));
    r = openAndLoad(file, db, s.values);
  }

  switch (r.outcome) {
    case Outcome::Ok:
      break;
    case Outcome::ReadOnly:
      Log::error(fmt::format(
          "Preferences store \"{}\" cannot be written ({}); changes are kept in memory and written once it "
          "can be written again",
          file.string(), r.error));
      s.file = file;
      s.waitingForWrite = true;
      s.nextTry = std::chrono::steady_clock::now() + kRetryPeriod;
      return false;
    case Outcome::Busy:
      s.inUseElsewhere = true;
      [[fallthrough]];
    case Outcome::Damaged:
    case Outcome::Unavailable:
      Log::error(fmt::format("Preferences store \"{}\" could not be opened ({}); the store is kept "
                             "in memory only",
                             file.string(), r.error));
      s.values.clear();
      return false;
  }

  s.db = db;
  s.file = file;
  s.failing = false;
  return prepareStatements(s);
}

void Prefs::close() {
  Store& s = store();
  if (s.waitingForWrite) {
    s.nextTry = {};
    commitFrame();  // one last try
    if (!s.dirty.empty() || s.clearAll)
      Log::error(fmt::format("Preferences store \"{}\": {} change(s) could not be written",
                             s.file.string(), s.dirty.size()));
  }
  if (s.db) {
    s.nextTry = {};
    Save();
    if (!s.dirty.empty() || s.clearAll)
      Log::error(fmt::format("Preferences store \"{}\": {} change(s) could not be written",
                             s.file.string(), s.dirty.size()));
    finalizeStatements(s);
    sqlite3_close(s.db);
    s.db = nullptr;
  }
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.failing = false;
  s.waitingForWrite = false;
  s.file.clear();
}

bool Prefs::isOpen() { return store().db != nullptr; }

}  // namespace glz
