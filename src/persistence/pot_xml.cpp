#include "persistence/pot_xml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#define GLZ_FLOAT_FROM_STRTOF 1
#endif
#ifdef GLZ_FLOAT_FROM_STRTOF
#include <locale.h>
#endif

namespace glz {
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

void appendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  // fmt gives the shortest digits that round-trip a float; only the layout
  // (where the point goes, when to use an exponent) is changed below.
  char buf[64];
  const auto res = fmt::format_to_n(buf, sizeof(buf), "{}", value);
  std::string_view text(buf, std::min(res.size, sizeof(buf)));

  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  char digits[40];
  int count = 0;
  int intDigits = -1;  // digits before the point
  int exponent = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      intDigits = count;
    } else if (isDigit(text[i]) && count < static_cast<int>(sizeof(digits))) {
      digits[count++] = text[i];
    }
  }
  if (intDigits < 0) intDigits = count;
  if (i < text.size()) {
    std::string_view e = text.substr(i + 1);
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exponent);
  }
  // value = 0.d1d2d3... x 10^scale, with no leading or trailing zero digits.
  int first = 0;
  while (first < count && digits[first] == '0') ++first;
  const int scale = intDigits + exponent - first;
  int last = count;
  while (last > first && digits[last - 1] == '0') --last;
  const std::string_view sig(digits + first, static_cast<size_t>(last - first));

  if (negative) out += '-';
  if (sig.empty()) {
    out += '0';
    return;
  }
  // The other tools' general format: exponent form once the point would sit
  // more than max(digits, 7) places right of the first digit, or when the
  // value is below 1E-04.
  const int n = static_cast<int>(sig.size());
  const int maxDigits = std::max(n, 7);
  if (scale > maxDigits || scale < -3) {
    out += sig[0];
    if (n > 1) {
      out += '.';
      out.append(sig.substr(1));
    }
    const int e = scale - 1;
    out += 'E';
    out += e < 0 ? '-' : '+';
    const int magnitude = e < 0 ? -e : e;
    if (magnitude < 10) out += '0';
    out += fmt::format_int(magnitude).c_str();
  } else if (scale <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-scale), '0');
    out.append(sig);
  } else if (scale >= n) {
    out.append(sig);
    out.append(static_cast<size_t>(scale - n), '0');
  } else {
    out.append(sig.substr(0, static_cast<size_t>(scale)));
    out += '.';
    out.append(sig.substr(static_cast<size_t>(scale)));
  }
}

#ifdef GLZ_FLOAT_FROM_STRTOF
// Toolchains without floating-point from_chars: strtof in the "C" locale, so
// the decimal point is "." whatever locale the process runs in.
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

// ---------------------------------------------------------------- writer

class XmlOut {
public:
  explicit XmlOut(std::string& out) : out_(out) {}

  void open(std::string_view name) {
    newLine();
    out_ += '<';
    out_ += name;
    out_ += '>';
    ++depth_;
  }
  // After the root's start tag, which the caller writes with its attributes.
  void enter() { ++depth_; }
  void close(std::string_view name) {
    --depth_;
    newLine();
    out_ += "</";
    out_ += name;
    out_ += '>';
  }
  void empty(std::string_view name) {
    newLine();
    out_ += '<';
    out_ += name;
    out_ += " />";
  }
  void beginValue(std::string_view name) {
    newLine();
    out_ += '<';
    out_ += name;
    out_ += '>';
  }
  void endValue(std::string_view name) {
    out_ += "</";
    out_ += name;
    out_ += '>';
  }

  void value(std::string_view name, int v) {
    beginValue(name);
    out_ += fmt::format_int(v).c_str();
    endValue(name);
  }
  void value(std::string_view name, float v) {
    beginValue(name);
    appendFloat(out_, v);
    endValue(name);
  }
  void value(std::string_view name, bool v) {
    beginValue(name);
    out_ += v ? "true" : "false";
    endValue(name);
  }
  void text(std::string_view name, std::string_view utf8) {
    if (utf8.empty()) {
      empty(name);
      return;
    }
    beginValue(name);
    appendText(utf8);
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
  void newLine() {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
  }

  // Escapes markup and keeps the document 7-bit ASCII and well-formed: every
  // non-ASCII character (one UTF-8 sequence, or one stray byte) becomes "?",
  // and so does every control character XML 1.0 does not allow.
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
};

// ---------------------------------------------------------------- reader

class RecordReader {
public:
  bool ok = true;

