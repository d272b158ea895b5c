/*
 * Builds the result in one pass over the format; inserted arguments are not scanned again, so
 * braces inside them stay as they are.
 */
#include "text/text_format.h"

namespace glz {

std::string formatText(std::string_view format, std::string_view arg0, std::string_view arg1, int argCount) {
  std::string out;
  out.reserve(format.size() + arg0.size() + arg1.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Doubled braces are tested before placeholders: "{{0}}" comes out as "{0}", not as the
    // argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inside = format.substr(i + 1, close - i - 1);
        // "{0}", also with an alignment or format part ("{0,5}", "{0:N0}"), which is dropped.
        std::string_view index = inside.substr(0, inside.find_first_of(",:"));
        if (index == "0" && argCount >= 1) {
          out += arg0;
          i = close;
          continue;
        }
        // With argCount 1, "{1}" fails this test and is copied character by character below.
        if (index == "1" && argCount >= 2) {
          out += arg1;
          i = close;
          continue;
        }
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace glz
