#include "persistence/pot_xml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

// Floats are read with from_chars; without a floating-point one (older
// libc++) with strtof.
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#define GLZ_FLOAT_FROM_STRTOF 1
#endif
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

// The two readers behind fromXml, for the reader's fuzz target and tests that
// hold them to the same answers. readFast returns false when the text is not
// in the plain form it handles (then readWithPugixml decides).
namespace pot_xml_paths {
bool readFast(std::string_view text, std::optional<DzbanekSave>& out);
std::optional<DzbanekSave> readWithPugixml(std::string_view text);
}  // namespace pot_xml_paths

namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view kRootOpen =
    R"(<DzbanekSave xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";
constexpr std::string_view kRootName = "DzbanekSave";

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

// ---------------------------------------------------------------- floats

// Longest float text: sign, 9 digits, point, "E+38".
constexpr size_t kMaxFloatText = 16;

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

// Writes the float text at p (room for kMaxFloatText); returns the end.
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

// The whole grammar, checked digit by digit: for the rare texts the fast path
// leaves (out of float range), and where from_chars has no float form.
std::optional<float> parseFloatChecked(std::string_view t) {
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

// ---------------------------------------------------------------- writer

// Writes through a buffer on the stack into the reserved output: every step
// (one element with its value) fits in kStep bytes, so it checks for room
// once and then stores bytes without further tests.
class XmlOut {
public:
  explicit XmlOut(std::string& out) : out_(out) {}
  XmlOut(const XmlOut&) = delete;
  XmlOut& operator=(const XmlOut&) = delete;

  void finish() { flush(); }

  void open(std::string_view name) {
    room();
    newLine();
    *p_++ = '<';
    put(name);
    *p_++ = '>';
    ++depth_;
  }
  // After the root's start tag, which the caller writes with its attributes.
  void enter() { ++depth_; }
  void close(std::string_view name) {
    --depth_;
    room();
    newLine();
    put("</");
    put(name);
    *p_++ = '>';
  }
  void empty(std::string_view name) {
    room();
    newLine();
    *p_++ = '<';
    put(name);
    put(" />");
  }

  void value(std::string_view name, int v) {
    room();
    beginValue(name);
    p_ = std::to_chars(p_, p_ + 12, v).ptr;
    endValue(name);
  }
  void value(std::string_view name, float v) {
    room();
    beginValue(name);
    p_ = writeFloat(p_, v);
    endValue(name);
  }
  void value(std::string_view name, bool v) {
    room();
    beginValue(name);
    put(v ? std::string_view("true") : std::string_view("false"));
    endValue(name);
  }
  void text(std::string_view name, std::string_view utf8) {
    if (utf8.empty()) {
      empty(name);
      return;
    }
    room();
    beginValue(name);
    flush();
    appendText(utf8);
    room();
    endValue(name);
  }

  void colour(const glm::vec4& c) {
    open("Color");
    value("r", c.r);
    value("g", c.g);
    value("b", c.b);
    value("a", c.a);
    close("Color");
  }
  void strip(const PasekWzorkow& s) {
    open("PasekWzorkow");
    value("material_id", s.material_id);
    value("pasek_y", s.pasek_y);
    close("PasekWzorkow");
  }
  void vector3(const glm::vec3& v) {
    open("Vector3");
    value("x", v.x);
    value("y", v.y);
    value("z", v.z);
    close("Vector3");
  }

  template <class T, class Each>
  void array(std::string_view name, const std::vector<T>& items, Each each) {
    if (items.empty()) {
      empty(name);
      return;
    }
    open(name);
    for (const T& item : items) each(item);
    close(name);
  }

private:
  // The record's elements nest five deep at most; names are short.
  static constexpr int kMaxDepth = 8;
  static constexpr size_t kStep = 128;
  static constexpr size_t kBuffer = 16384;
  static constexpr char kSpaces[2 * kMaxDepth + 1] = "                ";

  void room() {
    if (static_cast<size_t>(buf_ + kBuffer - p_) < kStep) flush();
  }
  void flush() {
    out_.append(buf_, static_cast<size_t>(p_ - buf_));
    p_ = buf_;
  }
  void put(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void newLine() {
    *p_++ = '\n';
    const int d = std::min(depth_, kMaxDepth);
    std::memcpy(p_, kSpaces, static_cast<size_t>(2 * d));
    p_ += 2 * d;
  }
  void beginValue(std::string_view name) {
    newLine();
    *p_++ = '<';
    put(name);
    *p_++ = '>';
  }
  void endValue(std::string_view name) {
    put("</");
    put(name);
    *p_++ = '>';
  }

  // Escapes markup and keeps the document 7-bit ASCII and well-formed: every
  // non-ASCII character (one UTF-8 sequence, or one stray byte) becomes "?",
  // and so does every control character XML 1.0 does not allow. Straight
  // into the output (the buffer is empty here).
  void appendText(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c < 0x80) {
        switch (c) {
          case '&': out_ += "&amp;"; break;
          case '<': out_ += "&lt;"; break;
          case '>': out_ += "&gt;"; break;
          case '\r': out_ += "&#xD;"; break;  // a raw CR would be read back as LF
          case '\t':
          case '\n': out_ += static_cast<char>(c); break;
          default: out_ += c < 0x20 ? '?' : static_cast<char>(c); break;
        }
        ++i;
        continue;
      }
      size_t len = 1;
      if (c >= 0xC2 && c <= 0xDF) len = 2;
      else if (c >= 0xE0 && c <= 0xEF) len = 3;
      else if (c >= 0xF0 && c <= 0xF4) len = 4;
      bool whole = i + len <= s.size();
      for (size_t k = 1; whole && k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        whole = cc >= 0x80 && cc <= 0xBF;
      }
      out_ += '?';
      i += whole ? len : 1;
    }
  }

  std::string& out_;
  int depth_ = 0;
  char buf_[kBuffer];
  char* p_ = buf_;
};

