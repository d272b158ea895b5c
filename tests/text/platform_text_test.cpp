// The platform text layer: the font chain and its atlas, right-to-left
// shaping, rich-text markup and the text mesh.
#include <gtest/gtest.h>

#include "platform/text/rich_text.h"
#include "platform/text/shaper.h"
#include "platform/text/system_language.h"
#include "platform/text/text_mesh.h"
#include "platform/text/utf8.h"
#include "text_fixture.h"

namespace glz::test {
namespace {

using FontChain = TextTest;

// Each character here must be found in some face of the default chain, so one string can mix
// scripts without choosing a font per language.
TEST_F(FontChain, OneCaptionCanMixScripts) {
  auto font = Font::getDefault();
  ASSERT_TRUE(font);
  // Latin, Cyrillic, Arabic (letters and presentation forms), kana, Han, Hangul.
  for (char32_t c : std::u32string(U"AżЖدﻻﺳあ郁한"))
    EXPECT_TRUE(font->hasCharacter(c)) << std::hex << unsigned(c);
  // Space, newline and tab are not reported as missing, so texts with several lines can be checked
  // whole.
  EXPECT_EQ(font->missingCharacters("Ż Ж ﻻ あ 한 \n\t"), U"");

  auto latin = Font::fromFiles({std::string(GLZ_BINARY_DIR) + "/assets/fonts/NotoSans-Regular.ttf"});
  ASSERT_TRUE(latin);
  // A character is reported once, in order of first appearance: 한 occurs twice in the input but
  // heads the result a single time.
  EXPECT_EQ(latin->missingCharacters("Ok 한국어 한"), U"한국어");
  CharacterInfo info;
  // A failed lookup leaves the advance at zero, so a character without a glyph takes up no width.
  EXPECT_FALSE(latin->GetCharacterInfo(U'한', info));
  EXPECT_EQ(info.advance, 0.0f);
}

TEST_F(FontChain, AMissingFaceIsLeftOutAndNoFaceGivesNoFont) {
  auto font = Font::fromFiles({"/nonexistent/face.ttf",
                               std::string(GLZ_BINARY_DIR) + "/assets/fonts/NotoSans-Regular.ttf"});
  ASSERT_TRUE(font);
  // Only faces that could be opened are counted, so two paths with one bad entry give 1.
  EXPECT_EQ(font->faceCount(), 1u);
  EXPECT_TRUE(log->contains("Font: cannot open the face \"/nonexistent/face.ttf\""));
  // With no usable face the result is null rather than an empty font, so callers have to test the
  // pointer before using it.
  EXPECT_EQ(Font::fromFiles({"/nonexistent/face.ttf"}), nullptr);
}

TEST_F(FontChain, GlyphsRequestedInAdvanceDoNotChangeTheAtlasLater) {
  auto font = Font::fromFiles({std::string(GLZ_BINARY_DIR) + "/assets/fonts/NotoSans-Regular.ttf"});
  font->RequestCharactersInTexture("Hello, world 0123456789");
  // Both counters are read before any lookup, so the checks below also prove that GetCharacterInfo
  // adds nothing for a character that was already requested.
  const uint64_t version = font->atlasVersion();
  const size_t glyphs = font->glyphCount();
  CharacterInfo a, b;
  ASSERT_TRUE(font->GetCharacterInfo(U'w', a));
  // Every letter of "world" is in the first string, so this request finds all its glyphs present
  // and must leave the atlas as it is.
  font->RequestCharactersInTexture("world");
  ASSERT_TRUE(font->GetCharacterInfo(U'w', b));
  EXPECT_EQ(font->atlasVersion(), version);
  EXPECT_EQ(font->glyphCount(), glyphs);
  EXPECT_EQ(a.uv.minX, b.uv.minX);
  EXPECT_GT(a.advance, 0);
  EXPECT_GT(a.glyph.width(), 0);
  EXPECT_FALSE(a.flipped);
  // The glyph's pixels are in the atlas where its coordinates say.
  const GlyphAtlas& atlas = font->atlas();
  long sum = 0;
  // Multiplying a uv by the atlas size gives a pixel position. The alpha plane holds one byte per
  // pixel, row after row, so pixel (x, y) is at y * width + x.
  for (int y = int(a.uv.minY * float(atlas.height)); y < int(a.uv.maxY * float(atlas.height)); ++y)
    for (int x = int(a.uv.minX * float(atlas.width)); x < int(a.uv.maxX * float(atlas.width)); ++x)
      sum += atlas.alpha[size_t(y) * size_t(atlas.width) + size_t(x)];
  EXPECT_GT(sum, 0);
}

TEST_F(FontChain, AGrowingAtlasKeepsGlyphPixelsAndMovesTheirCoordinates) {
  auto font = Font::getDefault();
  CharacterInfo before;
  ASSERT_TRUE(font->GetCharacterInfo(U'g', before, 64));
  // This is a reference, so atlas.width shows the new size once the atlas has grown. The old width
  // has to be copied into width0 now, or the comparison further down would lose it.
  const GlyphAtlas& atlas = font->atlas();
  const int width0 = atlas.width;
  // Samples the glyph's box at a fraction of its width and height. It converts uvs with the
  // current atlas size, so the info passed in must have been fetched since the last growth.
  auto pixel = [&](const CharacterInfo& i, float fx, float fy) {
    int x = int(i.uv.minX * float(atlas.width) + fx * float(i.glyph.width()));
    int y = int(i.uv.minY * float(atlas.height) + fy * float(i.glyph.height()));
    return atlas.alpha[size_t(y) * size_t(atlas.width) + size_t(x)];
  };
  const uint8_t mid = pixel(before, 0.5f, 0.3f);
  const uint32_t generation = font->atlasGeneration();
  // Enough large Han characters to outgrow the first atlas.
  std::u32string han;
  // The range runs from U+4E00 to U+4F8F, 400 different characters at size 64.
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) han.push_back(c);
  font->RequestCharactersInTexture(han, 64);
  EXPECT_GT(atlas.width, width0);
  // The generation changes when the atlas grows, which tells holders of old coordinates to fetch
  // them again.
  EXPECT_NE(font->atlasGeneration(), generation);
  CharacterInfo after;
  ASSERT_TRUE(font->GetCharacterInfo(U'g', after, 64));
  // The pixel position stays put while the uv shrinks: a glyph at pixel 128 has uv 0.25 in an
  // atlas 512 wide and 0.125 in one 1024 wide.
  EXPECT_FLOAT_EQ(after.uv.minX * float(atlas.width), before.uv.minX * float(width0));
  EXPECT_EQ(pixel(after, 0.5f, 0.3f), mid);
  // Glyphs placed before and after the growth must all still be found, so growing may not drop
  // entries.
  for (char32_t c : han) {
    CharacterInfo i;
    EXPECT_TRUE(font->GetCharacterInfo(c, i, 64));
  }
}

// --- shaping ---

TEST(Shaper, ArabicJoinsKeepsMarksAndDigitsAndComesOutInVisualOrder) {
  // "سلام": seen, lam, alef, meem: lam-alef becomes one ligature.
  EXPECT_EQ(utf8::decode(TextShaper::shapeRightToLeft("سلام")), U"\uFEE1\uFEFC\uFEB3");
  // Marks stay and follow their letter: beh + fatha.
  std::u32string marked = utf8::decode(TextShaper::shapeRightToLeft("بَ"));
  EXPECT_EQ(marked, U"\uFE8F\u064E");
  // Western digits keep their order inside right-to-left text.
  std::u32string digits = utf8::decode(TextShaper::shapeRightToLeft("عدد 120"));
  // The number is last in reading order, so it lands at the left end of the visual string, still
  // as 120 and not 021.
  EXPECT_EQ(digits.substr(0, 3), U"120");
  EXPECT_EQ(digits.find(U'\u0661'), std::u32string::npos);  // no Arabic-Indic digits
  // Placeholders survive for formatting.
  EXPECT_NE(TextShaper::shapeRightToLeft("لك {0} قطعة").find("{0}"), std::string::npos);
  // Each line on its own; Latin-only text is unchanged.
  EXPECT_EQ(TextShaper::shapeRightToLeft("Glazely\nOK"), "Glazely\nOK");
  std::u32string two = utf8::decode(TextShaper::shapeRightToLeft("من\nإلى"));
  // The first word has two letters and no ligature, so its line break stays at index 2. Reordering
  // across the break would have moved it.
  EXPECT_EQ(two.find(U'\n'), 2u);
  EXPECT_TRUE(TextShaper::startsRightToLeft(two));
  EXPECT_FALSE(TextShaper::startsRightToLeft(U"12 Glazely"));
}

// --- rich text ---

TEST(RichText, ColourAndSizeMarkupNestAndBadTagsStayAsText) {
  // The same vector serves every call below. The exact sizes and texts expected later hold only if
  // parseRichText replaces the old contents instead of appending.
  std::vector<StyledChar> out;
  const Color base = Color::white();
  parseRichText("a<color=#191919>b<size=44>c</size></color>d", base, 40, true, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].color, base);
  // Hex 19 is 25, so each channel of #191919 is 25 / 255.
  EXPECT_NEAR(out[1].color.r, 25.0f / 255.0f, 1e-6);
  EXPECT_EQ(out[1].size, 40);
  // The inner tag changes only the size, so "c" has size 44 and still the colour of the enclosing
  // tag. Closing both tags brings back the base values for "d".
  EXPECT_EQ(out[2].size, 44);
  EXPECT_NEAR(out[2].color.g, 25.0f / 255.0f, 1e-6);
  EXPECT_EQ(out[3].color, base);
  EXPECT_EQ(out[3].size, 40);

  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"<color=#zz>x</color>", "<color=#zz>x</color>"},  // bad colour: the tags stay
      {"x</size>", "x</size>"},                          // nothing to close
      {"<size=abc>x", "<size=abc>x"},
      {"<b>bold</b> <i>it</i>", "bold it"},
      {"<color=red>1 < 2</color>", "1 < 2"},
      {"<unknown>x", "<unknown>x"},
  };
  // Compares only the characters that remain after parsing, so a tag that was not understood shows
  // up literally in the result.
  for (const Case& c : cases) {
    parseRichText(c.text, base, 40, true, out);
    std::u32string shown;
    for (auto& sc : out) shown.push_back(sc.c);
    EXPECT_EQ(utf8::encode(shown), c.shown) << c.text;
  }
  parseRichText("<b>x</b>", base, 40, false, out);
  EXPECT_EQ(out.size(), 8u);  // markup off: all literal
}

