#pragma once
// A real PostgreSQL server for the portal's tests and benchmark, made in a
// temporary folder with the system's initdb and run on a unix socket there.
// Run as root (as CI does), the server runs as an unprivileged account
// ("postgres" when it exists, else "nobody") that owns the folder. The server
// ends with the program that started it.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace glz::test {

class PostgresServer {
public:
  PostgresServer() = default;
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // initdb, then the server; false (with error()) when either fails.
  bool start();
  // Before start: the server runs on `count` processors from `first` on
  // (as taskset does); 0: anywhere.
  void pin(int first, int count) { firstCpu_ = first, cpus_ = count; }
  // Before start: every commit synced to disk, as in production (the tests
  // never stop the server uncleanly and do without).
  void syncCommits() { sync_ = true; }
  void stop();
  // Stops the server cleanly and starts it again on the same data and socket.
  bool restart();
  bool running() const { return pid_ > 0; }
  const std::string& error() const { return error_; }

  // The portal's address of `database` on this server.
  std::string address(const std::string& database) const;
  // A new, empty database; its name. Empty (with error()) on a failure.
  std::string createDatabase();
  void dropDatabase(const std::string& name);
  // Runs one statement on `database`; the first value of the first row, or
  // "ERROR: …".
  std::string query(const std::string& database, const std::string& sql) const;

private:
  bool launch();
  void halt();
  std::filesystem::path dir_;
  std::string error_;
  pid_t pid_ = -1;
  int port_ = 0;
  int databases_ = 0;
  int firstCpu_ = 0, cpus_ = 0;
  bool sync_ = false;
};

// The one server of this test program, started on first use.
PostgresServer& sharedPostgres();

// Whether this run of the portal tests stores in PostgreSQL (the environment
// variable GLZ_TEST_PORTAL_DB=postgresql) instead of SQLite.
bool portalTestsOnPostgres();

}  // namespace glz::test
