// A headless tour of the workshop: the main scene as the game loads it, the
// main menu first, then every page of the menu in turn through the menu's
// own switch (with the room theme each page is entered with), each one
// drawn and written as tour_<page>.png under the build folder. Every page
// must show its interface, every caption must have found its text, and the
// room must be in the theme of the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "persistence/save_game.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"
#include "support/workshop_playthrough.h"
#include "text/text_manager.h"
#include "text/text_settings.h"
#include "themes/theme_control.h"

namespace glz::test {
namespace {

class ShellPagesTour : public WorkshopPlaythrough {
protected:
  // Share of pixels that the interface changes (drawn with and without the GUI camera).
  float interfaceShare() {
    std::vector<uint8_t> with, without;
    int w = 0, h = 0;
    RenderSystem::renderFrame();
    Graphics::readScreen(with, w, h);
    menu->GUICamera->setEnabled(false);
    RenderSystem::renderFrame();
    Graphics::readScreen(without, w, h);
    menu->GUICamera->setEnabled(true);
    size_t changed = 0;
    for (size_t i = 0; i + 3 < with.size(); i += 4)
      changed += std::abs(int(with[i]) - int(without[i])) + std::abs(int(with[i + 1]) - int(without[i + 1])) +
                     std::abs(int(with[i + 2]) - int(without[i + 2])) >
                 24;
    return float(changed) / float(w * h);
  }

  void shoot(const std::string& name) {
    RenderSystem::renderFrame();
    ASSERT_TRUE(Graphics::writeScreenshot(GLZ_BINARY_DIR "/tour_" + name + ".png"));
  }

  // Every caption shown on the page found its text in the table.
  void expectCaptionsFound(MenuPage* page) {
    std::vector<TextSettings*> captions;
    page->gameObject().getComponentsInChildren<TextSettings>(captions);
    for (TextSettings* c : captions) {
      ASSERT_NE(c->textMesh, nullptr) << c->gameObject().name();
      EXPECT_FALSE(c->textMesh->text.empty()) << c->textID;
      EXPECT_NE(c->textMesh->text, c->textID);
    }
  }

};

TEST_F(ShellPagesTour, EveryPageShowsItsInterfaceAndTheRoomInItsTheme) {
  // A player who has read the first mail and has coins, with the fifth mail come.
  SaveGame::FirstEmail(1);
  SaveGame::MaxMail(4);
  SaveGame::ReadedMail(4);
  SaveGame::changeKapucha(150);
  Prefs::SetString(TextManager::kSelectedLanguageKey, "English");
  ASSERT_NO_FATAL_FAILURE(loadWorkshop());
  ThemeControl* theme = ThemeControl::instance;
  ASSERT_NE(theme, nullptr);
  settle();
  seconds(1.5f);
  ASSERT_EQ(menu->menu_state, MenuState::MainMenu);
  EXPECT_GT(interfaceShare(), 0.08f);
  expectCaptionsFound(menu->MainMenuPage);
  shoot("main_menu");

  struct Stop {
    const char* name;
    MenuPage* GameMenu::*page;
    Themes theme;     // asked for with the switch
    Themes room;      // the room's theme once there
    float minShare;   // of the screen that the interface covers
  };
  const Stop tour[] = {
      {"modeling", &GameMenu::ModelingPage, Themes::NIC, Themes::Gniecenie, 0.03f},
      {"burn", &GameMenu::BurnPage, Themes::NIC, Themes::Wypalanie, 0.02f},
      {"painting", &GameMenu::PaintingPage, Themes::Malowanie, Themes::Malowanie, 0.03f},
      {"items_selector", &GameMenu::ItemsSelector, Themes::NIC, Themes::Malowanie, 0.03f},
      {"collection", &GameMenu::CollectionPage, Themes::Kolekcja, Themes::Kolekcja, 0.05f},
      {"auction", &GameMenu::SellPage, Themes::Aukcja, Themes::Aukcja, 0.02f},
      {"main_menu_again", &GameMenu::MainMenuPage, Themes::Gniecenie, Themes::Gniecenie, 0.08f},
      {"shop", &GameMenu::ShopPage, Themes::NIC, Themes::Gniecenie, 0.2f},
      {"email_box", &GameMenu::EmailBox, Themes::NIC, Themes::Gniecenie, 0.2f},
      {"about", &GameMenu::AboutPage, Themes::NIC, Themes::Gniecenie, 0.2f},
      {"select_language", &GameMenu::SelectLanguagePage, Themes::NIC, Themes::Gniecenie, 0.2f},
      {"news", &GameMenu::NewsPage, Themes::NIC, Themes::Gniecenie, 0.1f},
      {"portal_welcome", &GameMenu::PortalWelcomePage, Themes::NIC, Themes::Gniecenie, 0.1f},
      {"share_welcome", &GameMenu::ShareWelcomePage, Themes::NIC, Themes::Gniecenie, 0.1f},
      {"community_send", &GameMenu::ComunitySendPage, Themes::NIC, Themes::Gniecenie, 0.1f},
      {"community_sent", &GameMenu::ComunitySendSuccessPage, Themes::NIC, Themes::Gniecenie, 0.1f},
      {"quests", &GameMenu::QuestsPage, Themes::NIC, Themes::Gniecenie, 0.1f},
  };
  SaveGame::instance->sheduled_for_load_id = -1;  // pot swaps bring back the working pot
  for (const Stop& s : tour) {
    SCOPED_TRACE(s.name);
    MenuPage* target = menu->*(s.page);
    ASSERT_NE(target, nullptr);
    if (target == menu->BurnPage) theme->SwithTheme(Themes::Wypalanie, false);  // as the kiln's start does
    menu->SwithTo(target, s.theme, s.theme != Themes::NIC);
    settle();
    seconds(1.6f);  // the room brightens, the camera arrives
    EXPECT_EQ(menu->AktywneMenu, target);
    EXPECT_EQ(menu->menu_state, target->IdentyfikatorMenu);
    EXPECT_EQ(theme->current_theme_type, s.room);
    EXPECT_EQ(theme->current_theme.BackgroundTextureName, theme->ThemeFor(s.room).BackgroundTextureName);
    EXPECT_GT(interfaceShare(), s.minShare);
    expectCaptionsFound(target);
    shoot(s.name);
  }

  // A landscape screen (a tablet on its side): the same pages, laid out for it.
  ASSERT_TRUE(gl.resize(1024, 640));
  Input::setScreenSize(1024, 640);
  for (MenuPage* target : {menu->MainMenuPage, menu->AboutPage}) {
    menu->SwithTo(target, Themes::NIC, false);
    settle();
    seconds(1.2f);
    EXPECT_GT(interfaceShare(), 0.05f);
    shoot(target == menu->MainMenuPage ? "main_menu_landscape" : "about_landscape");
  }
  ASSERT_TRUE(gl.resize(kW, kH));
  Input::setScreenSize(kW, kH);

  // The photo page leaves the scene once it is shown: it is drawn while it arrives.
  Prefs::SetInt("Gallery Mode", 1);
  theme->SwithTheme(Themes::Photo, false);
  seconds(1.6f);
  menu->SwithTo(menu->PhotoPage, Themes::NIC, false);
  for (int i = 0; i < 400 && !(menu->Fade > 0.9f && menu->targetMenu() == menu->PhotoPage && !menu->block_input); ++i)
    frames(1, kDt);
  shoot("photo");
  EXPECT_GT(interfaceShare(), 0.01f);
}

}  // namespace
}  // namespace glz::test