TEST(Utf8, DamagedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(utf8::decode("a\xC3"), U"a\uFFFD");
  // The first two bytes of a three-byte sequence give one replacement character each, not one for
  // the whole broken sequence.
  EXPECT_EQ(utf8::decode("\xE2\x82"), U"\uFFFD\uFFFD");
  EXPECT_EQ(utf8::decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
  // The round trip covers sequences of one to four bytes; the emoji is the four-byte case.
  EXPECT_EQ(utf8::encode(utf8::decode("Żółw 한 😀")), "Żółw 한 😀");
}

TEST(SystemLanguageNames, LocalesMapToTheTablesLanguageNames) {
  // Language and region may be joined by an underscore or a hyphen, and region and encoding do not
  // affect the name. Codes that are not recognised give "Unknown".
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "German"}, {"pt-BR", "Portuguese"}, {"zh_TW.UTF-8", "Chinese"}, {"ja", "Japanese"},
      {"ko_KR", "Korean"},       {"ar_EG.UTF-8", "Arabic"}, {"nl_NL", "Dutch"},       {"C", "Unknown"},
      {"", "Unknown"},           {"xx_YY", "Unknown"},
  };
  for (auto& [locale, name] : cases) EXPECT_EQ(SystemLanguage::fromLocale(locale), name) << locale;
}

