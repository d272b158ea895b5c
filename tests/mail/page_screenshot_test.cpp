// Headless pictures of the mail page with the shipped mails: an order beside
// its photo with the customer's accepted reply, and a plain mail. Saved under
// the build folder for a look; checked for the photo, the text and the sheet.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mail/email_page.h"
#include "mail/mail_fixture.h"
#include "persistence/save_game.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/text/text_mesh.h"
#include "text/text_justify.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

// Builds a small world from a GUI camera, the mailbox and the mail page prefab, renders it
// headless and measures the resulting picture. Each test sets the mail progress in SaveGame, opens
// the page and calls shoot, which fills the pixel buffer that at and ink read. Shoot therefore has
// to come first, as both index the buffer by the size it stored. Sampling points are written in
// the sheet's own units and turned into world points through MailRoot, so they follow the sheet
// wherever the page puts it.
class MailPageScreenshot : public MailTest {
protected:
  static constexpr int kW = 540, kH = 960;
  void SetUp() override {
    // Set before the context is created, because Mesa reads it when the driver starts; the final 0
    // keeps a value already in the environment.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    MailTest::SetUp();
    std::string error;
    // Skipping returns from SetUp at once, so no world is built and the test body does not run.
    if (!gl.create(kW, kH, &error)) GTEST_SKIP() << "no headless OpenGL: " << error;
    build(R"({"objects": [
      {"id": "cam", "name": "GUI Camera", "position": [0, 0, 10],
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.2, "cullingMask": 32,
                       "nearClipPlane": 0.1, "farClipPlane": 20, "backgroundColor": [0.36, 0.25, 0.18, 1]}]},
      {"prefab": "mail/mailbox", "name": "MailBox"},
      {"prefab": "mail/email_page", "name": "Mail Page", "fields": {"EmailPage": {"GUICamera": {"ref": "cam"}}}}]})");
    frames(1);
    page = GameObject::find("Mail Page")->getComponent<EmailPage>();
  }
  void TearDown() override {
    // The world goes while the context is still alive, so any GL objects its components hold can
    // still be deleted.
    world.reset();
    gl.destroy();
    MailTest::TearDown();
  }
  std::string shoot(const std::string& name) {
    // Frames run between opening the page and drawing it, so the page's updates are in the
    // picture.
    frames(2);
    RenderSystem::renderFrame();
    EXPECT_TRUE(Graphics::readScreen(screen, width, height));
    std::vector<uint8_t> png;
    const std::string path = GLZ_BINARY_DIR "/" + name;
    if (encodePng(screen.data(), width, height, png, 3, 1, true)) writeFileBytes(path, png);
    // The path comes back even when no PNG was written; the tests only print it in their failure
    // messages.
    return path;
  }
  // The world point's pixel (origin bottom-left), its colour 0..255.
  const uint8_t* at(const Vector3& world) const {
    const Vector3 s = Camera::main()->worldToScreenPoint(world);
    // A point outside the picture reads the nearest edge pixel: x = 600 in a 540 wide picture
    // becomes 539.
    const int x = std::clamp(int(s.x), 0, width - 1), y = std::clamp(int(s.y), 0, height - 1);
    // Rows follow each other with four bytes a pixel: at width 540, x = 10 and y = 2 give (2 * 540
    // + 10) * 4 = 4360. The pointer leads into the buffer, so it holds only until the next shoot.
    return &screen[(size_t(y) * size_t(width) + size_t(x)) * 4];
  }
  // Dark (ink) pixels inside a world rectangle.
  int ink(const Vector3& a, const Vector3& b) const {
    const Vector3 sa = Camera::main()->worldToScreenPoint(a), sb = Camera::main()->worldToScreenPoint(b);
    int n = 0;
    // The corners may come in either order, since the smaller coordinate starts each loop; the far
    // edges are left out.
    for (int y = int(std::min(sa.y, sb.y)); y < int(std::max(sa.y, sb.y)); ++y)
      for (int x = int(std::min(sa.x, sb.x)); x < int(std::max(sa.x, sb.x)); ++x) {
        const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 4];
        // The comparison adds 1 or 0. Blue is ignored, so a dark blue (30, 40, 200) counts as ink
        // while a light brown (200, 180, 140) does not.
        n += p[0] < 140 && p[1] < 120;
      }
    return n;
  }
  HeadlessContext gl;
  EmailPage* page = nullptr;
  std::vector<uint8_t> screen;
  int width = 0, height = 0;
};

