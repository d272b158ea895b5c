/*
 * Checks the target address, copies a fixed list of form parts, posts them with httplib and turns
 * the reply into a ForwardAnswer. Failures end early with `error` set and `ok` still false.
 */
#include "portal/print_relay.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <regex>

namespace glz::portal {

ForwardAnswer forwardDesign(const std::string& url, const httplib::MultipartFormDataMap& parts) {
  ForwardAnswer out;
  static const std::regex form(R"((https?://[^/]+)(/.*)?)");
  std::smatch m;
  if (!std::regex_match(url, m, form)) {
    out.error = "the forward address is not an http(s) address";
    return out;
  }
  httplib::MultipartFormDataItems items;
  for (const char* name : {"name", "unit", "materials", "Material", "Obiekt", "Tekstura", "TeksturaLogo"}) {
    auto it = parts.find(name);
    if (it != parts.end()) items.push_back(it->second);
  }
  httplib::Client client(m[1].str());
  client.set_connection_timeout(10, 0);
  client.set_read_timeout(120, 0);
  client.set_write_timeout(120, 0);
  // A redirect is not followed, so a 3xx status ends up in the error branch below.
  client.set_follow_location(false);
  const std::string path = m[2].matched ? m[2].str() : std::string("/");
  auto res = client.Post(path.c_str(), items);
  if (!res) {
    out.error = fmt::format("no answer from {}: {}", m[1].str(), httplib::to_string(res.error()));
    return out;
  }
  if (res->status < 200 || res->status >= 300) {
    out.error = fmt::format("{} answered {}", m[1].str(), res->status);
    return out;
  }
  if (res->body.size() > 65536) {
    out.error = "the answer is too large";
    return out;
  }
  // With exceptions turned off, malformed JSON gives a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(res->body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("uuid")) {
    out.error = "the answer is not a JSON object with a uuid";
    return out;
  }
  out.ok = true;
  out.body = doc.dump();
  return out;
}

}  // namespace glz::portal
