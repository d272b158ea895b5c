/*
 * Builds a small XML report by hand: toXml writes the number and each text that is set, passing
 * the texts through escaped() so that markup characters and non-ASCII text cannot break the
 * document. GenerateRaport logs and returns the report of a default object, which holds bugID 0
 * and no text elements.
 */
#include "shell/console/bug_reporter.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace glz {

namespace {

// Escaped for element text, everything past ASCII as a character reference.
std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
          if (c < 0x20 && c != '\n' && c != '\t' && c != '\r') out += fmt::format("&#x{:X};", c);
          else out += char(c);
      }
      ++i;
      continue;
    }
    // One UTF-8 sequence; a broken one becomes U+FFFD.
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // Keeps the payload bits of the lead byte; each following byte adds six more. For the bytes C3
    // A9 this gives 3, then 3 * 64 + 0x29 = 0xE9, written as "&#xE9;".
    uint32_t cp = len == 4 ? c & 0x07u : len == 3 ? c & 0x0Fu : c & 0x1Fu;
    // Checks the length before the loop, so a sequence cut off at the end of the text is never
    // read past it.
    bool ok = len > 0 && i + size_t(len) <= text.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    out += fmt::format("&#x{:X};", ok ? cp : 0xFFFDu);
    // After a broken sequence only one byte is skipped, so the next is examined afresh: C3 41
    // becomes "&#xFFFD;" followed by "A".
    i += ok ? size_t(len) : 1;
  }
  return out;
}

}  // namespace

std::string Raport::toXml() const {
  std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>)"
                    "\n"
                    R"(<Raport xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)"
                    "\n";
  xml += fmt::format("  <bugID>{}</bugID>\n", bugID);
  auto text = [&](const char* tag, const std::optional<std::string>& v) {
    // Unset and empty differ: an unset text writes nothing, an empty one writes an element with no
    // content.
    if (v) xml += fmt::format("  <{0}>{1}</{0}>\n", tag, escaped(*v));
  };
  text("name", name);
  text("model", model);
  text("systemName", systemName);
  text("systemVersion", systemVersion);
  xml += "</Raport>";
  return xml;
}

std::string BugReporter::GenerateRaport() {
  const std::string xml = Raport{}.toXml();
  Log::info(xml);
  return xml;
}

}  // namespace glz
