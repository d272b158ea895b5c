/*
 * Builds the portal's pages as strings and checks text meant for them. htmlPage escapes the title
 * itself but inserts the body as it stands, so callers must pass outside text through escapeHtml
 * while they build the body. cleanUtf8 only judges text and changes nothing; it does not replace
 * escaping, as it accepts "<" and "&". The functions share no changing state, so their order
 * matters only to the caller.
 */
#include "portal/html.h"

#include <fmt/format.h>

#include <ctime>

namespace glz::portal {

// A single pass, so the entities it adds are not escaped again, but calling it twice is not
// harmless: "&lt;" becomes "&amp;lt;". Both kinds of quote are replaced, so the result fits
// attributes quoted either way. Working by bytes leaves UTF-8 whole, because every byte of a
// multi-byte character is 0x80 or above and matches no case.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string htmlPage(std::string_view title, std::string_view body) {
  // Tuned for phones first: one column of cards, wider screens get more.
  static constexpr std::string_view kStyle = R"css(
*{box-sizing:border-box}
body{margin:0;font-family:"Noto Sans","DejaVu Sans",sans-serif;background:#f4efe8;color:#3b2a20}
header{background:#7a4a2b;color:#fff8ef;padding:14px 18px;display:flex;align-items:baseline;gap:16px;flex-wrap:wrap}
header a{color:#fff8ef;text-decoration:none}
header h1{font-size:1.4em;margin:0}
main{max-width:1200px;margin:0 auto;padding:16px}
.grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(150px,1fr));gap:14px;align-items:start}
h2{overflow-wrap:anywhere}
.card{background:#fff;border-radius:10px;box-shadow:0 1px 4px rgba(0,0,0,.15);overflow:hidden;text-decoration:none;color:inherit}
.card img{width:100%;aspect-ratio:1/1;object-fit:contain;background:#fff;display:block}
.card .who{padding:6px 10px 0;font-weight:bold;font-size:.95em;overflow-wrap:anywhere}
.card .when{padding:0 10px 8px;color:#8a7565;font-size:.85em}
.pager{display:flex;justify-content:space-between;margin:18px 0}
.pager a{background:#7a4a2b;color:#fff;padding:8px 14px;border-radius:6px;text-decoration:none}
.sheet{background:#fff;border-radius:10px;padding:16px;box-shadow:0 1px 4px rgba(0,0,0,.15);max-width:720px;margin:0 auto}
.sheet img{max-width:100%;display:block;margin:0 auto 12px}
table{border-collapse:collapse;width:100%}td,th{text-align:start;padding:6px 4px;border-bottom:1px solid #eadfd3}
.ok{color:#2d7a2d;font-weight:bold}.bad{color:#a33;font-weight:bold}
.viewer{display:block;width:100%;max-width:400px;aspect-ratio:9/16;border:0;border-radius:8px;margin:0 auto 12px;background:#cdc7c2}
.button{display:inline-block;background:#7a4a2b;color:#fff;padding:10px 18px;border-radius:6px;text-decoration:none;margin-top:12px}
)css";
  // The style goes in as an argument because its braces would be taken for placeholders in the
  // format string. Braces in the title or body are left alone for the same reason.
  return fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>{}</title><style>{}</style></head><body>"
      "<header><h1><a href=\"/gallery/filter/by/date-desc\">Glazely community</a></h1>"
      "<a href=\"/help/pot-shop\">Printing pots</a></header><main>{}</main></body></html>\n",
      escapeHtml(title), kStyle, body);
}

// 0 gives "1970-01-01". gmtime_r fills the local tm, not the static one that gmtime shares between
// callers.
std::string utcDate(long long unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

// Decodes each character to its code point and stops at the first bad one. Tabs and line breaks
// count as control characters, so only single-line text passes; empty text passes too. The
// overlong test refuses bytes such as C0 AF, which would decode to 0x2F, a second spelling of "/".
bool cleanUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) return false;
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      // The lead byte's high bits give the number of bytes that follow, and its low bits start the
      // code point. For C3 A9, extra is 1 and cp starts at 3; the second byte adds 0x29, making
      // 0xE9.
      extra = 1, cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2, cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte needed is at i + extra. Testing it here keeps the loop below from reading past
    // a character cut off at the end.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      // Each following byte must look like 10xxxxxx; its low six bits are appended to cp.
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff || (cp >= 0x80 && cp < 0xa0))
      return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace glz::portal
