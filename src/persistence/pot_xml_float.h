#pragma once
// Float text in the pot record, as the other tools write and read it.
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "persistence/pot_xml_text.h"

// Floats are read with from_chars; without a floating-point one (older
// libc++) with strtof.
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#define GLZ_FLOAT_FROM_STRTOF 1
#endif

namespace glz {

// Float text as the other tools write it: the shortest digits that read back as
// the same 32-bit float, "." as decimal point, and the exponent form "1E-05" /
// "1.5E+20" when the decimal exponent is below -4 or past max(digits, 7).
// -0 is "-0"; infinities and NaN are "INF", "-INF", "NaN".
std::string formatRecordFloat(float value);

// Reads what formatRecordFloat writes and what other writers produce: optional
// sign, plain decimals (".5", "5.", "0.1"), "e" or "E" exponents, surrounding
// whitespace, "INF", "-INF", "NaN". Values too large for a float are refused;
// values too small for one read as zero.
inline std::optional<float> parseRecordFloat(std::string_view text);

// The whole grammar, checked digit by digit, of a text without surrounding
// whitespace: for the rare texts parseRecordFloat's fast path leaves (out of
// float range, "INF", "NaN"), and where from_chars has no float form.
std::optional<float> parseRecordFloatChecked(std::string_view trimmed);

// Longest float text: sign, 9 digits, point, "E+38".
constexpr size_t kMaxRecordFloatText = 16;

// formatRecordFloat's text written at p (room for kMaxRecordFloatText bytes),
// for the record writer's buffer; returns the end.
char* writeRecordFloat(char* p, float value);

// Inline: the record reader reads thousands of values per pot.
inline std::optional<float> parseRecordFloat(std::string_view text) {
  const std::string_view t = pot_xml_text::trim(text);
#ifndef GLZ_FLOAT_FROM_STRTOF
  // The common case straight through from_chars: a sign, then a digit or a
  // point. from_chars takes no "+" and reads "inf"/"nan" only from a letter,
  // so with those two kept out it accepts exactly the checked grammar.
  const size_t body = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (body < t.size() && (pot_xml_text::isDigit(t[body]) || t[body] == '.')) {
    const char* from = t.data() + (t[0] == '+' ? 1 : 0);
    const char* end = t.data() + t.size();
    float v = 0.0f;
    const auto res = std::from_chars(from, end, v, std::chars_format::general);
    if (res.ptr != end) return std::nullopt;
    if (res.ec == std::errc()) return v;
  }
#endif
  return parseRecordFloatChecked(t);
}

}  // namespace glz
