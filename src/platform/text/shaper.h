#pragma once
// Right-to-left shaping for display (FriBidi). Arabic letters become their
// joined presentation forms (lam-alef as one ligature), vowel marks stay and
// follow their letter, digits stay Western and read left to right, and each
// line comes out in visual order: the glyphs are then drawn left to right
// like any other text.
#include <string>
#include <string_view>

namespace glz {

class TextShaper {
public:
  // Shapes every line of the text (lines end at "\n"; "\r" is kept with its
  // line) as a right-to-left paragraph.
  static std::string shapeRightToLeft(std::string_view utf8);
  // How many texts have been shaped since the start (tests check that a table
  // is shaped once per load).
  static long shapedCount();

  // Whether a code point belongs to a right-to-left script (Arabic, its
  // supplements and presentation forms, Hebrew).
  static bool isRightToLeft(char32_t c);
  // Whether a code point is a mark drawn on the letter before it (Arabic
  // vowel marks, combining accents): it takes no room of its own.
  static bool isNonSpacingMark(char32_t c);
  // Whether the first strong letter of the text is right-to-left.
  static bool startsRightToLeft(std::u32string_view text);
};

}  // namespace glz
