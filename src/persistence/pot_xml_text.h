#pragma once
// What the pot record's writer, its two readers and its float text share:
// the root element's name and the few character classes of XML they test.
#include <string_view>

namespace glz::pot_xml_text {

constexpr std::string_view kRootName = "DzbanekSave";

inline bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string_view trim(std::string_view s) {
  while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace glz::pot_xml_text
