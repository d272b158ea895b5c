#include "portal/portal_store.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <chrono>
#include <regex>

#include "portal/postgres_store.h"
#include "portal/sqlite_store.h"

namespace glz::portal {

bool isPostgresAddress(const std::string& db) {
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::string redactDbAddress(const std::string& db) {
  // postgresql://user:secret@host/db and ...?password=secret
  static const std::regex userinfo(R"(^(postgres(?:ql)?://[^:@/?]*):[^@/?]*@)");
  static const std::regex query(R"(([?&]password=)[^&]*)", std::regex::icase);
  std::string out = std::regex_replace(db, userinfo, "$1:<hidden>@");
  return std::regex_replace(out, query, "$1<hidden>");
}

std::unique_ptr<PortalStore> openPortalStore(const std::string& db, const std::filesystem::path& dataDir) {
  if (db.empty() || db == "sqlite") return std::make_unique<SqliteStore>(dataDir);
  if (isPostgresAddress(db)) return std::make_unique<PostgresStore>(db);
  throw StoreError(fmt::format("\"{}\" is not a database the portal knows: give sqlite or a postgresql:// address",
                               redactDbAddress(db)));
}

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string newDesignUuid() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw StoreError("no random bytes for a design id");
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  std::string out;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += fmt::format("{:02x}", b[i]);
  }
  return out;
}

std::uint64_t mixQuestDay(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace glz::portal
