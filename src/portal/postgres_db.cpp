#include "portal/postgres_db.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

namespace glz::portal {

PgParam PgParam::integer(std::int64_t v) { return PgParam(std::to_string(v)); }
PgParam PgParam::real(double v) { return PgParam(fmt::format("{}", v)); }
PgParam PgParam::null() {
  PgParam p(std::string_view(), 0);
  p.null_ = true;
  return p;
}

std::string PgResult::text(int row, int col) const {
  return std::string(PQgetvalue(r_.get(), row, col), static_cast<std::size_t>(PQgetlength(r_.get(), row, col)));
}

std::int64_t PgResult::integer(int row, int col) const {
  const char* s = PQgetvalue(r_.get(), row, col);
  std::int64_t v = 0;
  std::from_chars(s, s + PQgetlength(r_.get(), row, col), v);
  return v;
}

double PgResult::real(int row, int col) const { return std::strtod(PQgetvalue(r_.get(), row, col), nullptr); }

bool PgResult::boolean(int row, int col) const { return PQgetvalue(r_.get(), row, col)[0] == 't'; }

std::string PgResult::bytes(int row, int col) const { return text(row, col); }

PgConnection::PgConnection(const std::string& address) {
  // Defaults that the address may override: the portal's name in the
  // server's activity list, and no endless wait for an unreachable server.
  const char* keys[] = {"application_name", "connect_timeout", "dbname", nullptr};
  const char* values[] = {"glazely-portal", "10", address.c_str(), nullptr};
  conn_ = PQconnectdbParams(keys, values, 1);
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    std::string msg = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    PQfinish(conn_);
    conn_ = nullptr;
    throw PgError(fmt::format("PostgreSQL: cannot connect: {}", msg));
  }
  // Notices (such as "relation already exists, skipping") are not errors.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
  if (conn_) PQfinish(conn_);
}

namespace {

std::string errorOf(PGconn* c, PGresult* r) {
  std::string msg = r ? PQresultErrorMessage(r) : PQerrorMessage(c);
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  return "PostgreSQL: " + msg;
}

}  // namespace

PgResult PgConnection::query(const char* sql, std::initializer_list<PgParam> params, bool binary) {
  auto it = prepared_.find(sql);
  if (it == prepared_.end()) {
    const std::string name = fmt::format("s{}", prepared_.size() + 1);
    PgResult r(PQprepare(conn_, name.c_str(), sql, 0, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw PgError(errorOf(conn_, r.get()));
    it = prepared_.emplace(sql, name).first;
  }
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (const PgParam& p : params) {
    values.push_back(p.data());
    lengths.push_back(p.size());
    formats.push_back(p.format());
  }
  PGresult* raw = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(),
                                 lengths.data(), formats.data(), binary ? 1 : 0);
  PgResult r(raw);
  const ExecStatusType status = PQresultStatus(raw);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw PgError(errorOf(conn_, raw));
  return r;
}

void PgConnection::exec(const char* sql) {
  PgResult r(PQexec(conn_, sql));
  const ExecStatusType status = PQresultStatus(r.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw PgError(errorOf(conn_, r.get()));
}

PgTransaction::~PgTransaction() {
  if (done_) return;
  try {
    c_.exec("ROLLBACK");
  } catch (const PgError&) {
  }
}

PgPool::Lease PgPool::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      auto c = std::move(free_.back());
      free_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  return Lease(*this, std::make_unique<PgConnection>(address_));
}

void PgPool::giveBack(std::unique_ptr<PgConnection> c) {
  // A connection that broke (the server restarted) is dropped; the next
  // request opens a new one.
  if (!c || c->broken()) return;
  std::lock_guard lock(mutex_);
  free_.push_back(std::move(c));
}

}  // namespace glz::portal
