#pragma once
// Where a line of text may break, and how far a justified line may stretch.
//
// Japanese and Chinese break between any two characters, except that no line
// may start with closing punctuation, small kana or an iteration mark (、。」
// ょ ー ...) and no line may end with an opening bracket (「（ ...): the
// character that would break a rule goes down to the next line with its
// neighbour. Text with spaces breaks at spaces.
//
// A justified line spreads its words to both edges; when that would make a
// gap wider than MaxJustifyGap spaces (a narrow column, a long word after a
// short one) the line is set ragged with plain spaces instead.
#include <string_view>
#include <vector>

namespace glz {

// Widest gap a justified line may have, in spaces.
constexpr float kMaxJustifyGap = 3.0f;

bool IsNoLineStart(char32_t c);
bool IsNoLineEnd(char32_t c);
// A Japanese or Chinese line may end after `before` and the next start with `after`.
bool CanBreakBetween(char32_t before, char32_t after);

// Lines of one paragraph of Japanese or Chinese text whose characters have the
// given advances, none wider than `width` where the rules allow: the index at
// which each line after the first begins. A character goes to the next line
// when the line's width would reach `width` with it (one as wide as the box
// leaves an empty line before it).
void BreakAsianLines(std::u32string_view text, const std::vector<float>& advances, float width,
                     std::vector<size_t>& starts);

// The gap after each word of a line of `words` words with `slack` room left at
// its end when set with plain gaps of `space`: the gap that fills the line
// (justified), or `space` for the paragraph's last line, a line of one word,
// and a line whose gaps would grow past maxGap spaces (ragged).
float JustifiedGap(float space, float slack, int words, bool lastLine, float maxGap = kMaxJustifyGap);

// Where to split a caption in two lines: the break nearest its middle (a space,
// or between two characters of Japanese or Chinese text that the rules
// allow); npos when it has none. The split drops the space it breaks at.
size_t MiddleBreak(std::u32string_view text);

}  // namespace glz
