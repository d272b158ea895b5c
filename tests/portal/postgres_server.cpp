/*
 * Sets up a throwaway PostgreSQL cluster and runs its server for the tests. start() finds the
 * installed programs, makes a temporary folder, fills it with initdb, picks a port number and
 * hands over to launch(), which starts the server and waits until it answers. restart() halts and
 * launches again on the same folder and port, while stop() also deletes the folder. A positive
 * pid_ means a server to shut down, a non-empty dir_ a folder to remove. The settings from pin()
 * and syncCommits() are read in launch(), so they must be made before it.
 */
#include "portal/postgres_server.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace glz::test {
namespace {

// The newest server programs Debian installed.
std::filesystem::path binDir() {
  // Compares the folder names as numbers, so 15 beats 9, and skips a version without initdb. With
  // 15 and 17 present but initdb only in 15, the result is 15/bin. A missing parent folder sets ec
  // and gives an empty path, which start() reports.
  std::filesystem::path best;
  int bestVersion = -1;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    const int v = std::atoi(e.path().filename().c_str());
    if (v > bestVersion && std::filesystem::exists(e.path() / "bin" / "initdb")) bestVersion = v, best = e.path() / "bin";
  }
  return best;
}

// Binds to port 0 on loopback, reads back the number the kernel chose and closes the socket; 0 on
// failure. The server opens no TCP port, so the number only serves to name its unix socket.
int freePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// While change is false the child keeps the current user, and uid and gid mean nothing.
struct Account {
  bool change = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

// PostgreSQL refuses to run as root.
Account serverAccount() {
  Account a;
  // Only root can switch accounts, and any other user may run the server directly.
  if (::geteuid() != 0) return a;
  for (const char* name : {"postgres", "nobody"})
    if (const passwd* pw = ::getpwnam(name)) {
      a.change = true;
      a.uid = pw->pw_uid;
      a.gid = pw->pw_gid;
      return a;
    }
  return a;
}

// Runs `args` as the server account with output to `log`; the child's pid.
pid_t spawnAs(const Account& account, const std::vector<std::string>& args, const std::filesystem::path& log,
              bool dieWithParent, int firstCpu = 0, int cpus = 0) {
  // As with any fork, the parent leaves here with the pid or -1; the rest runs in the child alone
  // and ends in execve or _exit.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (cpus > 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int online = std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
    // The modulus wraps past the last processor: first 6, count 4 and 8 online give 6, 7, 0 and 1.
    for (int i = 0; i < cpus; ++i) CPU_SET((firstCpu + i) % online, &set);
    ::sched_setaffinity(0, sizeof set, &set);
  }
  // Opened before the change of account; the descriptor stays usable afterwards, whoever owns the
  // file.
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd >= 0) ::dup2(fd, 1), ::dup2(fd, 2);
  if (account.change) {
    // The order matters: dropping the groups and setting the gid need root's rights, which setuid
    // gives up. A failure exits with 126 rather than running the program under the wrong account.
    if (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0) _exit(126);
  }
#ifdef __linux__
  // After the change of account, which would clear it: a test that dies
  // leaves no server behind (SIGQUIT: immediate shutdown).
  if (dieWithParent) ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
#endif
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The server's own environment: no PG* variables of the test's.
  std::vector<std::string> env = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  ::execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

PostgresServer::~PostgresServer() { stop(); }