// ---------------------------------------------------------------- reader
//
// One set of reading rules (RecordReader) over two sources of elements:
//
// FastSource reads the text as it goes, without building a tree, but only
// the plain form that writers produce: elements, character data without
// entity references, a leading XML declaration, attributes on the root only.
// Anything else (comments, CDATA, entities, attributes on inner elements,
// mixed content, carriage returns inside values, a malformed document) makes
// it give up, and pugixml reads the text instead. Where it does not give up,
// it sees exactly the elements and texts pugixml would give the reader.
//
// PugiSource walks a pugixml document: any well-formed XML.

class PugiSource {
public:
  using Node = pugi::xml_node;

  static std::string_view name(Node n) { return n.name(); }

  // Element children in order, while f returns true.
  template <class F>
  void forEachChild(Node n, F f) {
    for (Node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element && !f(c)) return;
  }

  static bool isNil(Node n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const std::string_view attr = a.name();
      if (attr == "nil" || (attr.size() > 4 && attr.substr(attr.size() - 4) == ":nil")) {
        const std::string_view v = trim(a.value());
        return v == "true" || v == "1";
      }
    }
    return false;
  }

  // The element's character data (text and CDATA children joined).
  std::string_view text(Node n) {
    pugi::xml_node only;
    int parts = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
        only = c;
        ++parts;
      }
    }
    if (parts == 0) return {};
    if (parts == 1) return only.value();
    scratch_.clear();
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) scratch_ += c.value();
    return scratch_;
  }

private:
  std::string scratch_;
};

