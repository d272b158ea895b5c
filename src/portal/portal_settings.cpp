#include "portal/portal_settings.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "portal/portal_log.h"

namespace glz::portal {
namespace {

struct Default {
  const char* key;
  const char* value;
};

constexpr std::array kDefaults{
    Default{"portal.listen", "127.0.0.1:8470"},
    Default{"portal.data_dir", ""},
    Default{"portal.db", ""},
    Default{"portal.log_file", ""},
    Default{"portal.threads", "8"},
    Default{"portal.gallery_page_size", "24"},
    Default{"portal.print_forward_url", ""},
    Default{"portal.upload_rate_per_minute", "20"},
    Default{"portal.counter_rate_per_minute", "120"},
    Default{"portal.order_rate_per_minute", "30"},
    Default{"portal.trust_proxy", "false"},
    Default{"portal.cors_origin", "*"},
    Default{"portal.web_dir", ""},
    Default{PortalSettings::kUploadSalt, ""},
    Default{PortalSettings::kUploadSecondSalt, ""},
    Default{PortalSettings::kCounterKey, ""},
    // The game's service addresses; the portal itself does not use them, a
    // local start writes them for the game.
    Default{"portal.base_url", ""},
    Default{"quests.base_url", ""},
    Default{"news.base_url", ""},
    Default{"print.base_url", ""},
    Default{PortalSettings::kLocalMarker, ""},
};

bool known(std::string_view key) {
  for (const Default& d : kDefaults)
    if (key == d.key) return true;
  return false;
}

std::string plainText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number()) return v.dump();
  return {};
}

bool printableNoSpace(const std::string& s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

bool alnumOnly(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isalnum(c)) return false;
  return true;
}

}  // namespace

void PortalSettings::load(const std::filesystem::path& file, const char* const* env,
                          const std::vector<std::string>& overrides) {
  file_ = file;
  values_.clear();
  fromFile_.clear();
  for (const Default& d : kDefaults) values_[d.key] = d.value;

  std::error_code ec;
  if (!file.empty() && std::filesystem::exists(file, ec)) {
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
      PortalLog::error(fmt::format("Settings: \"{}\" is not a JSON object of settings; it is ignored",
                                   file.string()));
    } else {
      for (const auto& [key, v] : doc.items()) {
        if (v.is_object() || v.is_array()) continue;
        fromFile_[key] = plainText(v);
        if (known(key)) values_[key] = plainText(v);
        // The game's own keys may share the file; they are not the portal's.
      }
    }
  }
  if (env) {
    for (auto& [key, value] : values_) {
      const std::string name = environmentName(key);
      for (const char* const* e = env; *e; ++e) {
        std::string_view entry(*e);
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
          value = std::string(entry.substr(name.size() + 1));
      }
    }
  }
  for (const std::string& o : overrides) {
    auto eq = o.find('=');
    if (eq == std::string::npos || eq == 0) {
      PortalLog::warning(fmt::format("Settings: ignored --set \"{}\" (expected key=value)", o));
      continue;
    }
    const std::string key = o.substr(0, eq);
    if (!known(key)) PortalLog::warning(fmt::format("Settings: unknown key \"{}\" in --set", key));
    values_[key] = o.substr(eq + 1);
  }
}

std::string PortalSettings::get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

long long PortalSettings::getInt(std::string_view key, long long defaultValue) const {
  const std::string v = get(key);
  long long out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && end == v.data() + v.size() && !v.empty() ? out : defaultValue;
}

bool PortalSettings::getBool(std::string_view key, bool defaultValue) const {
  std::string v = get(key);
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
  if (v == "0" || v == "false" || v == "no" || v == "off") return false;
  return defaultValue;
}

