#pragma once
// A thin layer over SQLite: one connection with its prepared statements, and
// a pool that gives each server thread a connection of its own. Every value
// from a request reaches SQL only as a bound parameter.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glz::portal {

class SqliteStatement {
public:
  explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Binds by position, from 1; returns *this to chain.
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, double value);
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bindNull(int index);
  void reset();
  // True while there is a row; throws SqliteError on a failure.
  bool step();
  void run();  // steps to the end
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;

private:
  sqlite3_stmt* stmt_;
};

struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqliteConnection {
public:
  // Opens (creating) the database in WAL mode with full syncs.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // The statement for `sql`, prepared once and reset for each use.
  SqliteStatement& prepare(const char* sql);
  void exec(const char* sql);
  // Ends every statement's read, so the connection holds no old snapshot.
  void resetAll();
  std::int64_t lastInsertId() const;
  int changes() const;
  sqlite3* handle() { return db_; }

private:
  sqlite3* db_ = nullptr;
  std::map<const char*, std::unique_ptr<SqliteStatement>> cache_;
};

// A write transaction (BEGIN IMMEDIATE): rolled back unless committed.
class SqliteTransaction {
public:
  explicit SqliteTransaction(SqliteConnection& c);
  ~SqliteTransaction();
  void commit();

private:
  SqliteConnection& c_;
  bool done_ = false;
};

class SqlitePool {
public:
  explicit SqlitePool(std::filesystem::path file) : file_(std::move(file)) {}

  class Lease {
  public:
    Lease(SqlitePool& pool, std::unique_ptr<SqliteConnection> c) : pool_(pool), c_(std::move(c)) {}
    ~Lease() { pool_.giveBack(std::move(c_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqliteConnection& operator*() { return *c_; }
    SqliteConnection* operator->() { return c_.get(); }

  private:
    SqlitePool& pool_;
    std::unique_ptr<SqliteConnection> c_;
  };

  Lease acquire();
  const std::filesystem::path& file() const { return file_; }

private:
  void giveBack(std::unique_ptr<SqliteConnection> c);
  std::filesystem::path file_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqliteConnection>> free_;
};

}  // namespace glz::portal
