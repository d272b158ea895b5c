// The pot record's writer: toXml.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/pot_xml.h"
#include "persistence/pot_xml_float.h"
#include "persistence/pot_xml_text.h"

namespace glz {

using pot_xml_text::kRootName;

namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view kRootOpen =
    R"(<DzbanekSave xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";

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
    p_ = writeRecordFloat(p_, v);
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

}  // namespace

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

}  // namespace glz
