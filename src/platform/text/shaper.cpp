/*
 * Turns logical-order text into the visual order a left-to-right layout can draw, using FriBidi.
 * The text is split at newlines and each line is processed alone, so neither direction nor letter
 * joining carries across a line break. Within a line, character types give embedding levels, these
 * steer the Arabic joining, and reordering comes last. The character tests work on bare code
 * points and need no shaping first.
 */
#include "platform/text/shaper.h"

#include <fribidi.h>

#include <vector>

#include "platform/text/utf8.h"

namespace glz {
namespace {

long g_shaped = 0;

// One line, logical order in, visual order out.
void shapeLine(std::u32string_view line, std::string& out) {
  const auto len = static_cast<FriBidiStrIndex>(line.size());
  if (len == 0) return;
  std::vector<FriBidiChar> str(line.begin(), line.end());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> joining(str.size());

  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  // The base direction is fixed, not detected, so a line that begins with Latin letters is still
  // laid out from the right.
  FriBidiParType base = FRIBIDI_PAR_RTL;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) {
    out += utf8::encode(line);
    return;
  }
  fribidi_get_joining_types(str.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  // REORDER_NSM puts vowel marks back behind their letter after the reversal; TextMeshBuilder
  // relies on that when it centres a mark over the letter drawn before it.
  const FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_REORDER_NSM |
                             FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA;
  fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
  if (!fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr)) {
    out += utf8::encode(line);
    return;
  }
  for (FriBidiChar c : str) {
    // A ligature leaves a filler where its second letter was; bidi controls
    // have no glyph either.
    if (c == FRIBIDI_CHAR_FILL || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069))
      continue;
    utf8::append(out, char32_t(c));
  }
}

}  // namespace

std::string TextShaper::shapeRightToLeft(std::string_view text) {
  ++g_shaped;
  std::string out;
  out.reserve(text.size() + 8);
  std::u32string line;
  size_t start = 0;
  // The <= gives a text ending in a newline its last, empty line: for "a\n" the second pass starts
  // at 2, finds no newline and stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    bool last = end == std::string_view::npos;
    std::string_view part = text.substr(start, last ? std::string_view::npos : end - start);
    // Taken off before shaping so that reordering cannot move it away from the line's end.
    bool cr = !part.empty() && part.back() == '\r';
    if (cr) part.remove_suffix(1);
    line.clear();
    utf8::decode(part, line);
    shapeLine(line, out);
    if (cr) out.push_back('\r');
    if (last) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

long TextShaper::shapedCount() { return g_shaped; }

bool TextShaper::isRightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

bool TextShaper::isNonSpacingMark(char32_t c) { return fribidi_get_bidi_type(FriBidiChar(c)) == FRIBIDI_TYPE_NSM; }

bool TextShaper::startsRightToLeft(std::u32string_view text) {
  // Digits, spaces and punctuation are not strong, so "12 ab" is decided by the "a" and gives
  // false.
  for (char32_t c : text) {
    if (isRightToLeft(c)) return true;
    FriBidiCharType t = fribidi_get_bidi_type(FriBidiChar(c));
    if (FRIBIDI_IS_STRONG(t)) return FRIBIDI_IS_RTL(t);
  }
  return false;
}

}  // namespace glz
