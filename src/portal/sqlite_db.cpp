/*
 * Wraps SQLite's C calls in owning classes that turn the failures they check into SqliteError. A
 * SqlitePool lease hands out a connection, whose prepare() returns a cached statement to bind,
 * step and read; the lease's end resets the statements and puts the connection back for the next
 * caller. A SqliteTransaction must end before the lease it works on, so declare it after the
 * lease.
 */
#include "portal/sqlite_db.h"

#include <fmt/format.h>

namespace glz::portal {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}
SqliteStatement& SqliteStatement::bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}
SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind a temporary that is gone
  // before step().
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}
SqliteStatement& SqliteStatement::bindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw SqliteError(fmt::format("SQLite: {}", sqlite3_errmsg(sqlite3_db_handle(stmt_))));
}

void SqliteStatement::run() {
  while (step()) {
  }
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::real(int column) const { return sqlite3_column_double(stmt_, column); }
std::string SqliteStatement::text(int column) const {
  // The text is fetched before its byte count, the order SQLite asks for. Taking the count keeps
  // embedded zero bytes; a NULL column reads as an empty string.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}
bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  // NOMUTEX leaves out SQLite's own locking of the connection, so only one thread may use it at a
  // time.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle. It is closed here, after its message is copied,
    // because the destructor does not run when the constructor throws.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(fmt::format("SQLite: cannot open \"{}\": {}", file.string(), msg));
  }
  sqlite3_busy_timeout(db_, 10000);
  exec("PRAGMA journal_mode=WAL");
  // A commit is on disk before the request that made it is answered.
  exec("PRAGMA synchronous=FULL");
  exec("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
  cache_.clear();  // statements go before the connection
  if (db_) sqlite3_close(db_);
}

SqliteStatement& SqliteConnection::prepare(const char* sql) {
  // The cache compares the pointer, not the characters. Pass string literals, whose address stays
  // valid and keeps meaning the same SQL.
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw SqliteError(fmt::format("SQLite: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db_)));
    it = cache_.emplace(sql, std::make_unique<SqliteStatement>(stmt)).first;
  }
  // Reset from any earlier use: a statement left mid-rows would hold a read lock.
  it->second->reset();
  return *it->second;
}

void SqliteConnection::exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw SqliteError(fmt::format("SQLite: {}", msg));
  }
}

std::int64_t SqliteConnection::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int SqliteConnection::changes() const { return sqlite3_changes(db_); }

SqliteTransaction::SqliteTransaction(SqliteConnection& c) : c_(c) { c_.exec("BEGIN IMMEDIATE"); }
SqliteTransaction::~SqliteTransaction() {
  if (!done_) {
    try {
      // An exception leaving a destructor would end the process, so a failed rollback is
      // swallowed.
      c_.exec("ROLLBACK");
    } catch (const SqliteError&) {
    }
  }
}
void SqliteTransaction::commit() {
  c_.exec("COMMIT");
  // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
  done_ = true;
}

SqlitePool::Lease SqlitePool::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      auto c = std::move(free_.back());
      free_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  // The pool has no upper limit: with no free connection a new one is opened, outside the mutex,
  // so a slow open does not block other threads.
  return Lease(*this, std::make_unique<SqliteConnection>(file_));
}

void SqliteConnection::resetAll() {
  for (auto& [sql, stmt] : cache_) stmt->reset();
}

void SqlitePool::giveBack(std::unique_ptr<SqliteConnection> c) {
  if (!c) return;
  c->resetAll();
  std::lock_guard lock(mutex_);
  free_.push_back(std::move(c));
}

}  // namespace glz::portal