// Characters that end a run of character data for FastSource: between
// elements "<", "&" and NUL; inside a value also CR.
constexpr unsigned char kStopBetween = 1, kStopInValue = 2;
struct StopTable {
  unsigned char v[256] = {};
  constexpr StopTable() {
    for (unsigned char c : {'<', '&', '\0'}) v[c] = kStopBetween | kStopInValue;
    v[static_cast<unsigned char>('\r')] = kStopInValue;
  }
  constexpr unsigned char operator[](unsigned char c) const { return v[c]; }
};
constexpr StopTable kStops{};

class FastSource {
public:
  struct Node {
    std::string_view name;
    const char* content = nullptr;  // just after the start tag
    bool selfClosing = false;
  };

  explicit FastSource(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool failed() const { return failed_; }

  // The root element, after an optional XML declaration.
  bool root(Node& out) {
    if (startsWith("<?xml") && end_ - p_ > 5 && (isXmlSpace(p_[5]) || p_[5] == '?')) {
      for (p_ += 5;; ++p_) {
        if (end_ - p_ < 2) return fail();
        if (p_[0] == '?' && p_[1] == '>') break;
        if (!isDeclarationChar(*p_)) return fail();
      }
      p_ += 2;
    }
    skipSpace();
    if (end_ - p_ < 2 || *p_ != '<' || !isNameStart(p_[1])) return fail();
    return startTag(out, true);
  }

  // Nothing but whitespace after the root element.
  bool finish() {
    skipSpace();
    return p_ == end_ || fail();
  }

  static std::string_view name(const Node& n) { return n.name; }
  static bool isNil(const Node&) { return false; }  // inner elements here have no attributes

  // Element children in order, while f returns true; a child that f did not
  // read is skipped.
  template <class F>
  void forEachChild(const Node& n, F f) {
    if (n.selfClosing) return;
    for (;;) {
      // Character data between children: the reader does not look at it.
      while (p_ < end_ && !(kStops[static_cast<unsigned char>(*p_)] & kStopBetween)) ++p_;
      if (end_ - p_ < 2 || *p_ != '<') {
        fail();
        return;
      }
      if (p_[1] == '/') {
        endTag(n.name);
        return;
      }
      Node child;
      if (!isNameStart(p_[1]) || !startTag(child, false)) {
        fail();
        return;
      }
      const bool more = f(child);
      if (failed_) return;
      if (p_ == child.content && !child.selfClosing) skip(child, 0);
      if (failed_ || !more) return;
    }
  }

  // The character data of an element that holds only that.
  std::string_view text(const Node& n) {
    if (n.selfClosing) return {};
    const char* start = p_;
    // Entities and line ends pugixml would rewrite; NUL ends its input.
    while (p_ < end_ && !(kStops[static_cast<unsigned char>(*p_)] & kStopInValue)) ++p_;
    const std::string_view t(start, static_cast<size_t>(p_ - start));
    if (end_ - p_ < 2 || *p_ != '<' || p_[1] != '/' || !endTag(n.name)) {
      fail();
      return {};
    }
    return t;
  }

private:
  static constexpr int kMaxSkipDepth = 64;


  static bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
  }
  static bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '-' || c == '.'; }
  static bool isDeclarationChar(char c) {
    return isNameChar(c) || isXmlSpace(c) || c == '=' || c == '"' || c == '\'';
  }

  bool fail() {
    failed_ = true;
    return false;
  }
  bool startsWith(std::string_view s) const {
    return static_cast<size_t>(end_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
  }
  void skipSpace() {
    while (p_ < end_ && isXmlSpace(*p_)) ++p_;
  }

  // At "<name": the name, attributes (root only), and ">" or "/>".
  bool startTag(Node& out, bool attributes) {
    const char* name = ++p_;
    while (p_ < end_ && isNameChar(*p_)) ++p_;
    out.name = std::string_view(name, static_cast<size_t>(p_ - name));
    for (;;) {
      const char* before = p_;
      skipSpace();
      if (p_ == end_) return fail();
      if (*p_ == '>') {
        ++p_;
        break;
      }
      if (*p_ == '/') {
        if (end_ - p_ < 2 || p_[1] != '>') return fail();
        p_ += 2;
        out.selfClosing = true;
        break;
      }
      if (!attributes || p_ == before || !isNameStart(*p_)) return fail();
      while (p_ < end_ && isNameChar(*p_)) ++p_;
      skipSpace();
      if (p_ == end_ || *p_ != '=') return fail();
      ++p_;
      skipSpace();
      if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return fail();
      const char quote = *p_++;
      while (p_ < end_ && *p_ != quote) {
        if (*p_ == '<' || *p_ == '&' || *p_ == '\0') return fail();
        ++p_;
      }
      if (p_ == end_) return fail();
      ++p_;
    }
    out.content = p_;
    return true;
  }

  // At "</": the end tag of `name`.
  bool endTag(std::string_view name) {
    p_ += 2;
    if (static_cast<size_t>(end_ - p_) < name.size() || (!name.empty() && *p_ != name.front()) ||
        std::memcmp(p_, name.data(), name.size()) != 0)
      return fail();
    p_ += name.size();
    if (p_ < end_ && isNameChar(*p_)) return fail();
    skipSpace();
    if (p_ == end_ || *p_ != '>') return fail();
    ++p_;
    return true;
  }

  void skip(const Node& n, int depth) {
    if (depth > kMaxSkipDepth) {
      fail();
      return;
    }
    forEachChild(n, [&](const Node& c) {
      skip(c, depth + 1);
      return true;
    });
  }

  const char* p_;
  const char* end_;
  bool failed_ = false;
};