  DzbanekSave read(pugi::xml_node root) {
    DzbanekSave r;
    unsigned seen = 0;
    // Scalars and arrays take their first element; list elements all append.
    auto first = [&seen](unsigned bit) {
      if (seen & bit) return false;
      seen |= bit;
      return true;
    };
    for (pugi::xml_node c = root.first_child(); c && ok; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const std::string_view n = c.name();
      if (n == "history_updated") {
        if (first(1u << 0)) r.history_updated = readBool(c);
      } else if (n == "guid_name") {
        if (first(1u << 1)) {
          if (isNil(c)) r.guid_name.reset();
          else r.guid_name = std::string(textOf(c));
        }
      } else if (n == "glinka_id") {
        if (first(1u << 2)) r.glinka_id = readInt(c);
      } else if (n == "ornament_id") {
        if (first(1u << 3)) r.ornament_id = readInt(c);
      } else if (n == "height") {
        if (first(1u << 4)) r.height = readFloat(c);
      } else if (n == "historia_farby") {
        for (pugi::xml_node a = c.first_child(); a && ok; a = a.next_sibling())
          if (isElement(a, "ArrayOfColor")) r.historia_farby.push_back(readColours(a));
      } else if (n == "historia_wzorkow") {
        for (pugi::xml_node a = c.first_child(); a && ok; a = a.next_sibling())
          if (isElement(a, "ArrayOfPasekWzorkow")) r.historia_wzorkow.push_back(readStrips(a));
      } else if (n == "save_farby") {
        if (first(1u << 7)) {
          if (isNil(c)) r.save_farby.reset();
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
    }
    return r;
  }

private:
  static bool isElement(pugi::xml_node n, std::string_view name) {
    return n.type() == pugi::node_element && name == n.name();
  }

  static bool isNil(pugi::xml_node n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const std::string_view name = a.name();
      if (name == "nil" || (name.size() > 4 && name.substr(name.size() - 4) == ":nil")) {
        const std::string_view v = trim(a.value());
        return v == "true" || v == "1";
      }
    }
    return false;
  }

  // The element's character data (text and CDATA children joined).
  std::string_view textOf(pugi::xml_node n) {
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

  bool readBool(pugi::xml_node n) {
    const std::string_view t = trim(textOf(n));
    if (t == "true" || t == "1") return true;
    if (t != "false" && t != "0") ok = false;
    return false;
  }

  int readInt(pugi::xml_node n) {
    std::string_view t = trim(textOf(n));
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

  float readFloat(pugi::xml_node n) {
    const std::optional<float> v = parseRecordFloat(textOf(n));
    if (!v) ok = false;
    return v.value_or(0.0f);
  }

  // Children of a compound element: each named child taken once, others ignored.
  template <size_t N, class Set>
  void readFields(pugi::xml_node n, const std::string_view (&names)[N], Set set) {
    unsigned seen = 0;
    for (pugi::xml_node c = n.first_child(); c && ok; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const std::string_view name = c.name();
      for (size_t k = 0; k < N; ++k) {
        if (name == names[k] && !(seen & (1u << k))) {
          seen |= 1u << k;
          set(k, c);
          break;
        }
      }
    }
  }

  glm::vec4 readColour(pugi::xml_node n) {
    static constexpr std::string_view names[] = {"r", "g", "b", "a"};
    glm::vec4 c(0.0f);
    readFields(n, names, [&](size_t k, pugi::xml_node e) { c[static_cast<glm::length_t>(k)] = readFloat(e); });
    return c;
  }

  glm::vec3 readVector(pugi::xml_node n) {
    static constexpr std::string_view names[] = {"x", "y", "z"};
    glm::vec3 v(0.0f);
    readFields(n, names, [&](size_t k, pugi::xml_node e) { v[static_cast<glm::length_t>(k)] = readFloat(e); });
    return v;
  }

  PasekWzorkow readStrip(pugi::xml_node n) {
    static constexpr std::string_view names[] = {"material_id", "pasek_y"};
    PasekWzorkow s;
    readFields(n, names, [&](size_t k, pugi::xml_node e) { (k == 0 ? s.material_id : s.pasek_y) = readInt(e); });
    return s;
  }

  template <class T, class ReadOne>
  std::vector<T> readArray(pugi::xml_node n, std::string_view itemName, ReadOne readOne) {
    std::vector<T> items;
    for (pugi::xml_node c = n.first_child(); c && ok; c = c.next_sibling())
      if (isElement(c, itemName)) items.push_back(readOne(c));
    return items;
  }

  std::vector<glm::vec4> readColours(pugi::xml_node n) {
    return readArray<glm::vec4>(n, "Color", [this](pugi::xml_node c) { return readColour(c); });
  }
  std::vector<PasekWzorkow> readStrips(pugi::xml_node n) {
    return readArray<PasekWzorkow>(n, "PasekWzorkow", [this](pugi::xml_node c) { return readStrip(c); });
  }
  std::vector<glm::vec3> readVectors(pugi::xml_node n) {
    return readArray<glm::vec3>(n, "Vector3", [this](pugi::xml_node c) { return readVector(c); });
  }

  std::string scratch_;
};

}  // namespace

std::string formatRecordFloat(float value) {
  std::string out;
  appendFloat(out, value);
  return out;
}

std::optional<float> parseRecordFloat(std::string_view text) {
  const std::string_view t = trim(text);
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

std::string toXml(const DzbanekSave& r) {
  std::string out;
  // About 110 bytes per colour element; most of a large record is its paint history.
  size_t colours = r.save_farby ? r.save_farby->size() : 0;
  for (const auto& snapshot : r.historia_farby) colours += snapshot.size();
  out.reserve(4096 + colours * 112 + (r.historia_wzorkow.size() + 1) * 32 * 90);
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
  return out;
}

std::optional<DzbanekSave> fromXml(std::string_view text) {
  try {
    const size_t start = text.find('<');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    pugi::xml_document doc;
    const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (!root || kRootName != root.name()) return std::nullopt;
    RecordReader reader;
    DzbanekSave record = reader.read(root);
    if (!reader.ok) return std::nullopt;
    return record;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace glz
