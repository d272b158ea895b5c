/*
 * Turns the raw text of an answer into typed values, giving nullopt, false or a default for what
 * does not fit. JSON is parsed with exceptions switched off, so broken text comes back as a
 * discarded value that is tested before use. Counters and the news version share one strict
 * integer reader.
 */
#include "online/online_answers.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace glz {

namespace {

std::string_view trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The whole text must be used up: from_chars stops at the first character that is no digit, so
// "12a" fails on p != end, while 2147483648 fails through ec. "-5" reads as -5.
std::optional<int32_t> readInt32(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

}  // namespace

bool isPortalId(std::string_view id) {
  if (id.empty() || id.size() > 15) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<QuestAnswer> readQuestAnswer(std::string_view text, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the quest answer is not a JSON object";
    return std::nullopt;
  }
  QuestAnswer answer;
  for (auto [key, out] : {std::pair{"p1", &answer.user}, std::pair{"p2", &answer.pot}}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    // Asking nlohmann::json for a string throws when the value has another type, so the type is
    // tested first; an unquoted 12 is refused here.
    if (!it->is_string()) {
      error = std::string("the quest answer's \"") + key + "\" is not a string";
      return std::nullopt;
    }
    *out = it->get<std::string>();
    if (!isPortalId(*out)) {
      error = std::string("the quest answer's \"") + key + "\" is not a portal id";
      return std::nullopt;
    }
  }
  return answer;
}

std::optional<int32_t> readCounter(std::string_view text) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') return std::nullopt;
  return readInt32(s);
}

int32_t readNewsVersion(std::string_view text) { return readCounter(text).value_or(0); }

bool uploadAccepted(std::string_view text) {
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  auto it = doc.find("status");
  return it != doc.end() && it->is_string() && it->get<std::string>() == "OK";
}

}  // namespace glz
