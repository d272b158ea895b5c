// Justified and Asian glyph layout, glyph quads and the scroll fade. Size 10
// makes one font pixel one local unit, so advances add up exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/shaper.h"
#include "platform/text/utf8.h"
#include "text/percent_caption.h"
#include "text/text_justify.h"
#include "text_fixture.h"

namespace glz::test {
namespace {

struct Placed {
  char32_t c;
  float x, y, end;  // caret before and after the glyph
};

class Justify : public TextTest {
protected:
  void SetUp() override {
    TextTest::SetUp();
    font = Font::getDefault();
    ASSERT_TRUE(font);
  }

  TextJustify& make(float width, bool asia = false) {
    GameObject& o = GameObject::create("Text");
    auto& tj = o.addComponent<TextJustify>();
    tj._Font = font;
    tj.size = 10;
    tj.AsiaMode = asia;
    tj._Bounds.setMinMax({0, -500, 0}, {width, 0, 0});
    return tj;
  }

  float adv(char32_t c) {
    CharacterInfo info;
    font->GetCharacterInfo(c, info);
    return info.advance;
  }

  // Carets of the glyph quads, given the characters that were inserted, in order.
  std::vector<Placed> placed(const TextJustify& tj, std::u32string_view inserted) {
    std::vector<Placed> out;
    EXPECT_EQ(tj.vertices.size(), inserted.size() * 4);
    for (size_t g = 0; g < inserted.size() && g * 4 < tj.vertices.size(); ++g) {
      CharacterInfo info;
      font->GetCharacterInfo(inserted[g], info);
      const Vector3& v = tj.vertices[g * 4];
      float x = v.x - info.glyph.minX, y = v.y - info.glyph.minY;
      out.push_back({inserted[g], x, y, x + info.advance});
    }
    return out;
  }

  static std::u32string withoutSpaces(std::string_view text) {
    std::u32string out;
    for (char32_t c : utf8::decode(text))
      if (c != U' ' && c != U'\n' && c != U'\r') out.push_back(c);
    return out;
  }

  std::shared_ptr<Font> font;
};

TEST_F(Justify, LinesSpreadToBothEdgesAndTheLastLineKeepsPlainSpaces) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog and keeps on running far away from home";
  auto& tj = make(300);
  tj.setText(text);
  const auto glyphs = placed(tj, withoutSpaces(text));
  const float S = adv(U' ');

  // Words in order with their first and last glyph.
  struct Word {
    float x, y, end;
  };
  std::vector<Word> words;
  size_t g = 0;
  for (size_t i = 0, n = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      words.push_back({glyphs[g].x, glyphs[g].y, glyphs[g + n - 1].end});
      g += n;
      n = 0;
    } else {
      ++n;
    }
  }
  const float lastY = words.back().y;
  ASSERT_LT(lastY, -45.0f * 2);  // three lines at least
  int justifiedLines = 0, raggedLines = 0;
  for (size_t w = 0; w < words.size(); ++w) {
    const bool lineStart = w == 0 || words[w - 1].y != words[w].y;
    const bool lineEnd = w + 1 == words.size() || words[w + 1].y != words[w].y;
    if (lineStart) {
      EXPECT_FLOAT_EQ(words[w].x, 0.0f) << "word " << w;
    }
    if (words[w].y != lastY) {
      if (lineEnd) {
        // Justified, unless its gaps would be wider than kMaxJustifyGap
        // spaces: then ragged with plain spaces.
        const bool ragged = words[w].end < 300.0f - 1e-3;
        if (ragged) {
          EXPECT_FLOAT_EQ(words[w].x - words[w - 1].end, S) << "word " << w;
          ++raggedLines;
        } else {
          EXPECT_NEAR(words[w].end, 300.0f, 1e-3) << "word " << w;
          ++justifiedLines;
        }
      }
    } else if (!lineEnd) {
      EXPECT_FLOAT_EQ(words[w + 1].x - words[w].end, S) << "word " << w;  // plain spaces
    }
    EXPECT_LE(words[w].end, 300.0f + 1e-3);
    // Line advances are 45 font pixels.
    EXPECT_FLOAT_EQ(std::fmod(-words[w].y, 45.0f), 0.0f);
  }
  EXPECT_EQ(tj.indicies.size(), glyphs.size() * 6);
}

