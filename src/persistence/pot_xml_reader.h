#pragma once
// The pot record's reading rules (RecordReader) and the two readers behind
// fromXml that apply them to two sources of elements:
//
// The fast reader (pot_xml_fast_reader.cpp) reads the text as it goes,
// without building a tree, but only the plain form that writers produce:
// elements, character data without entity references, a leading XML
// declaration, attributes on the root only. Anything else (comments, CDATA,
// entities, attributes on inner elements, mixed content, carriage returns
// inside values, a malformed document) makes it give up, and the tolerant
// reader reads the text instead. Where it does not give up, it sees exactly
// the elements and texts the tolerant reader would give the rules.
//
// The tolerant reader (pot_xml_tolerant_reader.cpp) walks a pugixml
// document: any well-formed XML.
//
// A source has a Node type and name(node), isNil(node), forEachChild(node, f)
// (element children in order while f returns true) and text(node).
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "persistence/pot_record.h"
#include "persistence/pot_xml_float.h"
#include "persistence/pot_xml_text.h"

namespace glz {

// The two readers, also for the reader's fuzz target and the tests that hold
// them to the same answers. readFast returns false when the text is not in
// the plain form it handles (then readWithPugixml decides).
namespace pot_xml_paths {
bool readFast(std::string_view text, std::optional<DzbanekSave>& out);
std::optional<DzbanekSave> readWithPugixml(std::string_view text);
}  // namespace pot_xml_paths

namespace pot_xml_reading {

using pot_xml_text::trim;

// The text from its first "<".
inline bool fromFirstBracket(std::string_view& text) {
  const size_t start = text.find('<');
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  return true;
}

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

}  // namespace pot_xml_reading
}  // namespace glz
