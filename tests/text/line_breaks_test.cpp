// Line breaks of Japanese and Chinese text, the ragged fallback of justified
// lines and where a caption too wide for its room is split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "text/line_breaks.h"

namespace glz::test {
namespace {

// Lines of `text` with every character one unit wide in a box `width` wide.
std::vector<std::string> asianLines(const std::string& text, float width) {
  const std::u32string t = utf8::decode(text);
  std::vector<float> advances(t.size(), 1.0f);
  std::vector<size_t> starts;
  BreakAsianLines(t, advances, width, starts);
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t s : starts) {
    lines.push_back(utf8::encode(std::u32string_view(t).substr(from, s - from)));
    from = s;
  }
  lines.push_back(utf8::encode(std::u32string_view(t).substr(from)));
  return lines;
}

TEST(LineBreaks, NoJapaneseLineStartsWithClosingPunctuationOrSmallKanaNorEndsWithAnOpeningBracket) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      // Plain characters break where the line is full (a character that would
      // end at the edge goes down).
      {"あいうえおかきくけこ", 5.5f, {"あいうえお", "かきくけこ"}},
      {"あいうえおか", 5.0f, {"あいうえ", "おか"}},
      // A comma, a full stop, a small kana, a closing bracket or the long
      // vowel mark would start the line: the character before goes down with it.
      {"あいうえお、かきく", 5.5f, {"あいうえ", "お、かきく"}},
      {"あいうえお。", 5.5f, {"あいうえ", "お。"}},
      {"あいうえきょう", 5.5f, {"あいうえ", "きょう"}},
      // The closing bracket may not start the line and the opening one may not
      // end it: the whole bracket goes down.
      {"あいう（え）お", 5.5f, {"あいう", "（え）お"}},
      {"あいうえコーヒー", 5.5f, {"あいうえ", "コーヒー"}},
      // Two closers in a row go down together with the character before.
      {"あいうえお」。", 5.5f, {"あいうえ", "お」。"}},
      // An opening bracket would end the line: it goes down.
      {"あいうえ「おか」", 5.5f, {"あいうえ", "「おか」"}},
      // Chinese follows the same rules.
      {"我们今天去，好吗", 5.5f, {"我们今天", "去，好吗"}},
      // A line made only of closers cannot keep the rules: it breaks where it is full.
      {"、、、、、、", 3.5f, {"、、、", "、、、"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(asianLines(c.text, c.width), c.lines);
  }
}

TEST(LineBreaks, JustifiedGapsFallBackToPlainSpacesPastTheLimit) {
  struct Case {
    float slack;
    int words;
    bool last;
    float gap;
  } cases[] = {
      {4, 5, false, 2},      // 1 + 4/4: spread to both edges
      {8, 5, false, 3},      // exactly at the limit of 3 spaces: still justified
      {9, 5, false, 1},      // 1 + 9/4 = 3.25 spaces: ragged
      {30, 2, false, 1},     // a narrow column with two words and a wide hole: ragged
      {1, 1, false, 1},      // one word: nothing to spread
      {2, 4, true, 1},       // the paragraph's last line is plain
      {0, 3, false, 1},      // a full line keeps plain gaps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slack " << c.slack << ", " << c.words << " words" << (c.last ? ", last" : ""));
    EXPECT_FLOAT_EQ(JustifiedGap(1.0f, c.slack, c.words, c.last), c.gap);
  }
}

TEST(LineBreaks, ACaptionSplitsAtTheBreakNearestItsMiddle) {
  struct Case {
    const char* text;
    const char* first;  // the first line ("" : no break)
  } cases[] = {
      {"Choose a category then an item", "Choose a category"},
      {"Hausgemachte", ""},
      {"ほかのプレイヤーの器を見る", "ほかのプレイ"},
      // The middle would put the small kana or the comma first on the second
      // line: the nearest break before it.
      {"あいきょうか", "あい"},
      {"あいうえ、おかき", "あいう"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::u32string t = utf8::decode(c.text);
    const size_t at = MiddleBreak(t);
    EXPECT_EQ(at == std::u32string::npos ? std::string() : utf8::encode(std::u32string_view(t).substr(0, at)), c.first);
  }
}

}  // namespace
}  // namespace glz::test
