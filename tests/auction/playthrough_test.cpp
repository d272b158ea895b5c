// The workshop as the game loads it, started in the collection with two
// pots, played with a scripted finger: tap Sell at auction, wait for the
// hammer, tap Continue — back in the collection with one pot left; again —
// and with the last pot gone the game goes back to the main menu. Checks the
// coins, the deleted slots, the sold counter and where the menu ends up, and
// writes playthrough_auction.png (the bidding) under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include <fmt/format.h>

#include "economy/auction/sell.h"
#include "economy/collection/collection_page.h"
#include "persistence/pot_keys.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "shell/menu/game_menu.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "support/workshop_playthrough.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

class AuctionPlaythrough : public WorkshopPlaythrough {
protected:
  // Auctions the pot on the wheel from the collection page; returns the price.
  int auctionOnce(bool picture) {
    CollectionPage* page = menu->CollectionPage->getComponent<CollectionPage>();
    EXPECT_NE(page, nullptr) << "the collection page component";
    if (!page) return -1;
    tapOn(*page->SellButton);
    EXPECT_TRUE(menuSwitches()) << "Sell at auction opens the auction";
    settle();
    EXPECT_EQ(menu->menu_state, MenuState::Auction);
    Sell* sell = menu->SellPage->getComponent<Sell>();
    EXPECT_NE(sell, nullptr);
    if (!sell) return -1;
    bool shot = !picture;
    for (int i = 0; i < 30 * 90 && !sell->booked(); ++i) {
      frames(1, kDt);
      EXPECT_FALSE(sell->BackButton->activeSelf() && !sell->booked());
      if (!shot && sell->przebitki_znaczki_no == 2) {
        RenderSystem::renderFrame();
        EXPECT_TRUE(Graphics::writeScreenshot(GLZ_BINARY_DIR "/playthrough_auction.png"));
        shot = true;
      }
    }
    EXPECT_TRUE(sell->booked()) << "sold within 90 s";
    soldCount = SaveGame::SoldDzbaneksNo();
    seconds(1);
    tapOn(*sell->BackButton);
    EXPECT_TRUE(menuSwitches()) << "Continue leaves the auction";
    settle();
    seconds(1.5f);  // the room brightens, the pot swap is done
    return sell->sell_price_target;
  }

  int soldCount = 0;  // the sold counter when the last sale was booked
};

TEST_F(AuctionPlaythrough, TwoPotsSoldOneAfterTheOther) {
  // Two stored pots: a round one in slot 3 and a wide oval one with a
  // handle in slot 5; the last one edited is slot 5, and the game was left
  // for the gallery, so it starts in the collection.
  DzbanekSave round, oval;
  round.Skale.assign(kPotControlPointCount, glm::vec3(1.0f));
  round.save_id = 3;
  oval.Skale.assign(kPotControlPointCount, glm::vec3(1.4f, 1.0f, 1.1f));
  oval.ornament_id = 1001;
  oval.height = 0.7f;
  oval.save_id = 5;
  oval.version = round.version = kPotRecordVersion;
  Prefs::SetString(pot_keys::collectionKey(3), toXml(round));
  Prefs::SetString(pot_keys::collectionKey(5), toXml(oval));
  Prefs::SetInt("SaveID", 6);
  SaveGame::setLastEditedSaveID(5);
  SaveGame::changeKapucha(50);
  SaveGame::FirstEmail(1);
  Prefs::SetInt(GameMenu::kStartInCollectionKey, 1);
  Prefs::SetString(TextManager::kSelectedLanguageKey, "English");

  ASSERT_NO_FATAL_FAILURE(loadWorkshop());
  ASSERT_NE(SaveGame::instance, nullptr);
  settle();
  seconds(1.5f);
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  ASSERT_NE(Picker::instance, nullptr);
  ASSERT_TRUE(Picker::instance->getSave());
  EXPECT_EQ(Picker::instance->getSave()->save_id, 5) << "the last edited pot is on the wheel";

  // The oval pot with a handle: at least 20 + 1 + 5 - 1 coins, no round bonus.
  const int first = auctionOnce(true);
  EXPECT_GE(first, 25);
  EXPECT_EQ(SaveGame::getKapucha(), 50 + first);
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(5)));
  EXPECT_TRUE(Prefs::HasKey(pot_keys::collectionKey(3)));
  EXPECT_EQ(soldCount, 1);
  EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 1);
  EXPECT_EQ(menu->menu_state, MenuState::Collection) << "back to the collection with the pot that is left";
  EXPECT_EQ(SaveGame::instance->SaveIDs, std::vector<int>{3});
  EXPECT_EQ(Picker::instance->getSave()->save_id, 3) << "the remaining pot is on the wheel";

  // The round pot, the last one: the game goes back to the main menu.
  const int second = auctionOnce(false);
  EXPECT_GE(second, 5);
  EXPECT_EQ(SaveGame::getKapucha(), 50 + first + second);
  EXPECT_FALSE(Prefs::HasKey(pot_keys::collectionKey(3)));
  EXPECT_TRUE(SaveGame::instance->SaveIDs.empty());
  EXPECT_EQ(soldCount, 2);
  EXPECT_EQ(menu->menu_state, MenuState::MainMenu);
  // The main menu's mail step: the first mail was read, so the next one
  // arrives and starts its own count of sales.
  EXPECT_EQ(SaveGame::MaxMail(), 1);
  EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 0);
}

}  // namespace
}  // namespace glz::test