std::vector<std::string> PortalSettings::problems() const {
  std::vector<std::string> out;
  auto check = [&](const char* key, std::size_t length, bool alnum) {
    const std::string v = get(key);
    if (v.empty()) return;  // missing is told by secretsComplete
    if (v.size() != length || !(alnum ? alnumOnly(v) : printableNoSpace(v)))
      out.push_back(fmt::format("{} must be {} {} characters (value not shown)", key, length,
                                alnum ? "letters and digits" : "printable ASCII non-space"));
  };
  check(kUploadSalt, kUploadSaltLength, false);
  check(kUploadSecondSalt, kUploadSecondSaltLength, false);
  check(kCounterKey, kCounterKeyLength, true);
  return out;
}

bool PortalSettings::secretsComplete() const {
  return !get(kUploadSalt).empty() && !get(kUploadSecondSalt).empty() && !get(kCounterKey).empty();
}

bool PortalSettings::prepareLocalFile(const std::string& baseUrl) {
  if (file_.empty()) {
    PortalLog::error("Settings: no settings file to write the local secrets to");
    return false;
  }
  // A file written by a hosting operator is left alone.
  const bool ours = fromFile_.empty() || fromFile_.count(kLocalMarker) != 0;
  const bool missing = !secretsComplete();
  if (!ours && !missing) return true;
  if (!ours && missing) {
    PortalLog::error(fmt::format("Settings: \"{}\" was not written by a local portal; secrets are not added to it",
                                 file_.string()));
    return false;
  }
  if (get(kUploadSalt).empty()) set(kUploadSalt, randomSecret(kUploadSaltLength, false));
  if (get(kUploadSecondSalt).empty()) set(kUploadSecondSalt, randomSecret(kUploadSecondSaltLength, false));
  if (get(kCounterKey).empty()) set(kCounterKey, randomSecret(kCounterKeyLength, true));

  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : fromFile_) doc[k] = v;
  // Values from the environment or --set are not copied into the file, only
  // the ones the file had or that were just made.
  for (const char* key : {kUploadSalt, kUploadSecondSalt, kCounterKey})
    if (!fromFile_.count(key) || fromFile_.at(key).empty()) doc[key] = get(key);
  doc[kLocalMarker] = "true";
  doc["portal.base_url"] = baseUrl;
  doc["quests.base_url"] = baseUrl + "/quests/";
  doc["news.base_url"] = baseUrl + "/news";
  doc["print.base_url"] = baseUrl + "/print";
  const std::string text = doc.dump(2) + "\n";

  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path tmp = file_.string() + ".tmp";
  // Readable by the account alone: the file holds the secrets.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    PortalLog::error(fmt::format("Settings: cannot write \"{}\"", tmp.string()));
    return false;
  }
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    PortalLog::error(fmt::format("Settings: cannot write \"{}\"", file_.string()));
    ::unlink(tmp.c_str());
    return false;
  }
  for (const auto& [k, v] : doc.items()) fromFile_[k] = plainText(v);
  if (missing) PortalLog::info(fmt::format("Settings: new local secrets written to \"{}\"", file_.string()));
  return true;
}

bool PortalSettings::isSecret(std::string_view key) {
  return key == kUploadSalt || key == kUploadSecondSalt || key == kCounterKey;
}

std::string PortalSettings::environmentName(std::string_view key) {
  std::string name = "GLAZELY_";
  for (char c : key)
    name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::filesystem::path PortalSettings::defaultFile(const char* xdgConfigHome, const char* home) {
  std::filesystem::path base;
  if (xdgConfigHome && *xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
    base = xdgConfigHome;
  else if (home && *home)
    base = std::filesystem::path(home) / ".config";
  else
    base = "/tmp";
  return base / "glazely" / "portal.json";
}

std::string PortalSettings::randomSecret(std::size_t length, bool alnum) {
  static constexpr std::string_view kAlnum =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string alphabet(kAlnum);
  if (!alnum) alphabet += "!#$%&()*+,-./:;<=>?@[]^_{|}~";
  std::string out;
  // Rejection keeps every character equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  while (out.size() < length) {
    unsigned char buf[64];
    if (RAND_bytes(buf, sizeof buf) != 1) continue;
    for (unsigned char b : buf) {
      if (b >= limit || out.size() == length) continue;
      out += alphabet[b % alphabet.size()];
    }
  }
  return out;
}

}  // namespace glz::portal
