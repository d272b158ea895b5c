#include "text/line_breaks.h"

#include <cstdlib>

namespace glz {
namespace {

// Closing punctuation, small kana, prolonged sound and iteration marks.
constexpr std::u32string_view kNoStart =
    U"、。，．,.)）]］}｝〕〉》」』】〙〗〟’”｠»・：；:;!！?？‼⁇⁈⁉…‥ー"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻ゝゞヽヾ"
    U"％%‰℃";
// Opening brackets and quotes.
constexpr std::u32string_view kNoEnd = U"(（[［{｛〔〈《「『【〘〖〝‘“｟«";

bool isCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

}  // namespace

bool IsNoLineStart(char32_t c) { return kNoStart.find(c) != std::u32string_view::npos; }
bool IsNoLineEnd(char32_t c) { return kNoEnd.find(c) != std::u32string_view::npos; }
bool CanBreakBetween(char32_t before, char32_t after) { return !IsNoLineEnd(before) && !IsNoLineStart(after); }

void BreakAsianLines(std::u32string_view text, const std::vector<float>& advances, float width,
                     std::vector<size_t>& starts) {
  starts.clear();
  size_t lineStart = 0;
  float used = 0;
  for (size_t i = 0; i < text.size() && i < advances.size(); ++i) {
    if (width <= used + advances[i]) {
      // Push characters down until the break keeps the rules; a line that
      // has no allowed break at all breaks where it is full. (A character as
      // wide as the box moves down even from an empty line.)
      size_t b = i;
      if (i > lineStart + 1) {
        while (b > lineStart + 1 && !CanBreakBetween(text[b - 1], text[b])) --b;
        if (!CanBreakBetween(text[b - 1], text[b])) b = i;
      }
      starts.push_back(b);
      lineStart = b;
      used = 0;
      for (size_t k = b; k < i; ++k) used += advances[k];
    }
    used += advances[i];
  }
}

float JustifiedGap(float space, float slack, int words, bool lastLine, float maxGap) {
  if (lastLine || words < 2) return space;
  const float gap = space + slack / float(words - 1);
  return gap > space * maxGap ? space : gap;
}

size_t MiddleBreak(std::u32string_view text) {
  const size_t middle = text.size() / 2;
  size_t best = std::u32string_view::npos;
  auto better = [&](size_t at) {
    if (best == std::u32string_view::npos ||
        std::labs(long(at) - long(middle)) < std::labs(long(best) - long(middle)))
      best = at;
  };
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == U' ') better(i);
    else if (isCjk(text[i - 1]) && isCjk(text[i]) && CanBreakBetween(text[i - 1], text[i])) better(i);
  }
  return best;
}

}  // namespace glz