TEST_F(Justify, AWordWiderThanTheBoxTakesALineOfItsOwn) {
  {
    const std::string text = "Pneumonoultramicroscopic is long";
    auto& tj = make(100);
    tj.setText(text);
    const auto glyphs = placed(tj, withoutSpaces(text));
    // The first word is too wide: the paragraph starts with an empty line.
    EXPECT_FLOAT_EQ(glyphs.front().y, -45.0f);
    EXPECT_GT(glyphs[23].end, 100.0f);  // and overflows the box
    EXPECT_FLOAT_EQ(glyphs[24].y, -90.0f);  // "is"
  }
  {
    // No spaces at all: one word per paragraph.
    const std::string text = "abcdefghijklmnopqrstuvwxyz\nshort";
    auto& tj = make(120);
    tj.setText(text);
    const auto glyphs = placed(tj, withoutSpaces(text));
    for (size_t i = 0; i < 26; ++i) EXPECT_FLOAT_EQ(glyphs[i].y, -45.0f);
    EXPECT_GT(glyphs[25].end, 120.0f);
    EXPECT_FLOAT_EQ(glyphs[26].y, -90.0f);
    EXPECT_FLOAT_EQ(glyphs[26].x, 0.0f);
  }
}

TEST_F(Justify, EmptyParagraphsLeaveAnEmptyLineInBothModes) {
  for (bool asia : {false, true}) {
    SCOPED_TRACE(asia ? "Asian" : "justified");
    for (const char* text : {"one\n\ntwo", "one\r\n\r\ntwo"}) {
      auto& tj = make(500, asia);
      tj.setText(text);
      const auto glyphs = placed(tj, U"onetwo");
      EXPECT_FLOAT_EQ(glyphs[0].y, 0.0f);
      EXPECT_FLOAT_EQ(glyphs[3].y, -90.0f);
      EXPECT_FLOAT_EQ(glyphs[3].x, 0.0f);
    }
  }
}

TEST_F(Justify, AsianModeBreaksBeforeACharacterThatWouldEndAtTheEdge) {
  const float a = adv(U'一');
  ASSERT_GT(a, 0);
  struct Case {
    float width;
    int perLine;
  };
  for (Case c : {Case{3 * a, 2}, Case{3 * a + 0.5f, 3}, Case{a, 0}}) {
    SCOPED_TRACE(c.width);
    auto& tj = make(c.width, true);
    tj.setText("一一一一一一");
    const auto glyphs = placed(tj, U"一一一一一一");
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (c.perLine == 0) {
        // Every character is as wide as the box: each one moves down first.
        EXPECT_FLOAT_EQ(glyphs[i].y, -45.0f * float(i + 1));
        continue;
      }
      EXPECT_FLOAT_EQ(glyphs[i].x, a * float(i % size_t(c.perLine)));
      EXPECT_FLOAT_EQ(glyphs[i].y, -45.0f * float(i / size_t(c.perLine)));
    }
  }
}

TEST_F(Justify, AsianModeHandsTheTextToTheRichTextMeshToo) {
  GameObject& o = GameObject::create("Rich");
  auto& rich = o.addComponent<TextMesh>();
  auto& tj = make(400, true);
  tj.txtmesh = &rich;
  tj.setText("郁金香和我都在等着。");
  EXPECT_EQ(rich.text, "郁金香和我都在等着。");
}