// The reading rules: children in any order, unknown elements ignored,
// scalars and arrays from their first element, every list element appended,
// missing elements keep the record's defaults.
template <class Source>
class RecordReader {
public:
  using Node = typename Source::Node;

  explicit RecordReader(Source& source) : src_(source) {}

  bool ok = true;

  DzbanekSave read(const Node& root) {
    DzbanekSave r;
    unsigned seen = 0;
    auto first = [&seen](unsigned bit) {
      if (seen & bit) return false;
      seen |= bit;
      return true;
    };
    src_.forEachChild(root, [&](const Node& c) {
      const std::string_view n = Source::name(c);
      if (n == "history_updated") {
        if (first(1u << 0)) r.history_updated = readBool(c);
      } else if (n == "guid_name") {
        if (first(1u << 1)) {
          if (Source::isNil(c)) r.guid_name.reset();
          else r.guid_name = std::string(src_.text(c));
        }
      } else if (n == "glinka_id") {
        if (first(1u << 2)) r.glinka_id = readInt(c);
      } else if (n == "ornament_id") {
        if (first(1u << 3)) r.ornament_id = readInt(c);
      } else if (n == "height") {
        if (first(1u << 4)) r.height = readFloat(c);
      } else if (n == "historia_farby") {
        src_.forEachChild(c, [&](const Node& a) {
          if (Source::name(a) == "ArrayOfColor") r.historia_farby.push_back(readColours(a));
          return ok;
        });
      } else if (n == "historia_wzorkow") {
        src_.forEachChild(c, [&](const Node& a) {
          if (Source::name(a) == "ArrayOfPasekWzorkow") r.historia_wzorkow.push_back(readStrips(a));
          return ok;
        });
      } else if (n == "save_farby") {
        if (first(1u << 7)) {
          if (Source::isNil(c)) r.save_farby.reset();
          else r.save_farby = readColours(c);
        }
      } else if (n == "save_wzorkow") {
        if (first(1u << 8)) r.save_wzorkow = readStrips(c);
      } else if (n == "Skale") {
        if (first(1u << 9)) r.Skale = readVectors(c);
      } else if (n == "save_id") {
        if (first(1u << 10)) r.save_id = readInt(c);
      } else if (n == "bump_id") {
        if (first(1u << 11)) r.bump_id = readInt(c);
      } else if (n == "version") {
        if (first(1u << 12)) r.version = readInt(c);
      }
      return ok;
    });
    return r;
  }

private:
  bool readBool(const Node& n) {
    const std::string_view t = trim(src_.text(n));
    if (t == "true" || t == "1") return true;
    if (t != "false" && t != "0") ok = false;
    return false;
  }

