#pragma once
// A thin layer over libpq: parameters (text, or binary for bytes), results,
// a connection that prepares each statement once, a transaction and a pool
// that gives each server thread a connection of its own. Every value from a
// request reaches SQL only as a bound parameter.
#include <libpq-fe.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "portal/portal_store.h"

namespace glz::portal {

struct PgError : StoreError {
  using StoreError::StoreError;
};

class PgParam {
public:
  static PgParam text(std::string_view v) { return PgParam(v, 0); }
  static PgParam bytes(std::string_view v) { return PgParam(v, 1); }
  static PgParam integer(std::int64_t v);
  static PgParam real(double v);
  static PgParam null();

  const char* data() const { return null_ ? nullptr : owned_ ? own_.data() : view_.data(); }
  int size() const { return static_cast<int>(owned_ ? own_.size() : view_.size()); }
  int format() const { return format_; }

private:
  PgParam(std::string_view v, int format) : view_(v), format_(format) {}
  PgParam(std::string own) : own_(std::move(own)), owned_(true) {}
  std::string own_;
  std::string_view view_;
  int format_ = 0;
  bool owned_ = false, null_ = false;
};

class PgResult {
public:
  explicit PgResult(PGresult* r) : r_(r, &PQclear) {}
  int rows() const { return PQntuples(r_.get()); }
  bool isNull(int row, int col) const { return PQgetisnull(r_.get(), row, col) != 0; }
  // Text results:
  std::string text(int row, int col) const;
  std::int64_t integer(int row, int col) const;
  double real(int row, int col) const;
  bool boolean(int row, int col) const;
  // A column of a binary result, as its raw bytes (bytea).
  std::string bytes(int row, int col) const;
  PGresult* get() const { return r_.get(); }

private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> r_;
};

class PgConnection {
public:
  explicit PgConnection(const std::string& address);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs `sql` (prepared on this connection the first time) with the
  // parameters $1, $2, …; `binary`: the result comes in binary form (for
  // bytea columns). Throws PgError on a failure.
  PgResult query(const char* sql, std::initializer_list<PgParam> params = {}, bool binary = false);
  // Runs statements without parameters (schema changes, BEGIN, COMMIT).
  void exec(const char* sql);
  bool broken() const { return PQstatus(conn_) != CONNECTION_OK; }

private:
  PGconn* conn_ = nullptr;
  std::map<const char*, std::string> prepared_;  // SQL text (a literal) -> statement name
};

// BEGIN … COMMIT; rolled back unless committed.
class PgTransaction {
public:
  explicit PgTransaction(PgConnection& c) : c_(c) { c_.exec("BEGIN"); }
  ~PgTransaction();
  void commit() {
    c_.exec("COMMIT");
    done_ = true;
  }

private:
  PgConnection& c_;
  bool done_ = false;
};

class PgPool {
public:
  explicit PgPool(std::string address) : address_(std::move(address)) {}

  class Lease {
  public:
    Lease(PgPool& pool, std::unique_ptr<PgConnection> c) : pool_(pool), c_(std::move(c)) {}
    ~Lease() { pool_.giveBack(std::move(c_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgConnection& operator*() { return *c_; }
    PgConnection* operator->() { return c_.get(); }

  private:
    PgPool& pool_;
    std::unique_ptr<PgConnection> c_;
  };

  Lease acquire();

private:
  void giveBack(std::unique_ptr<PgConnection> c);
  std::string address_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<PgConnection>> free_;
};

}  // namespace glz::portal