TEST_F(Justify, GlyphQuadsTakeTheirCornersFromTheAtlas) {
  auto& tj = make(500);
  tj.setText("Hg");
  ASSERT_EQ(tj.vertices.size(), 8u);
  CharacterInfo h;
  font->GetCharacterInfo(U'H', h);
  EXPECT_EQ(tj.vertices[0], Vector3(h.glyph.minX, h.glyph.minY, 0));
  EXPECT_EQ(tj.vertices[2], Vector3(h.glyph.maxX, h.glyph.maxY, 0));
  EXPECT_EQ(tj.uvs[0], Vector2(h.uv.minX, h.uv.maxY));  // bottom-left samples the glyph's bottom row
  EXPECT_EQ(tj.uvs[2], Vector2(h.uv.maxX, h.uv.minY));
  EXPECT_EQ(tj.normals[0], Vector3(0, 0, -1));
  EXPECT_EQ(std::vector<uint32_t>(tj.indicies.begin(), tj.indicies.begin() + 6),
            (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  ASSERT_TRUE(tj.mesh);
  EXPECT_EQ(tj.mesh->vertices.size(), 8u);
  EXPECT_FLOAT_EQ(tj.height(), tj.mesh->bounds.size.y);
  EXPECT_FLOAT_EQ(tj.bounds_height(), 500.0f);
}

TEST_F(Justify, RightToLeftParagraphsFillFromTheirFirstWord) {
  TextManager::SelectLanguage("Arabic");
  const std::string shaped = *TextManager::GetStringByID("ID_MAIL_ORDER_VASE_POS");
  auto& tj = make(260);
  tj.setText(shaped);
  const std::u32string visual = utf8::decode(shaped);
  // The logical first word is the last one in drawing order; it must be on
  // the first line, against the right edge.
  const size_t firstWordStart = visual.rfind(U' ') + 1;
  const std::u32string firstWord = visual.substr(firstWordStart);
  const auto& v = tj.vertices;
  ASSERT_GE(v.size(), 8u);
  ASSERT_LT(v.back().y, -45.0f);  // the reply wraps
  CharacterInfo last;
  font->GetCharacterInfo(firstWord.back(), last);
  // The right-most quad of that glyph on the first line.
  float rightmost = -1e9f;
  for (size_t i = 0; i < v.size() / 4; ++i) {
    if (tj.uvs[i * 4] != Vector2(last.uv.minX, last.uv.maxY)) continue;
    if (v[i * 4].y - last.glyph.minY != 0.0f) continue;
    rightmost = std::max(rightmost, v[i * 4].x - last.glyph.minX);
  }
  EXPECT_NEAR(rightmost + last.advance, 260.0f, 1e-3);
}

TEST_F(Justify, FadeFollowsTheScrollAndIsRecomputedAfterEveryLayout) {
  auto& tj = make(200);
  tj.UseBlend = true;
  tj.ta = 100;  // the window is 100 units tall
  tj.taa = 0;
  tj.tb = 1;
  const std::string lines = "one\ntwo\nthree\nfour\nfive\nsix";
  tj.setText(lines);
  frames(1);  // start: the rest position is the origin
  auto alphaOfGlyph = [&](size_t g) { return tj.colors[g * 4 + 1].a; };
  // "one" (line 0) shows, "six" (line 5, far below the window) does not.
  EXPECT_FLOAT_EQ(alphaOfGlyph(0), 1.0f);
  EXPECT_FLOAT_EQ(alphaOfGlyph(withoutSpaces(lines).size() - 1), 0.0f);

  // Scrolled up by 180: the first line has left the window, the fifth is in it.
  tj.transform().setLocalPosition({0, 180, 0});
  frames(1);
  EXPECT_FLOAT_EQ(alphaOfGlyph(0), 0.0f);
  const size_t five = withoutSpaces("one\ntwo\nthree\nfour\n").size();
  EXPECT_FLOAT_EQ(alphaOfGlyph(five), 1.0f);
  EXPECT_EQ(tj.mesh->colors[five * 4].a, tj.colors[five * 4].a);

  // A new layout fades at once for where the text is now.
  tj.setText("alpha\nbeta\ngamma\ndelta\nepsilon");
  EXPECT_FLOAT_EQ(alphaOfGlyph(0), 0.0f);
  const size_t epsilon = withoutSpaces("alpha\nbeta\ngamma\ndelta\n").size();
  EXPECT_FLOAT_EQ(alphaOfGlyph(epsilon), 1.0f);

  // Moves under 0.01 change nothing.
  std::vector<Color> before = tj.colors;
  tj.ta = 1000;
  tj.transform().setLocalPosition({0, 180.005f, 0});
  frames(1);
  EXPECT_EQ(tj.colors[0].a, before[0].a);

  // Without the fade every glyph is opaque.
  tj.UseBlend = false;
  tj.setText("alpha\nbeta\ngamma\ndelta\nepsilon");
  for (auto& c : tj.colors) EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(Justify, ATextLaidOutBeforeStartFadesAgainstItsRestPosition) {
  auto& tj = make(200);
  tj.UseBlend = true;
  tj.ta = 100;
  tj.taa = -50;  // glyph tops above the window's edge still show
  tj.tb = 1;
  tj.transform().setLocalPosition({0, 300, 0});
  tj.setText("one\ntwo");  // before start: the rest position is not known yet
  frames(1);
  for (auto& c : tj.colors) EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(TextTest, PercentCaptionKeepsTheNumberAndTheSignCentredTogether) {
  GameObject& root = GameObject::create("Percent");
  root.setActive(false);
  GameObject& number = GameObject::create("Napis", &root.transform());
  auto& digits = number.addComponent<TextMesh>();
  digits.text = "42";
  digits.anchor = TextAnchor::MiddleCenter;
  GameObject& sign = GameObject::create("Procent", &root.transform());
  auto& percent = sign.addComponent<TextMesh>();
  percent.text = "%";
  percent.anchor = TextAnchor::MiddleCenter;
  auto& pc = root.addComponent<PercentCaption>();
  pc.Napis = &number;
  pc.Procent = &sign;
  root.setActive(true);
  frames(1);
  const float half = percent.renderedWidth() * 0.5f * 1.1f;
  EXPECT_FLOAT_EQ(pc.procent_szerokosc, half);
  EXPECT_FLOAT_EQ(number.transform().localPosition().x, -half);
  EXPECT_FLOAT_EQ(sign.transform().localPosition().x, digits.renderedWidth() * 0.5f + half);
  // A wider number pushes the sign out.
  const float before = sign.transform().localPosition().x;
  digits.text = "100";
  frames(1);
  frames(1);
  EXPECT_GT(sign.transform().localPosition().x, before);
}

}  // namespace
}  // namespace glz::test
