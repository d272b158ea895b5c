/*
 * Runs the portal program as a child process and lets a test talk to it. start() forks and
 * executes the binary with its standard output on a pipe and its standard error appended to a log
 * file, then reads the announced address from the pipe into base_ and port_. pid_ is the state the
 * methods share: positive while there is a child to signal and reap, -1 once stop() or kill() has
 * reaped it. runCommand() uses the same spawning path for a separate short-lived process and
 * leaves pid_ alone, so it can run beside a started portal.
 */
#include "portal/portal_process.h"

#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace glz::test {
namespace {

// Builds the child's environment in order: the inherited variables, the test secrets when asked
// for, then the extra pairs.
std::vector<std::string> environmentFor(const std::map<std::string, std::string>& extra, bool secrets) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    // The tests' own portal settings come only from the test.
    if (std::strncmp(*e, "GLAZELY_", 8) == 0) continue;
    env.emplace_back(*e);
  }
  if (secrets) {
    env.push_back(std::string("GLAZELY_PORTAL_UPLOAD_SALT=") + kTestSalt);
    env.push_back(std::string("GLAZELY_PORTAL_UPLOAD_SECOND_SALT=") + kTestSecondSalt);
    env.push_back(std::string("GLAZELY_COUNTERS_KEY=") + kTestCounterKey);
  }
  for (const auto& [k, v] : extra) env.push_back(k + "=" + v);
  return env;
}

// In the parent this returns at once with fork's result, which is -1 on failure. The child never
// returns: it ends in execve or _exit. A negative descriptor leaves that stream inherited.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd, int stderrFd,
            int cpus = 0, int firstCpu = 0) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (cpus > 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int online = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    // Wraps around the online processors: with 4 online, firstCpu 3 and cpus 2 select processors 3
    // and 0. The max() keeps the modulus above zero if sysconf fails.
    for (int i = 0; i < cpus; ++i) CPU_SET((firstCpu + i) % std::max(1, online), &set);
    sched_setaffinity(0, sizeof set, &set);
  }
  // dup2 does not copy the close-on-exec flag, so descriptors 1 and 2 survive execve although the
  // log was opened with O_CLOEXEC.
  if (stdoutFd >= 0) dup2(stdoutFd, 1);
  if (stderrFd >= 0) dup2(stderrFd, 2);
  // The arrays only borrow pointers into args and env, which stay alive until execve has copied
  // them; both need a closing null.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  execve(argv[0], argv.data(), envp.data());
  // Reached only if execve failed. _exit skips the exit handlers and buffered output copied from
  // the test program.
  _exit(127);
}

}  // namespace

PortalProcess::~PortalProcess() {
  if (pid_ > 0) kill();
}

bool PortalProcess::start() {
  logFile_ = config_.dataDir.string() + ".log";
  std::filesystem::create_directories(config_.dataDir);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  int errFd = ::open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // Port 0 lets the kernel pick a free port, so parallel portals do not collide; the real one is
  // learnt from the output below.
  std::vector<std::string> args = {GLZ_PORTAL_BINARY, "--listen", "127.0.0.1:0", "--data-dir", config_.dataDir.string(),
                                   "--settings", config_.settingsFile.string()};
  if (config_.quiet) args.push_back("--quiet");
  if (!config_.db.empty()) args.insert(args.end(), {"--db", config_.db});
  args.insert(args.end(), config_.extraArgs.begin(), config_.extraArgs.end());
  pid_ = spawn(args, environmentFor(config_.env, config_.secretsInEnvironment), pipeFds[1], errFd, config_.cpus,
               config_.firstCpu);
  ::close(pipeFds[1]);
  ::close(errFd);
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{pipeFds[0], POLLIN, 0};
    // Waiting at most 100 ms at a time lets the loop look at the deadline again even when the
    // child prints nothing.
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    // The parent has closed its own write end, so a read of 0 means the child's side is closed, as
    // when it exits early. The missing marker is then handled below.
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  const std::string marker = "listening on ";
  const auto at = line.find(marker);
  if (at == std::string::npos) {
    kill();
    return false;
  }
  // Takes the text between the marker and the newline. With the 13-character marker at 0 and the
  // newline at 34, that is 21 characters. The port is what follows the last colon.
  base_ = line.substr(at + marker.size(), line.find('\n', at) - at - marker.size());
  port_ = std::stoi(base_.substr(base_.rfind(':') + 1));
  return true;
}

int PortalProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // A portal that does not stop fails the test instead of hanging it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // waitpid gives 0 while the child still runs, so the loop polls every 2 ms until it has been
  // reaped.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill();
      return -1;
    }
    usleep(2000);
  }
  pid_ = -1;
  // A child ended by a signal has no exit status and is reported as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PortalProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  // SIGKILL cannot be caught, so this wait needs no deadline. Reaping also avoids leaving a zombie
  // behind.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string PortalProcess::log() const {
  std::ifstream in(logFile_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sub-command comes first, then the shared options. extraArgs and the processor limits of the
// configuration are not passed on.
int PortalProcess::runCommand(const std::vector<std::string>& sub) const {
  std::vector<std::string> args = {GLZ_PORTAL_BINARY};
  args.insert(args.end(), sub.begin(), sub.end());
  for (const char* a : {"--data-dir"}) args.push_back(a), args.push_back(config_.dataDir.string());
  args.push_back("--settings");
  args.push_back(config_.settingsFile.string());
  args.push_back("--quiet");
  if (!config_.db.empty()) args.insert(args.end(), {"--db", config_.db});
  // logFile_ is set by start(), so a command run before that discards its output.
  const int errFd = ::open(logFile_.empty() ? "/dev/null" : logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_t pid = spawn(args, environmentFor(config_.env, config_.secretsInEnvironment), errFd, errFd);
  ::close(errFd);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace glz::test
