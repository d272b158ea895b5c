/*
 * Turns caption text into a flat list of characters, each with its own colour and pixel size.
 * parseRichText() walks the UTF-8 text once; at a '<' it asks readTag() whether a well-formed tag
 * starts there, and a small stack keeps the style to return to when that tag closes. Whatever is
 * not accepted as a tag is emitted as ordinary characters.
 */
#include "platform/text/rich_text.h"

#include <charconv>

#include "platform/text/utf8.h"

namespace glz {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class Tag { None, Color, Size, Bold, Italic };

struct Open {
  Tag tag;
  Color color;
  int size;
};

// Reads the tag that starts at text[i] ('<'); on success sets end past '>'.
bool readTag(std::string_view text, size_t i, size_t& end, bool& closing, Tag& tag, Color& color, int& size) {
  // The outputs count only when true is returned; some may be written before a failure, so the
  // caller passes scratch copies.
  size_t close = text.find('>', i);
  if (close == std::string_view::npos) return false;
  std::string_view body = text.substr(i + 1, close - i - 1);
  closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
    // Only a matching pair of quotes is taken off: the body color="#F00" gives the name color and
    // the value #F00.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
  }
  if (closing && eq != std::string_view::npos) return false;
  if (name == "color") {
    tag = Tag::Color;
    if (!closing && !parseMarkupColor(value, color)) return false;
  } else if (name == "size") {
    tag = Tag::Size;
    if (!closing) {
      int v = 0;
      auto r = std::from_chars(value.data(), value.data() + value.size(), v);
      // The whole value must be a number from 1 to 1000: 24 passes, while 24px leaves characters
      // unread and fails.
      if (r.ec != std::errc() || r.ptr != value.data() + value.size() || v <= 0 || v > 1000) return false;
      size = v;
    }
  } else if (name == "b" && eq == std::string_view::npos) {
    tag = Tag::Bold;
  } else if (name == "i" && eq == std::string_view::npos) {
    tag = Tag::Italic;
  } else {
    return false;
  }
  end = close + 1;
  return true;
}

}  // namespace

bool parseMarkupColor(std::string_view t, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 1}},        {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},     {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},       {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  };
  if (!t.empty() && t[0] == '#') {
    std::string_view h = t.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
    for (char c : h)
      if (hexDigit(c) < 0) return false;
    float ch[4] = {0, 0, 0, 1};
    if (h.size() <= 4) {
      // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 88 in the long
      // form. Without alpha digits the alpha stays 1.
      for (size_t k = 0; k < h.size(); ++k) ch[k] = float(hexDigit(h[k]) * 17) / 255.0f;
    } else {
      for (size_t k = 0; k < h.size() / 2; ++k)
        ch[k] = float(hexDigit(h[2 * k]) * 16 + hexDigit(h[2 * k + 1])) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  for (auto& n : kNames)
    if (n.name == t) {
      out = n.color;
      return true;
    }
  return false;
}

void parseRichText(std::string_view text, const Color& baseColor, int baseSize, bool markup,
                   std::vector<StyledChar>& out) {
  out.clear();
  // Markup nests rarely deeper than a few levels; a fixed stack keeps the
  // per-frame path free of allocations.
  constexpr int kMaxDepth = 16;
  Open stack[kMaxDepth];
  int depth = 0;
  Color color = baseColor;
  int size = baseSize;
  for (size_t i = 0; i < text.size();) {
    if (markup && text[i] == '<') {
      size_t end = 0;
      bool closing = false;
      Tag tag = Tag::None;
      Color c = color;
      int s = size;
      if (readTag(text, i, end, closing, tag, c, s)) {
        if (!closing && depth < kMaxDepth) {
          // Saves the style in force before the tag: at base size 40, a size tag of 20 pushes 40
          // and its closing tag brings 40 back. Bold and italic are pushed with the style
          // unchanged, so that their closing tags find a match.
          stack[depth++] = {tag, color, size};
          color = c;
          size = s;
          i = end;
          continue;
        }
        // Only the innermost open tag can be closed: with b and then i open, a closing b stays in
        // the text.
        if (closing && depth > 0 && stack[depth - 1].tag == tag) {
          --depth;
          color = stack[depth].color;
          size = stack[depth].size;
          i = end;
          continue;
        }
      }
    }
    // A rejected tag gives up only its '<' here; reading goes on at the next character, so a valid
    // tag further in is still found.
    char32_t ch = utf8::next(text, i);
    out.push_back({ch, color, size});
  }
}

}  // namespace glz