// --- text mesh ---

using TextMeshTest = TextTest;

TEST_F(TextMeshTest, AnchorAndAlignmentPlaceTheBlock) {
  GameObject& o = GameObject::create("Caption");
  auto& tm = o.addComponent<TextMesh>();
  tm.text = "Wide line\nab";
  tm.characterSize = 10;  // one font pixel per unit
  tm.anchor = TextAnchor::MiddleCenter;
  tm.alignment = TextAlignment::Center;
  Bounds b = tm.bounds();
  EXPECT_NEAR(b.center.x, 0.0f, 2.0f);
  ASSERT_GT(b.size.x, 0.0f);
  // Second line centred under the first.
  const auto& v = tm.mesh()->vertices;
  // The space makes no quad, so the first line fills vertices 0 to 31 and "a" starts at 32.
  const size_t firstOfSecond = 8 * 4;  // "Wide line" has 8 glyphs with ink
  ASSERT_GT(v.size(), firstOfSecond);
  // Corners 0 and 2 of a quad are opposite each other. Ten quads make 40 vertices, so size - 2 is
  // index 38, corner 2 of the last quad.
  const float secondMid = (v[firstOfSecond].x + v[v.size() - 2].x) * 0.5f;  // left of "a", right of "b"
  EXPECT_NEAR(secondMid, 0.0f, 3.0f);

  tm.anchor = TextAnchor::UpperLeft;
  tm.alignment = TextAlignment::Left;
  // No frame has run since the fields changed, so bounds() itself has to take the new anchor and
  // alignment into account.
  b = tm.bounds();
  EXPECT_NEAR(b.min().x, 0.0f, 3.0f);
  // With an upper-left anchor the block hangs below the origin, so its top may not rise above
  // zero.
  EXPECT_LE(b.max().y, 0.0f + 1e-3);
  EXPECT_GT(tm.renderedWidth(), 0.0f);
}

