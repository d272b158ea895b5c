/*
 * Parses the command line into a PortalOptions and splits listen addresses. parseOptions reads an
 * optional command word first and then the options, some of which are accepted only after news.
 * The first mistake is put into the error field and ends the parsing, so a caller must check that
 * field before using the rest. toNumber does the strict number reading for both parseOptions and
 * splitListen.
 */
#include "portal/portal_options.h"

#include <charconv>

namespace glz::portal {
namespace {

// Accepts only a text that is a number from end to end: "12" and "-3" pass, while "", "+5", " 5",
// "12x" and values too large for long long fail. On failure out may already have been changed, as
// by the 12 of "12x".
bool toNumber(const std::string& s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const char* usageText() {
  return R"(glazely-portal: the Glazely community portal

  glazely-portal [serve] [options]      serve the portal
  glazely-portal news [--picture FILE] [--version N] [--link URL] [options]
                                        set the news banner's resources
  glazely-portal quest DAY USER POT     make pot USER/POT the quest of DAY
  glazely-portal quest DAY --clear      let the portal choose DAY's quest again
  glazely-portal --help

Options:
  --listen HOST:PORT   address to serve on (default 127.0.0.1:8470; port 0
                       picks a free port, printed on standard output)
  --data-dir DIR       database and files (default $XDG_DATA_HOME/glazely-portal)
  --db DATABASE        sqlite (default: in the data folder) or a PostgreSQL
                       address, postgresql://[USER@]HOST[:PORT]/NAME, that
                       several portal processes may share
  --settings FILE      settings file (default $XDG_CONFIG_HOME/glazely/portal.json)
  --set KEY=VALUE      one setting, over the file and the environment
  --log-file FILE      append the log to FILE as well as standard error
  --quiet              no log on standard error
  --stop-with-parent   stop when the process that started the portal ends

Secrets (portal.upload_salt, portal.upload_second_salt, counters.key) come from
the settings file or GLAZELY_* environment variables. A portal listening on a
loopback address makes any that are missing and writes them to the settings
file, where the game on the same machine reads them.
)";
}

// The command word counts only as the first argument; without one the command stays Serve. A later
// "news" is reported as an unknown argument.
PortalOptions parseOptions(const std::vector<std::string>& args) {
  PortalOptions o;
  std::size_t i = 0;
  if (i < args.size() && args[i] == "serve") ++i;
  else if (i < args.size() && args[i] == "news") o.command = PortalOptions::Command::News, ++i;
  else if (i < args.size() && args[i] == "quest") {
    o.command = PortalOptions::Command::Quest;
    ++i;
    std::vector<long long> numbers;
    // Collects words up to the first that starts with two dashes. A single dash does not stop it,
    // so -5 is read as a number and left to setQuest's range check.
    while (i < args.size() && args[i].rfind("--", 0) != 0) {
      long long n = 0;
      if (!toNumber(args[i], n)) {
        o.error = "quest: \"" + args[i] + "\" is not a number";
        return o;
      }
      numbers.push_back(n);
      ++i;
    }
    if (i < args.size() && args[i] == "--clear") o.questClear = true, ++i;
    // "quest 12 3 4" gives three numbers and "quest 12 --clear" gives one plus the flag; other
    // mixtures are errors. --clear must directly follow the day, because the option loop below
    // does not know it.
    if (!(numbers.size() == 3 && !o.questClear) && !(numbers.size() == 1 && o.questClear)) {
      o.error = "quest: expected DAY USER POT or DAY --clear";
      return o;
    }
    o.questDay = numbers[0];
    if (!o.questClear) o.questUser = numbers[1], o.questPot = numbers[2];
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it is, even when it starts with dashes, and moves i past it. On
    // failure i stays put and the message names the option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Help replaces the command but parsing goes on, so a later unknown argument still sets the
    // error, which portalMain reports first. It also switches off the check after the loop, which
    // lets "news --help" pass.
    if (a == "--help" || a == "-h") o.command = PortalOptions::Command::Help;
    else if (a == "--listen") { if (!value(o.listen)) return o; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return o; }
    else if (a == "--db") { if (!value(o.db)) return o; }
    else if (a == "--settings") { if (!value(o.settingsFile)) return o; }
    else if (a == "--log-file") { if (!value(o.logFile)) return o; }
    else if (a == "--set") { if (!value(v)) return o; o.overrides.push_back(v); }
    else if (a == "--quiet") o.quiet = true;
    else if (a == "--stop-with-parent") o.stopWithParent = true;
    else if (o.command == PortalOptions::Command::News && a == "--picture") {
      if (!value(v)) return o;
      o.newsPicture = v;
    } else if (o.command == PortalOptions::Command::News && a == "--link") {
      if (!value(v)) return o;
      o.newsLink = v;
    } else if (o.command == PortalOptions::Command::News && a == "--version") {
      long long n = 0;
      if (!value(v)) return o;
      if (!toNumber(v, n) || n < 0 || n > 2147483647) {
        o.error = "--version needs a whole number from 0 to 2147483647";
        return o;
      }
      o.newsVersion = n;
    } else {
      o.error = "unknown argument \"" + a + "\"";
      return o;
    }
  }
  if (o.command == PortalOptions::Command::News && !o.newsPicture && !o.newsLink && !o.newsVersion)
    o.error = "news: give --picture, --version or --link";
  return o;
}

// Splits at the last colon because an IPv6 host has colons of its own: "[::1]:8470" gives host
// "::1" and port 8470. An empty host or port is refused, and port 0 is allowed. host is already
// written when a bad port makes this return false.
bool splitListen(const std::string& listen, std::string& host, int& port) {
  const auto colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  long long p = 0;
  if (!toNumber(listen.substr(colon + 1), p) || p < 0 || p > 65535) return false;
  port = static_cast<int>(p);
  return true;
}

// Compares the text only and looks no name up. serve uses the answer to decide whether to prepare
// the local settings file.
bool isLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace glz::portal
