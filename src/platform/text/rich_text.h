#pragma once
// Rich-text markup of captions: <color=#RRGGBB>..</color> (also #RGB,
// #RRGGBBAA and a few colour names), <size=N>..</size> in pixels, and <b>,
// <i> (accepted and dropped: the fonts have no faces for them). Tags nest. A
// tag that is not well formed, or a closing tag with nothing open, stays in
// the text as written.
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace glz {

struct StyledChar {
  char32_t c = 0;
  Color color;
  int size = 0;  // pixels
};

// Appends the characters of the text with their colour and size to out
// (out is cleared first; its capacity is reused).
void parseRichText(std::string_view utf8, const Color& baseColor, int baseSize, bool markup,
                   std::vector<StyledChar>& out);

// A colour in markup spelling: "#RGB", "#RRGGBB", "#RRGGBBAA" or a name
// (black, white, red, green, blue, yellow, cyan, magenta, grey/gray, orange).
bool parseMarkupColor(std::string_view text, Color& out);

}  // namespace glz
