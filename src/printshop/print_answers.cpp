/*
 * Picks the needed members out of the print service's JSON answers and formats the scale for its
 * requests. Each parser goes down one level at a time and returns no value at the first member
 * that is missing or of the wrong kind.
 */
#include "printshop/print_answers.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace glz::print_answers {
namespace {

// The text form of a JSON member: a text as it stands, a number as JSON writes it.
std::optional<std::string> textOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return v.dump();
  return std::nullopt;
}

}  // namespace

std::optional<Price> parsePrice(std::string_view answer) {
  if (answer.empty()) return std::nullopt;
  // The last argument turns exceptions off: text that is not JSON comes back as a discarded value,
  // tested next.
  const nlohmann::json doc = nlohmann::json::parse(answer, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto body = doc.find("body");
  if (body == doc.end() || !body->is_object()) return std::nullopt;
  const auto price = body->find("price");
  const auto currency = body->find("currency");
  if (price == body->end() || !price->is_object() || currency == body->end()) return std::nullopt;
  const auto raw = price->find("total_cost_raw");
  if (raw == price->end()) return std::nullopt;
  auto p = textOf(*raw);
  auto c = textOf(*currency);
  // textOf accepts numbers as well, so the currency is checked again to be a text.
  if (!p || !c || !currency->is_string()) return std::nullopt;
  return Price{std::move(*p), std::move(*c)};
}

bool isUuid(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  // Plain ranges keep the test independent of the locale. The layout isn't checked: "abc-1"
  // passes.
  for (char ch : text)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '-'))
      return false;
  return true;
}

std::optional<std::string> parseUploadUuid(std::string_view answer) {
  if (answer.empty()) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(answer, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto uuid = doc.find("uuid");
  if (uuid == doc.end() || !uuid->is_string()) return std::nullopt;
  std::string u = uuid->get<std::string>();
  if (!isUuid(u)) return std::nullopt;
  return u;
}

std::string scaleText(float scale) {
  // Infinity and NaN would otherwise be written as words.
  if (!std::isfinite(scale)) return "1";
  return fmt::format("{:.7g}", scale);
}

std::string checkoutScaleText(float scale) {
  if (!std::isfinite(scale)) return "1.0";
  // Rounds to the one decimal: 1 gives "1.0", 1.26 gives "1.3".
  return fmt::format("{:.1f}", scale);
}

}  // namespace glz::print_answers
