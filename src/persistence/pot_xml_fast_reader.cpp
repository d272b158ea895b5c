// The pot record's fast reader: the plain form writers produce, read as it
// goes (see pot_xml_reader.h for what it leaves to the tolerant reader).
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "persistence/pot_xml_reader.h"

namespace glz {

using pot_xml_text::isDigit;
using pot_xml_text::isXmlSpace;
using pot_xml_text::kRootName;
using pot_xml_reading::RecordReader;

namespace {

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

}  // namespace

namespace pot_xml_paths {

bool readFast(std::string_view text, std::optional<DzbanekSave>& out) {
  out.reset();
  if (!pot_xml_reading::fromFirstBracket(text)) return true;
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

}  // namespace pot_xml_paths
}  // namespace glz
