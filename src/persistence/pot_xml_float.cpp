#include "persistence/pot_xml_float.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "persistence/pot_xml_text.h"

#ifdef GLZ_FLOAT_FROM_STRTOF
#include <locale.h>
#endif
// fmt 9 to 11 export the shortest-digit search that their "{}" uses; other
// versions go through "{}" and read the digits back.
#if FMT_VERSION >= 90000 && FMT_VERSION < 120000
#define GLZ_FLOAT_FROM_DRAGONBOX 1
#else
#define GLZ_FLOAT_FROM_DRAGONBOX 0
#endif

namespace glz {

using pot_xml_text::isDigit;

namespace {

// The shortest digits that read back as |value| (finite, not zero):
// |value| = 0.d1d2...dn x 10^scale, no leading or trailing zero digits.
// Returns n (at most 9). digits has room for 12.
int shortestDigits(float value, char* digits, int& scale) {
#if GLZ_FLOAT_FROM_DRAGONBOX
  // fmt's shortest-digit search itself (what "{}" formats with), without its
  // layout: significand x 10^exponent.
  const auto dec = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  auto significand = dec.significand;
  int exponent = dec.exponent;
  while (significand != 0 && significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  char* end = std::to_chars(digits, digits + 12, significand).ptr;
  const int n = static_cast<int>(end - digits);
  scale = exponent + n;
  return n;
#else
  // fmt's "{}" in its own layout; take the digits and where the point goes.
  char buf[64];
  const auto res = fmt::format_to_n(buf, sizeof(buf), "{}", std::fabs(value));
  const std::string_view text(buf, std::min(res.size, sizeof(buf)));
  char all[40];
  int count = 0;
  int intDigits = -1;
  int exponent = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') intDigits = count;
    else if (isDigit(text[i]) && count < static_cast<int>(sizeof(all))) all[count++] = text[i];
  }
  if (intDigits < 0) intDigits = count;
  if (i < text.size()) {
    std::string_view e = text.substr(i + 1);
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exponent);
  }
  int first = 0;
  while (first < count && all[first] == '0') ++first;
  int last = count;
  while (last > first && all[last - 1] == '0') --last;
  scale = intDigits + exponent - first;
  std::memcpy(digits, all + first, static_cast<size_t>(last - first));
  return last - first;
#endif
}

// Here, where formatRecordFloat can have it inline; writeRecordFloat is its
// door for the record writer.
char* writeFloat(char* p, float value) {
  if (std::isnan(value)) {
    std::memcpy(p, "NaN", 3);
    return p + 3;
  }
  if (std::isinf(value)) {
    if (value < 0) *p++ = '-';
    std::memcpy(p, "INF", 3);
    return p + 3;
  }
  if (std::signbit(value)) *p++ = '-';
  if (value == 0.0f) {
    *p++ = '0';
    return p;
  }
  char sig[12];
  int scale = 0;
  const int n = shortestDigits(value, sig, scale);
  // The other tools' general format: exponent form once the point would sit
  // more than max(digits, 7) places right of the first digit, or when the
  // value is below 1E-04.
  const int maxDigits = std::max(n, 7);
  if (scale > maxDigits || scale < -3) {
    *p++ = sig[0];
    if (n > 1) {
      *p++ = '.';
      std::memcpy(p, sig + 1, static_cast<size_t>(n - 1));
      p += n - 1;
    }
    const int e = scale - 1;
    *p++ = 'E';
    *p++ = e < 0 ? '-' : '+';
    const int magnitude = e < 0 ? -e : e;
    if (magnitude < 10) *p++ = '0';
    return std::to_chars(p, p + 4, magnitude).ptr;
  }
  if (scale <= 0) {
    *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', static_cast<size_t>(-scale));
    p += -scale;
    std::memcpy(p, sig, static_cast<size_t>(n));
    return p + n;
  }
  if (scale >= n) {
    std::memcpy(p, sig, static_cast<size_t>(n));
    p += n;
    std::memset(p, '0', static_cast<size_t>(scale - n));
    return p + (scale - n);
  }
  std::memcpy(p, sig, static_cast<size_t>(scale));
  p += scale;
  *p++ = '.';
  std::memcpy(p, sig + scale, static_cast<size_t>(n - scale));
  return p + (n - scale);
}

#ifdef GLZ_FLOAT_FROM_STRTOF
// strtof in the "C" locale, so the decimal point is "." whatever locale the
// process runs in.
bool convertFloat(std::string_view body, float& out, bool& outOfRange) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string copy(body);
  char* end = nullptr;
  const float v = strtof_l(copy.c_str(), &end, cLocale);
  if (end != copy.c_str() + copy.size()) return false;
  outOfRange = std::isinf(v) || (v == 0.0f && copy.find_first_of("123456789") < copy.find_first_of("eE"));
  out = v;
  return true;
}
#else
bool convertFloat(std::string_view body, float& out, bool& outOfRange) {
  const auto res = std::from_chars(body.data(), body.data() + body.size(), out, std::chars_format::general);
  if (res.ptr != body.data() + body.size()) return false;
  outOfRange = res.ec == std::errc::result_out_of_range;
  return res.ec == std::errc() || outOfRange;
}
#endif

}  // namespace

char* writeRecordFloat(char* p, float value) { return writeFloat(p, value); }

std::optional<float> parseRecordFloatChecked(std::string_view t) {
  if (t == "INF") return std::numeric_limits<float>::infinity();
  if (t == "-INF") return -std::numeric_limits<float>::infinity();
  if (t == "NaN") return std::numeric_limits<float>::quiet_NaN();

  // sign? (digits [. digits?] | . digits) ([eE] sign? digits)?
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const size_t bodyStart = i;
  bool nonZero = false;
  int mantissaDigits = 0;
  int place = 0;  // decimal exponent of the first non-zero digit, before the exponent part
  while (i < t.size() && isDigit(t[i])) {
    if (!nonZero && t[i] != '0') nonZero = true;
    if (nonZero) ++place;
    ++mantissaDigits;
    ++i;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) {
      if (!nonZero) {
        if (t[i] != '0') nonZero = true;
        else --place;
      }
      ++mantissaDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
    const size_t expStart = i;
    while (i < t.size() && isDigit(t[i])) {
      exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000000LL);
      ++i;
    }
    if (i == expStart) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;
  const long long magnitude = place + exponent;

  float value = 0.0f;
  bool outOfRange = false;
  if (!convertFloat(t.substr(bodyStart), value, outOfRange)) return std::nullopt;
  if (outOfRange) {
    if (!nonZero || magnitude <= 0) value = 0.0f;  // below the smallest float: reads as zero
    else return std::nullopt;                      // beyond the largest float
  }
  return negative ? -value : value;
}

std::string formatRecordFloat(float value) {
  char buf[kMaxRecordFloatText];
  return std::string(buf, writeFloat(buf, value));
}

}  // namespace glz
