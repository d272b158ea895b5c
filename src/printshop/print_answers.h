#pragma once
// Reading the print service's answers and writing the numbers it is sent.
// Plain functions of text (no engine), so that a fuzzer can drive them.
#include <optional>
#include <string>
#include <string_view>

namespace glz::print_answers {

// A price answer as the menus show it: "body" -> "price" -> "total_cost_raw"
// (a number or a text) and "body" -> "currency" (a text), both in their text
// form ("7.3", "EUR").
struct Price {
  std::string price;
  std::string currency;
};
// None for an empty text, one that is not JSON, or one without those members.
std::optional<Price> parsePrice(std::string_view answer);

// The uuid of an upload answer (a JSON object with a text "uuid"). The uuid
// goes into addresses opened in the browser, so only 1 to 64 letters, digits
// and '-' are taken; anything else is no uuid.
std::optional<std::string> parseUploadUuid(std::string_view answer);
bool isUuid(std::string_view text);

// "scale" of a price request: general format, "." whatever the language
// (0.5, 1, 1.5).
std::string scaleText(float scale);
// The checkout's scale: exactly one decimal (0.5, 1.0, 1.5).
std::string checkoutScaleText(float scale);

}  // namespace glz::print_answers