  int readInt(const Node& n) {
    std::string_view t = trim(src_.text(n));
    if (!t.empty() && t.front() == '+') {
      t.remove_prefix(1);
      if (!t.empty() && t.front() == '-') t = {};
    }
    int v = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size()) {
      ok = false;
      return 0;
    }
    return v;
  }

  float readFloat(const Node& n) {
    const std::optional<float> v = parseRecordFloat(src_.text(n));
    if (!v) ok = false;
    return v.value_or(0.0f);
  }

  // Children of a compound element: each named child taken once, others ignored.
  template <size_t N, class Set>
  void readFields(const Node& n, const std::string_view (&names)[N], Set set) {
    unsigned seen = 0;
    src_.forEachChild(n, [&](const Node& c) {
      const std::string_view name = Source::name(c);
      for (size_t k = 0; k < N; ++k) {
        if (name == names[k] && !(seen & (1u << k))) {
          seen |= 1u << k;
          set(k, c);
          break;
        }
      }
      return ok;
    });
  }

  glm::vec4 readColour(const Node& n) {
    static constexpr std::string_view names[] = {"r", "g", "b", "a"};
    glm::vec4 c(0.0f);
    readFields(n, names, [&](size_t k, const Node& e) { c[static_cast<glm::length_t>(k)] = readFloat(e); });
    return c;
  }

  glm::vec3 readVector(const Node& n) {
    static constexpr std::string_view names[] = {"x", "y", "z"};
    glm::vec3 v(0.0f);
    readFields(n, names, [&](size_t k, const Node& e) { v[static_cast<glm::length_t>(k)] = readFloat(e); });
    return v;
  }

  PasekWzorkow readStrip(const Node& n) {
    static constexpr std::string_view names[] = {"material_id", "pasek_y"};
    PasekWzorkow s;
    readFields(n, names, [&](size_t k, const Node& e) { (k == 0 ? s.material_id : s.pasek_y) = readInt(e); });
    return s;
  }

  template <class T, class ReadOne>
  std::vector<T> readArray(const Node& n, std::string_view itemName, ReadOne readOne) {
    std::vector<T> items;
    src_.forEachChild(n, [&](const Node& c) {
      if (Source::name(c) == itemName) items.push_back(readOne(c));
      return ok;
    });
    return items;
  }

  std::vector<glm::vec4> readColours(const Node& n) {
    return readArray<glm::vec4>(n, "Color", [this](const Node& c) { return readColour(c); });
  }
  std::vector<PasekWzorkow> readStrips(const Node& n) {
    return readArray<PasekWzorkow>(n, "PasekWzorkow", [this](const Node& c) { return readStrip(c); });
  }
  std::vector<glm::vec3> readVectors(const Node& n) {
    return readArray<glm::vec3>(n, "Vector3", [this](const Node& c) { return readVector(c); });
  }

  Source& src_;
};

// The text from its first "<".
bool fromFirstBracket(std::string_view& text) {
  const size_t start = text.find('<');
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  return true;
}

}  // namespace