TEST_F(MailPageScreenshot, AnOrderBesideItsPhotoWithTheAcceptedReply) {
  const int picnic = MailBox::instance->FindMailIndexByName("mail 20 MedievalPicnic");
  SaveGame::MaxMail(picnic);
  SaveGame::isMailReplied(1);
  page->OpenNormal();
  const std::string path = shoot("mail_page_order.png");
  EXPECT_FALSE(log->contains("does not compile")) << path;
  EXPECT_FALSE(log->contains("no photo")) << path;

  Transform& sheet = page->MailRoot->transform();
  auto w = [&](float x, float y) { return sheet.transformPoint({x, y, 0}); };
  // The photo's middle shows the red jug, not the paper.
  const uint8_t* jug = at(w(-3.6f, 4.2f));
  // Red has to lead blue by more than 40, a margin that a grey or white pixel cannot reach however
  // bright it is.
  EXPECT_GT(jug[0], jug[2] + 40) << path;
  // Sender and subject, the body beside the photo, the reply in its box.
  EXPECT_GT(ink(w(-6.6f, 12.4f), w(0, 10.0f)), 300) << path;
  EXPECT_GT(ink(w(0.3f, 8.8f), w(6.7f, 0)), 1500) << path;
  EXPECT_GT(ink(w(-6.5f, -7.6f), w(6.5f, -11.5f)), 500) << path;
  EXPECT_EQ(page->MessageNumber->text, "Message 20/20");
}

TEST_F(MailPageScreenshot, APlainMailAcrossTheWholeSheet) {
  SaveGame::MaxMail(0);
  page->OpenNormal();
  const std::string path = shoot("mail_page_plain.png");
  Transform& sheet = page->MailRoot->transform();
  auto w = [&](float x, float y) { return sheet.transformPoint({x, y, 0}); };
  // The halves are counted apart, so a body wrongly set in the narrow column beside a photo would
  // fail here on its empty left half.
  EXPECT_GT(ink(w(-6.6f, 8.8f), w(0, 0)), 1500) << "the body's left half: " << path;
  EXPECT_GT(ink(w(0, 8.8f), w(6.6f, 0)), 1500) << "and its right half: " << path;
  EXPECT_FALSE(page->ReplyBox->activeSelf());
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

TEST_F(MailPageScreenshot, JapaneseIsBrokenCharacterByCharacterInsideTheColumn) {
  // The language is chosen before the page opens, so the texts are laid out for it from the start.
  TextManager::SelectLanguage("Japanese");
  ASSERT_TRUE(TextManager::isAsian());
  const int honey = MailBox::instance->FindMailIndexByName("mail 07 Honey");
  SaveGame::MaxMail(honey);
  SaveGame::isMailReplied(-1);
  page->OpenNormal();
  const std::string path = shoot("mail_page_japanese.png");
  EXPECT_TRUE(page->BodyWithPicture->AsiaMode);
  EXPECT_TRUE(page->Reply->AsiaMode);
  // Every glyph stays inside the column beside the photo.
  const Bounds& box = page->BodyWithPicture->_Bounds;
  // Half the width is added to the centre, with 0.5 to spare: a centre of 3 and a width of 6 allow
  // x up to 6.5.
  for (const Vector3& v : page->BodyWithPicture->vertices) EXPECT_LE(v.x, box.center.x + box.size.x / 2 + 0.5f);
  Transform& sheet = page->MailRoot->transform();
  auto w = [&](float x, float y) { return sheet.transformPoint({x, y, 0}); };
  EXPECT_GT(ink(w(-0.6f, 8.4f), w(6.7f, 0)), 1500) << path;
  EXPECT_GT(ink(w(-6.5f, -7.4f), w(6.5f, -11.5f)), 300) << "the rejected reply: " << path;
}

}  // namespace
}  // namespace glz::test
