/*
 * Turns a parsed command line into one run: serving, or a single change to the news or the quest.
 * portalMain loads the settings, opens the log and the store, then hands over to setNews, setQuest
 * or serve, whose return value becomes the exit code. serve has a fixed order: block signals, bind
 * the port, complete the secrets, start the stopper thread, run. Exceptions thrown while the store
 * is opened or used end in portalMain's catch block.
 */
#include "portal/portal_main.h"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "portal/durable_file.h"
#include "portal/picture.h"
#include "portal/portal_log.h"
#include "portal/portal_options.h"
#include "portal/portal_server.h"
#include "portal/portal_settings.h"
#include "portal/portal_store.h"

// POSIX expects the program to declare this itself. portalMain passes it to settings.load as the
// environment.
extern char** environ;

namespace glz::portal {
namespace {

// The first source that is set wins: command line, setting, XDG_DATA_HOME, then HOME. A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask, and /tmp stands in when HOME is unset or empty.
std::filesystem::path dataFolder(const PortalOptions& o, const PortalSettings& s) {
  if (!o.dataDir.empty()) return o.dataDir;
  if (!s.get("portal.data_dir").empty()) return s.get("portal.data_dir");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "glazely-portal";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "glazely-portal";
}

// Checks everything before the one call that changes the store, so a bad link leaves a good
// picture unapplied too. An option that was not given reaches the store as an empty optional,
// which differs from an empty value.
int setNews(PortalStore& store, const PortalOptions& o) {
  std::optional<std::string> picture;
  if (o.newsPicture) {
    picture = readWhole(*o.newsPicture);
    if (!picture) {
      std::fprintf(stderr, "news: cannot read \"%s\"\n", o.newsPicture->c_str());
      return 1;
    }
    // The leading bytes choose the decoder and the decoder has the last word, so a cut PNG is
    // refused although its signature matches.
    const std::string_view type = pictureType(*picture);
    if (!((type == "image/png" && decodePng(*picture)) || (type == "image/jpeg" && jpegDecodes(*picture)))) {
      std::fprintf(stderr, "news: \"%s\" is not a PNG or JPEG picture\n", o.newsPicture->c_str());
      return 1;
    }
  }
  if (o.newsLink && (o.newsLink->size() > 2048 || !(o.newsLink->rfind("http://", 0) == 0 || o.newsLink->rfind("https://", 0) == 0) ||
                     o.newsLink->find_first_of(" \t\r\n") != std::string::npos)) {
    std::fprintf(stderr, "news: the link must be an http:// or https:// address\n");
    return 1;
  }
  store.setNews(o.newsVersion ? std::optional<std::int64_t>(*o.newsVersion) : std::nullopt, o.newsLink, picture);
  PortalLog::info("news changed");
  return 0;
}

int setQuest(PortalStore& store, const PortalOptions& o) {
  if (o.questDay < 1 || o.questDay > 100000) {
    std::fprintf(stderr, "quest: the day must be from 1 to 100000\n");
    return 2;
  }
  // Must come before the pot is used: with --clear the parser leaves questUser and questPot at 0.
  if (o.questClear) {
    store.clearQuest(o.questDay);
    PortalLog::info(fmt::format("quest of day {} cleared", o.questDay));
    return 0;
  }
  if (!store.setQuest(o.questDay, o.questUser, o.questPot)) {
    std::fprintf(stderr, "quest: there is no pot %lld/%lld\n", o.questUser, o.questPot);
    return 1;
  }
  PortalLog::info(fmt::format("quest of day {} is pot {}/{}", o.questDay, o.questUser, o.questPot));
  return 0;
}

int serve(PortalStore& store, PortalSettings& settings, const PortalOptions& o) {
  std::string host;
  int port = 0;
  const std::string listen = o.listen.empty() ? settings.get("portal.listen") : o.listen;
  if (!splitListen(listen, host, port)) {
    std::fprintf(stderr, "glazely-portal: \"%s\" is not HOST:PORT\n", listen.c_str());
    return 2;
  }
  // SIGTERM and SIGINT are taken by one thread below; the server's threads
  // inherit the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // A new thread copies its creator's signal mask, so this has to run before the server or the
  // stopper starts threads. An unblocked SIGTERM would end the process by its default action
  // instead of waiting for sigwait.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
#ifdef __linux__
  if (o.stopWithParent) {
    // The request comes before the check on purpose. If the parent ends after it, the signal
    // arrives; if it ended earlier, getppid already shows process 1. In the other order a parent
    // ending in between would go unnoticed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) return 0;  // the parent was gone already
  }
#endif

  // The secrets are not part of this step, since a portal on a loopback address may only get them
  // further down. setSecrets hands them over before run.
  PortalConfig config;
  config.threads = static_cast<int>(settings.getInt("portal.threads", 8));
  config.galleryPageSize = static_cast<int>(settings.getInt("portal.gallery_page_size", 24));
  config.printForwardUrl = settings.get("portal.print_forward_url");
  config.uploadsPerMinute = static_cast<double>(settings.getInt("portal.upload_rate_per_minute", 20));
  config.counterRaisesPerMinute = static_cast<double>(settings.getInt("portal.counter_rate_per_minute", 120));
  config.ordersPerMinute = static_cast<double>(settings.getInt("portal.order_rate_per_minute", 30));
  config.trustProxy = settings.getBool("portal.trust_proxy", false);
  config.corsOrigin = settings.get("portal.cors_origin");
  config.webDir = settings.get("portal.web_dir");

  store.startServing();
  auto server = std::make_unique<PortalServer>(store, config);
  // Binding comes before the settings file is prepared because the base URL needs the real port:
  // with port 0 it is known only now.
  const int bound = server->bind(host, port);
  if (bound <= 0) {
    PortalLog::error(fmt::format("cannot listen on {}", listen));
    return 1;
  }
  // An IPv6 host has to be bracketed in a URL, so ::1 becomes [::1] before the port is added.
  const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  const std::string baseUrl = fmt::format("http://{}:{}", shownHost, bound);
  if (isLoopbackHost(host)) {
    // A file that cannot be prepared is fatal only when secrets are missing; if they are complete
    // already, serving goes on.
    if (!settings.prepareLocalFile(baseUrl) && !settings.secretsComplete()) return 2;
  }
  if (!settings.secretsComplete()) {
    PortalLog::error(
        "the secrets are not set: give portal.upload_salt, portal.upload_second_salt and counters.key in the "
        "settings file or as GLAZELY_PORTAL_UPLOAD_SALT, GLAZELY_PORTAL_UPLOAD_SECOND_SALT and GLAZELY_COUNTERS_KEY");
    return 2;
  }
  for (const std::string& p : settings.problems()) {
    PortalLog::error(fmt::format("Settings: {}", p));
    return 2;
  }
  // The secrets are read once the file holds them.
  server->setSecrets(settings.get(PortalSettings::kUploadSalt), settings.get(PortalSettings::kUploadSecondSalt),
                     settings.get(PortalSettings::kCounterKey));

  std::atomic<bool> finished{false};
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    if (!finished) PortalLog::info(fmt::format("signal {}: stopping", sig));
    // A signal that comes before the server has started to listen would be
    // lost by a single stop; asking until it has ended closes that gap.
    while (!finished) {
      server->stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  PortalLog::info(fmt::format("serving {} from {}", baseUrl, store.describe()));
  std::printf("listening on %s\n", baseUrl.c_str());
  // Standard output is buffered when it is a pipe, so without the flush a program waiting to read
  // the port would see nothing.
  std::fflush(stdout);
  const bool ok = server->run();
  // Set before the wake-up signal, so the stopper finds it true, logs no signal and skips its
  // loop. The signal stays blocked in that thread, so sigwait takes it and the process lives on.
  // If a real signal came first, this store is what ends the loop.
  finished = true;
  // Wake the stopper when the server ended by itself.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  store.stopServing();
  PortalLog::info("stopped");
  return ok ? 0 : 1;
}

}  // namespace

int portalMain(const std::vector<std::string>& args) {
  const PortalOptions o = parseOptions(args);
  if (!o.error.empty()) {
    std::fprintf(stderr, "glazely-portal: %s\n\n%s", o.error.c_str(), usageText());
    return 2;
  }
  if (o.command == PortalOptions::Command::Help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  PortalLog::setQuiet(o.quiet);
  PortalSettings settings;
  const std::filesystem::path file = o.settingsFile.empty()
                                         ? PortalSettings::defaultFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))
                                         : std::filesystem::path(o.settingsFile);
  settings.load(file, environ, o.overrides);
  const std::string logFile = o.logFile.empty() ? settings.get("portal.log_file") : o.logFile;
  if (!logFile.empty() && !PortalLog::openFile(logFile)) {
    std::fprintf(stderr, "glazely-portal: cannot open the log file \"%s\"\n", logFile.c_str());
    return 2;
  }
  if (o.command == PortalOptions::Command::Serve) {
    std::string host;
    int port = 0;
    const std::string listen = o.listen.empty() ? settings.get("portal.listen") : o.listen;
    // serve splits the same text again; checking it here rejects a mistyped address before the
    // store is opened.
    if (!splitListen(listen, host, port)) {
      std::fprintf(stderr, "glazely-portal: \"%s\" is not HOST:PORT\n", listen.c_str());
      return 2;
    }
  }
  const std::string db = o.db.empty() ? settings.get("portal.db") : o.db;
  if (!(db.empty() || db == "sqlite" || isPostgresAddress(db))) {
    // The address goes through redactDbAddress because a PostgreSQL address can carry a password.
    std::fprintf(stderr, "glazely-portal: the database must be sqlite or a postgresql:// address, not \"%s\"\n",
                 redactDbAddress(db).c_str());
    return 2;
  }
  try {
    auto store = openPortalStore(db, dataFolder(o, settings));
    switch (o.command) {
      case PortalOptions::Command::News: return setNews(*store, o);
      case PortalOptions::Command::Quest: return setQuest(*store, o);
      default: return serve(*store, settings, o);
    }
  } catch (const std::exception& e) {
    PortalLog::error(e.what());
    return 1;
  }
}

}  // namespace glz::portal