namespace pot_xml_paths {

bool readFast(std::string_view text, std::optional<DzbanekSave>& out) {
  out.reset();
  if (!fromFirstBracket(text)) return true;
  FastSource src(text);
  FastSource::Node root;
  if (!src.root(root) || root.name != kRootName) return false;
  RecordReader<FastSource> reader(src);
  DzbanekSave record = reader.read(root);
  if (src.failed()) return false;
  // A value that is not a number or boolean: pugixml would hand the reader
  // the same element, so the answer is the same without reading further.
  if (!reader.ok) return true;
  if (!src.finish()) return false;
  out = std::move(record);
  return true;
}

std::optional<DzbanekSave> readWithPugixml(std::string_view text) {
  if (!fromFirstBracket(text)) return std::nullopt;
  pugi::xml_document doc;
  const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
  if (!doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8)) return std::nullopt;
  const pugi::xml_node root = doc.document_element();
  if (!root || kRootName != root.name()) return std::nullopt;
  PugiSource src;
  RecordReader<PugiSource> reader(src);
  DzbanekSave record = reader.read(root);
  if (!reader.ok) return std::nullopt;
  return record;
}

}  // namespace pot_xml_paths

std::string formatRecordFloat(float value) {
  char buf[kMaxFloatText];
  return std::string(buf, writeFloat(buf, value));
}

std::optional<float> parseRecordFloat(std::string_view text) {
  const std::string_view t = trim(text);
#ifndef GLZ_FLOAT_FROM_STRTOF
  // The common case straight through from_chars: a sign, then a digit or a
  // point. from_chars takes no "+" and reads "inf"/"nan" only from a letter,
  // so with those two kept out it accepts exactly the grammar below.
  const size_t body = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (body < t.size() && (isDigit(t[body]) || t[body] == '.')) {
    const char* from = t.data() + (t[0] == '+' ? 1 : 0);
    const char* end = t.data() + t.size();
    float v = 0.0f;
    const auto res = std::from_chars(from, end, v, std::chars_format::general);
    if (res.ptr != end) return std::nullopt;
    if (res.ec == std::errc()) return v;
  }
#endif
  return parseFloatChecked(t);
}

std::string toXml(const DzbanekSave& r) {
  std::string out;
  // About 110 bytes per colour element; most of a large record is its paint history.
  size_t colours = r.save_farby ? r.save_farby->size() : 0;
  for (const auto& snapshot : r.historia_farby) colours += snapshot.size();
  size_t strips = r.save_wzorkow.size();
  for (const auto& snapshot : r.historia_wzorkow) strips += snapshot.size();
  out.reserve(4096 + colours * 112 + strips * 100 + r.Skale.size() * 96 +
              (r.guid_name ? r.guid_name->size() * 5 : 0));
  out += kDeclaration;
  out += '\n';
  out += kRootOpen;
  XmlOut x(out);
  x.enter();
  x.value("history_updated", r.history_updated);
  if (r.guid_name) x.text("guid_name", *r.guid_name);
  x.value("glinka_id", r.glinka_id);
  x.value("ornament_id", r.ornament_id);
  x.value("height", r.height);
  x.array("historia_farby", r.historia_farby, [&x](const std::vector<glm::vec4>& snapshot) {
    x.array("ArrayOfColor", snapshot, [&x](const glm::vec4& c) { x.colour(c); });
  });
  x.array("historia_wzorkow", r.historia_wzorkow, [&x](const std::vector<PasekWzorkow>& snapshot) {
    x.array("ArrayOfPasekWzorkow", snapshot, [&x](const PasekWzorkow& s) { x.strip(s); });
  });
  if (r.save_farby) x.array("save_farby", *r.save_farby, [&x](const glm::vec4& c) { x.colour(c); });
  x.array("save_wzorkow", r.save_wzorkow, [&x](const PasekWzorkow& s) { x.strip(s); });
  x.array("Skale", r.Skale, [&x](const glm::vec3& v) { x.vector3(v); });
  x.value("save_id", r.save_id);
  x.value("bump_id", r.bump_id);
  x.value("version", r.version);
  x.close(kRootName);
  x.finish();
  return out;
}

std::optional<DzbanekSave> fromXml(std::string_view text) {
  try {
    std::optional<DzbanekSave> record;
    if (pot_xml_paths::readFast(text, record)) return record;
    return pot_xml_paths::readWithPugixml(text);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace glz