bool PostgresServer::start() {
  const std::filesystem::path bin = binDir();
  if (bin.empty()) {
    error_ = "no PostgreSQL server programs under /usr/lib/postgresql (scripts/deps.sh installs postgresql)";
    return false;
  }
  const Account account = serverAccount();
  // The server's account must reach the folder: a TMPDIR of root's own may
  // be closed to it, /tmp is not.
  const std::filesystem::path tmp = account.change ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path();
  // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
  // the real path.
  std::string templ = (tmp / "glazely-pg-XXXXXX").string();
  if (!::mkdtemp(templ.data())) {
    error_ = "cannot make a temporary folder";
    return false;
  }
  // From here on dir_ is set, so stop() or the destructor removes the folder even if a later step
  // fails.
  dir_ = templ;
  // mkdtemp makes the folder accessible to its owner only, so the server's account has to own it.
  if (account.change && ::chown(dir_.c_str(), account.uid, account.gid) != 0) {
    error_ = "cannot hand the temporary folder to the server's account";
    return false;
  }
  const std::filesystem::path log = dir_ / "server.log";
  // initdb is waited for right here, so it does not ask for the signal at the parent's death. It
  // shares the log file with the server, and that text becomes the error message.
  const pid_t init = spawnAs(account,
                             {(bin / "initdb").string(), "-D", (dir_ / "data").string(), "-U", "glazely", "-A", "trust",
                              "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                             log, false);
  int status = 0;
  ::waitpid(init, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error_ = "initdb failed: " + readFile(log);
    return false;
  }
  // Chosen once and kept, so that restart() comes back under the same address.
  port_ = freePort();
  return launch();
}

bool PostgresServer::launch() {
  // Only the unix socket in the folder.
  const std::string sync = sync_ ? "on" : "off";
  pid_ = spawnAs(serverAccount(),
                 {(binDir() / "postgres").string(), "-D", (dir_ / "data").string(), "-k", dir_.string(), "-p",
                  std::to_string(port_), "-c", "listen_addresses=", "-c", "fsync=" + sync, "-c",
                  "full_page_writes=" + sync, "-c", "max_connections=200", "-c", "shared_buffers=64MB"},
                 dir_ / "server.log", true, firstCpu_, cpus_);
  // initdb creates the database "postgres", so it can be pinged before any test database exists.
  const std::string ping = address("postgres");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (PQping(ping.c_str()) == PQPING_OK) return true;
    // The server exited before it answered. It has been reaped here, so pid_ is reset to keep
    // halt() from signalling a pid that is no longer ours.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The log must be read before stop(), which deletes the folder it lies in.
  error_ = "the PostgreSQL server did not start: " + readFile(dir_ / "server.log");
  stop();
  return false;
}

// Addresses handed out earlier stay valid, since dir_ and port_ do not change. If the relaunch
// fails, launch() calls stop() and the data is gone.
bool PostgresServer::restart() {
  halt();
  return launch();
}

// Can be called again without harm: halt() skips a reset pid_, and an empty dir_ means nothing to
// remove. The server goes first, so that it no longer writes into the folder being deleted.
void PostgresServer::stop() {
  halt();
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

void PostgresServer::halt() {
  if (pid_ > 0) {
    ::kill(pid_, SIGINT);  // fast shutdown
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The fast shutdown disconnects clients instead of waiting for them. A server still there
    // after 20 seconds is killed, and either way it is reaped before pid_ is reset.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
  }
}

std::string PostgresServer::address(const std::string& database) const {
  // The host part stays empty and the folder goes into the host parameter; libpq takes a value
  // that starts with a slash as a socket directory.
  return "postgresql:///" + database + "?host=" + dir_.string() + "&port=" + std::to_string(port_) + "&user=glazely";
}

// Opens a connection of its own for each call, so no session state carries over. A statement
// without rows gives an empty string, as does a NULL value.
std::string PostgresServer::query(const std::string& database, const std::string& sql) const {
  PGconn* c = PQconnectdb(address(database).c_str());
  std::string out;
  if (PQstatus(c) != CONNECTION_OK) {
    out = std::string("ERROR: ") + PQerrorMessage(c);
  } else {
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) out = std::string("ERROR: ") + PQresultErrorMessage(r);
    else if (PQntuples(r) > 0 && PQnfields(r) > 0) out = PQgetvalue(r, 0, 0);
    PQclear(r);
  }
  // libpq requires PQfinish even when the connection failed, to free the object.
  PQfinish(c);
  return out;
}

std::string PostgresServer::createDatabase() {
  // The counter rises before the attempt, so a failed name is not tried again; the first database
  // is portal_1.
  const std::string name = "portal_" + std::to_string(++databases_);
  const std::string r = query("postgres", "CREATE DATABASE " + name);
  // CREATE DATABASE returns no rows, so success is an empty string and only a failure starts with
  // ERROR.
  if (r.rfind("ERROR", 0) == 0) {
    error_ = r;
    return {};
  }
  return name;
}

// FORCE ends sessions still open on the database, which would otherwise make the drop fail. The
// result is ignored.
void PostgresServer::dropDatabase(const std::string& name) { query("postgres", "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)"); }

PostgresServer& sharedPostgres() {
  // A static local is initialised once, even with several threads, and destroyed at program exit,
  // which stops the server. The result of start() is not checked here; a caller learns of a
  // failure from running() and error().
  static std::unique_ptr<PostgresServer> server = [] {
    auto s = std::make_unique<PostgresServer>();
    s->start();
    return s;
  }();
  return *server;
}

bool portalTestsOnPostgres() {
  const char* v = std::getenv("GLZ_TEST_PORTAL_DB");
  // Only this exact, lower-case value selects PostgreSQL; unset or anything else does not.
  return v && std::strcmp(v, "postgresql") == 0;
}

}  // namespace glz::test
