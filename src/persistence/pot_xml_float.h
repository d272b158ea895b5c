#pragma once
// Float text in the pot record, as the other tools write and read it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
std::optional<float> parseRecordFloat(std::string_view text);

// Longest float text: sign, 9 digits, point, "E+38".
constexpr size_t kMaxRecordFloatText = 16;

// formatRecordFloat's text written at p (room for kMaxRecordFloatText bytes),
// for the record writer's buffer; returns the end.
char* writeRecordFloat(char* p, float value);

}  // namespace glz
