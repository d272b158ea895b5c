// The mailbox page in the workshop as the game loads it, portrait 360x640
// (on a desktop and on a dense phone screen) and landscape 640x360: the
// order's Send / Not now, the page's Previous, main menu and Next buttons and
// the mail sheet each keep a rectangle of the screen of their own, all on the
// screen. Writes mail_layout_portrait.png, mail_layout_phone.png and
// mail_layout_landscape.png under the build folder.
#include <gtest/gtest.h>


#include "controls/buttons/button.h"
#include "mail/email_page.h"
#include "mail/mail_box.h"
#include "persistence/save_game.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "shell/menu/game_menu.h"
#include "support/workshop_playthrough.h"

namespace glz::test {
namespace {

struct Rect {
  float x0, y0, x1, y1;
  bool intersects(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class MailPageLayout : public WorkshopPlaythrough {
protected:
  void SetUp() override {
    WorkshopPlaythrough::SetUp();
    if (IsSkipped()) return;
    Prefs::SetString(TextManager::kSelectedLanguageKey, "English");
    ASSERT_NO_FATAL_FAILURE(loadWorkshop());
    settle();
  }
  // The mailbox on the second of three mails (both arrows apply), the screen
  // as `w` x `h`.
  void openAt(int w, int h) {
    ASSERT_TRUE(gl.resize(w, h));
    Input::setScreenSize(w, h);
    SaveGame::MaxMail(2);
    menu->SwithTo(menu->MainMenuPage, Themes::NIC, false);
    settle();
    menu->SwithTo(menu->EmailBox, Themes::NIC, false);
    menu->EmailBox->gameObject().broadcastMessage("OpenNormal");
    settle();
    menu->EmailBox->gameObject().broadcastMessage("PrevMail");
    frames(2, kDt);
  }
  // The button's screen rectangle (pixels), from its renderer's box.
  Rect rectOf(const GameObject& button) const {
    const Renderer* r = button.getComponent<Renderer>();
    EXPECT_NE(r, nullptr) << button.name();
    const Bounds b = r ? r->bounds() : Bounds{};
    const Vector3 a = menu->GUICamera->worldToScreenPoint(b.min());
    const Vector3 c = menu->GUICamera->worldToScreenPoint(b.max());
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  }
  void expectApart(const char* shot) {
    EmailPage* page = menu->EmailBox->gameObject().getComponentInChildren<EmailPage>(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->current, 1);
    // The answers show only on an open order; here they are shown to be measured.
    ASSERT_TRUE(page->SendButton && page->NotNowButton);
    page->SendButton->setActive(true);
    page->NotNowButton->setActive(true);
    const std::pair<const char*, GameObject*> buttons[] = {
        {"Send", page->SendButton},  {"Not now", page->NotNowButton}, {"Previous", page->PrevButton},
        {"Main menu", page->ExitButton},     {"Next", page->NextButton},
        {"the sheet", &page->MailRoot->transform().find("Paper")->gameObject()},
    };
    RenderSystem::renderFrame();
    const std::string path = std::string(GLZ_BINARY_DIR "/") + shot;
    EXPECT_TRUE(Graphics::writeScreenshot(path));
    std::vector<Rect> rects;
    for (auto& [name, o] : buttons) {
      ASSERT_NE(o, nullptr) << name;
      EXPECT_TRUE(o->activeInHierarchy()) << name;
      const Rect r = rectOf(*o);
      EXPECT_GE(r.x0, 0) << name << " " << path;
      EXPECT_GE(r.y0, 0) << name << " " << path;
      EXPECT_LE(r.x1, float(Screen::width())) << name << " " << path;
      EXPECT_LE(r.y1, float(Screen::height())) << name << " " << path;
      for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_FALSE(r.intersects(rects[i])) << name << " overlaps " << buttons[i].first << ": " << path;
      rects.push_back(r);
    }
  }
};

TEST_F(MailPageLayout, AnswersNavigationAndSheetKeepApartOnTheScreen) {
  struct Case {
    int w, h;
    float dpi;  // a dense screen makes the menu's portrait camera smaller
    const char* shot;
  };
  const Case cases[] = {
      {360, 640, 96, "mail_layout_portrait.png"},
      {360, 640, 320, "mail_layout_phone.png"},
      {640, 360, 96, "mail_layout_landscape.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    Screen::setDpi(c.dpi);
    openAt(c.w, c.h);
    if (c.dpi > 96) {
      EXPECT_LT(menu->GUICamera->orthographicSize, 2.5f) << "the menu's camera for a small screen";
    }
    expectApart(c.shot);
  }
  Screen::setDpi(96);
}

}  // namespace
}  // namespace glz::test