// A vowel mark is drawn over the letter it belongs to, not over its
// neighbour: the fonts draw marks from the pen onwards.
TEST_F(TextMeshTest, MarksStandOverTheirOwnLetter) {
  GameObject& o = GameObject::create("Caption");
  auto& tm = o.addComponent<TextMesh>();
  tm.characterSize = 10;
  const auto centreOfQuad = [&](size_t q) {
    const auto& v = tm.mesh()->vertices;
    return (v[q * 4].x + v[q * 4 + 1].x) * 0.5f;
  };
  const auto widthOfQuad = [&](size_t q) {
    const auto& v = tm.mesh()->vertices;
    return v[q * 4 + 1].x - v[q * 4].x;
  };
  // Shaped "كّل" (kaf with shadda, lam): visual order lam, kaf, shadda.
  tm.text = TextShaper::shapeRightToLeft("كّل");
  ASSERT_EQ(utf8::decode(tm.text).size(), 3u);
  tm.refresh();
  ASSERT_EQ(tm.mesh()->vertices.size(), 3u * 4u);
  EXPECT_NEAR(centreOfQuad(2), centreOfQuad(1), widthOfQuad(1) * 0.2f);  // over the kaf
  // A combining accent in Latin text likewise.
  tm.text = "e\u0301x";
  tm.refresh();
  ASSERT_EQ(tm.mesh()->vertices.size(), 3u * 4u);
  EXPECT_NEAR(centreOfQuad(1), centreOfQuad(0), widthOfQuad(0) * 0.2f);
  EXPECT_LT(tm.mesh()->vertices[1 * 4 + 1].x, tm.mesh()->vertices[2 * 4].x + widthOfQuad(2) * 0.5f);
}

TEST_F(TextMeshTest, RichColoursReachTheVerticesAndUnknownGlyphsDrawNothing) {
  GameObject& o = GameObject::create("Caption");
  auto& tm = o.addComponent<TextMesh>();
  tm.font = Font::fromFiles({std::string(GLZ_BINARY_DIR) + "/assets/fonts/NotoSans-Regular.ttf"});
  tm.text = "<color=#191919>12</color>:<size=80>3</size>한";
  tm.refresh();
  const auto& m = *tm.mesh();
  ASSERT_EQ(m.vertices.size(), 4u * 4u);  // no quad for the missing Hangul glyph
  EXPECT_NEAR(m.colors[0].r, 25.0f / 255.0f, 1e-6);
  // Index 8 is the first vertex of the third quad, the colon, which follows the closing colour tag
  // and so has the default colour again.
  EXPECT_EQ(m.colors[8], Color::white());
  // Each quad is two triangles, hence six indices for every four vertices.
  EXPECT_EQ(m.subMeshes[0].size(), 4u * 6u);
  // The <size=80> glyph is about twice as tall.
  const float small = m.vertices[2].y - m.vertices[0].y;
  const float large = m.vertices[14].y - m.vertices[12].y;
  EXPECT_GT(large, small * 1.7f);

  // Copied by value, because the mesh's own counter moves on when it is rebuilt.
  const uint64_t version = m.version();
  o.getComponent<TextMesh>()->lateUpdate();  // nothing changed: no rebuild
  EXPECT_EQ(tm.mesh()->version(), version);
  tm.color = {1, 0, 0, 1};
  // Setting the field alone is not checked; the rebuild is expected by the end of the next frame.
  frames(1);
  EXPECT_NE(tm.mesh()->version(), version);
}

}  // namespace
}  // namespace glz::test
