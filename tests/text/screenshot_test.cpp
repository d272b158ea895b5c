// A caption in each of the twelve languages drawn headless (Mesa's
// surfaceless EGL): every glyph leaves ink, none is missing, and the Arabic
// caption is joined and reads right to left. The picture is written to the
// build folder as text_languages.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/render_system.h"
#include "platform/text/shaper.h"
#include "platform/text/text_mesh.h"
#include "text/text_format.h"
#include "platform/text/utf8.h"
#include "text/text_justify.h"
#include "text_fixture.h"
#include "support/screen_picture.h"

namespace glz::test {
namespace {

constexpr int kWidth = 560, kHeight = 640, kLine = 52;

class LanguageScreenshot : public TextTest {
protected:
  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    TextTest::SetUp();
    std::string error;
    if (!gl.create(kWidth, kHeight, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
  }
  void TearDown() override {
    world.reset();  // GL objects go before the context
    Resources::clearCache();
    gl.destroy();
    TextTest::TearDown();
  }

  // Ink (1 - luminance) of a screen rectangle, origin bottom-left.
  float ink(int x0, int y0, int x1, int y1) const {
    float sum = 0;
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
        const uint8_t* p = &screen[(size_t(y) * kWidth + size_t(x)) * 4];
        sum += 1.0f - (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
      }
    return sum;
  }

  // A white page: one world unit is one pixel; the camera sees [0, W] x [-H, 0].
  static Camera& pageCamera() {
    GameObject& camObject = GameObject::create("Camera");
    auto& cam = camObject.addComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = kHeight / 2.0f;
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 100;
    cam.backgroundColor = Color::white();
    camObject.transform().setLocalPosition({kWidth / 2.0f, -kHeight / 2.0f, 10});
    return cam;
  }

  HeadlessContext gl;
  std::vector<uint8_t> screen;
};

TEST_F(LanguageScreenshot, EveryLanguageShowsRealGlyphsAndArabicIsJoinedRightToLeft) {
  Camera& cam = pageCamera();

  struct Caption {
    const LanguageRow* row;
    TextMesh* mesh;
    std::string text;
  };
  std::vector<Caption> captions;
  for (auto& row : TextManager::languages()) {
    TextManager::SelectLanguage(row.name);
    auto text = TextManager::GetStringByID("ID_LANGUAGE_TITLE");
    ASSERT_TRUE(text) << row.name;
    GameObject& o = GameObject::create(std::string(row.name));
    o.transform().setLocalPosition({12, -8.0f - kLine * float(captions.size()), 0});
    auto& tm = o.addComponent<TextMesh>();
    tm.text = *text;
    tm.characterSize = 10;
    tm.color = {0.10f, 0.10f, 0.10f, 1};
    captions.push_back({&row, &tm, *text});
  }
  frames(1);
  int w = 0, h = 0;
  ASSERT_NO_FATAL_FAILURE(shootScreen("text_languages.png", screen, w, h));
  ASSERT_EQ(w, kWidth);

  Font& font = *captions[0].mesh->activeFont();
  const GlyphAtlas& atlas = font.atlas();
  double upright = 0, upsideDown = 0;
  for (const Caption& c : captions) {
    SCOPED_TRACE(std::string(c.row->name) + ": " + c.text);
    EXPECT_EQ(font.missingCharacters(c.text), U"");  // no glyph left out, no boxes
    // The characters that have quads, in quad order.
    const std::u32string drawn = utf8::decode(c.text);
    std::u32string inked;
    for (char32_t ch : drawn) {
      CharacterInfo info;
      if (font.GetCharacterInfo(ch, info) && info.glyph.width() > 0) inked.push_back(ch);
    }
    const auto& v = c.mesh->mesh()->vertices;
    ASSERT_EQ(inked.size(), v.size() / 4);
    ASSERT_GT(v.size(), 0u);
    const Matrix4& toWorld = c.mesh->transform().localToWorldMatrix();
    float rightmostX = -1e9f;
    size_t rightmostQuad = 0;
    for (size_t q = 0; q < v.size() / 4; ++q) {
      Vector3 a = cam.worldToScreenPoint(Vector3(toWorld * Vector4(v[q * 4], 1)));
      Vector3 b = cam.worldToScreenPoint(Vector3(toWorld * Vector4(v[q * 4 + 2], 1)));
      const int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
      const int x1 = int(std::lround(b.x)), y1 = int(std::lround(b.y));
      // Every glyph leaves ink...
      EXPECT_GT(ink(x0, y0, x1, y1), 1.0f) << "glyph " << q << " is blank";
      // ...and it is the atlas picture the right way up: at one pixel per
      // font pixel the screen repeats the atlas (coverage x 0.9 for the grey).
      CharacterInfo info;
      font.GetCharacterInfo(inked[q], info);
      const int top = int(std::lround(info.uv.minY * float(atlas.height)));
      const int left = int(std::lround(info.uv.minX * float(atlas.width)));
      const int gh = y1 - y0;
      for (int j = 0; j < gh; ++j)
        for (int i = 0; i < x1 - x0; ++i) {
          const float shown = ink(x0 + i, y0 + j, x0 + i + 1, y0 + j + 1);
          auto coverage = [&](int row) {
            return 0.9f * float(atlas.alpha[size_t(row) * size_t(atlas.width) + size_t(left + i)]) / 255.0f;
          };
          upright += std::fabs(shown - coverage(top + gh - 1 - j));
          upsideDown += std::fabs(shown - coverage(top + j));
        }
      if (a.x > rightmostX) rightmostX = a.x, rightmostQuad = q;
    }
    if (c.row->id != TextManager::kArabicId) continue;
    // Joined: every letter is drawn in a presentation form, some of them
    // initial or medial (connected to the next letter).
    int forms = 0;
    for (char32_t ch : drawn) {
      EXPECT_FALSE(ch >= 0x0621 && ch <= 0x064A) << "unjoined letter U+" << std::hex << unsigned(ch);
      if (ch >= 0xFE70 && ch <= 0xFEFC) forms += 1;
    }
    EXPECT_GE(forms, 4);
    // Right to left: the first letter of "اختر" (alef) is the right-most glyph.
    EXPECT_TRUE(inked[rightmostQuad] == 0xFE8D || inked[rightmostQuad] == 0xFE8E)
        << "right-most glyph U+" << std::hex << unsigned(inked[rightmostQuad]);
  }
  EXPECT_LT(upright, 0.1 * upsideDown) << "glyphs do not match the atlas the right way up";
  // Above the first caption the page stays clear.
  EXPECT_LT(ink(0, kHeight - 4, kWidth, kHeight), 1.0f);
}

TEST_F(LanguageScreenshot, MailTextIsJustifiedBrokenByCharacterOrSetRightToLeft) {
  pageCamera();

  // The order mail's body in three boxes: English, Japanese, Arabic.
  const char* languages[] = {"English", "Japanese", "Arabic"};
  std::vector<TextJustify*> boxes;
  for (int i = 0; i < 3; ++i) {
    TextManager::SelectLanguage(languages[i]);
    std::string mail = *TextManager::GetStringByID("ID_MAIL_ORDER_VASE");
    // Drop the sender and subject lines; the body is what the mail page lays out.
    mail = mail.substr(mail.find('\n', mail.find('\n') + 1) + 1);
    GameObject& o = GameObject::create(languages[i]);
    o.transform().setLocalPosition({10, -36.0f - 204.0f * float(i), 0});  // lines start on the box's top edge
    auto& tj = o.addComponent<TextJustify>();
    tj.size = 4;  // 0.4 units per font pixel
    tj._Bounds.setMinMax({0, -200, 0}, {540, 0, 0});
    tj.AsiaMode = TextManager::isAsian();
    tj.setText(formatText(mail, "120"));
    // Glyph vertices are white; the material gives the text its colour.
    o.getComponent<MeshRenderer>()->material()->setColor({0.1f, 0.1f, 0.1f, 1});
    boxes.push_back(&tj);
  }
  frames(1);
  int w = 0, h = 0;
  ASSERT_NO_FATAL_FAILURE(shootScreen("text_mail.png", screen, w, h));

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(languages[i]);
    EXPECT_GT(boxes[size_t(i)]->lineCount(), 3);
    // Each box is inked, and its text stays inside the box's width.
    const int top = kHeight - 36 - 204 * i;
    EXPECT_GT(ink(10, top - 200, 550, top), 200.0f);
    EXPECT_LE(boxes[size_t(i)]->mesh->bounds.max().x, 540.0f + 1.0f);
  }
}

}  // namespace
}  // namespace glz::test
