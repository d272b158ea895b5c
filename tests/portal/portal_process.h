#pragma once
// The real glazely-portal program, started by a test on a free loopback port
// with its own data folder and settings file.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace glz::test {

// The secrets the tests give the portal through its environment.
inline constexpr const char* kTestSalt = "T3st-first-salt-of-forty-two-characters!!!";  // 42
inline constexpr const char* kTestSecondSalt = "t3st-second-salt-35-characters-ok!!";      // 35
inline constexpr const char* kTestCounterKey = "CounterKey0123456789";                   // 20

class PortalProcess {
public:
  struct Config {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    std::string db;                                 // --db; empty: SQLite in dataDir
    std::vector<std::string> extraArgs;             // e.g. --set key=value
    std::map<std::string, std::string> env;         // on top of the test's secrets
    bool secretsInEnvironment = true;
    int cpus = 0;      // > 0: the program runs on `cpus` processors only (as taskset does),
    int firstCpu = 0;  // from this one on
    bool quiet = false;
  };
  explicit PortalProcess(Config config) : config_(std::move(config)) {}
  ~PortalProcess();

  // Starts the program and waits for its "listening on" line.
  bool start();
  // SIGTERM, then waits; returns the exit status (or -1).
  int stop();
  // SIGKILL, then waits.
  void kill();
  bool running() const { return pid_ > 0; }

  int port() const { return port_; }
  std::string url(const std::string& path) const { return base_ + path; }
  const std::string& base() const { return base_; }
  std::string log() const;  // what the program wrote on standard error
  // Runs a sub-command (news, quest) on the same data folder; the exit status.
  int runCommand(const std::vector<std::string>& args) const;

private:
  Config config_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string base_;
  std::filesystem::path logFile_;
};

}  // namespace glz::test
