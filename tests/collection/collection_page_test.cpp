// The collection page: which buttons show on arrival, the full warning (the
// caption, the pulse of Sell and Destroy, "DeleteEnabled" and the
// collection-full achievement), the pulse stopping within a frame once a pot
// leaves, hiding the actions while an order is sent, the self-removing alert
// and the selector link the menu fills.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <filesystem>

#include "economy/collection/collection_page.h"
#include "mail/order_preview.h"
#include "persistence/pot_keys.h"
#include "persistence/save_game.h"
#include "platform/core/resources.h"
#include "platform/settings/settings.h"
#include "platform/text/text_mesh.h"
#include "selector/strip_fixture.h"
#include "services/achievements.h"
#include "support/temp_dir.h"
#include "text/text_settings.h"
#include "widgets/fast_gui_texture.h"

namespace glz::test {
namespace {

// The order module as the page sees it.
struct Orders : CollectionOrderPort {
  // The test sets the answer the page gets about an open order, counts the page's activation calls
  // and fires the two signals by hand.
  bool open = false;
  int activations = 0;
  Signal<> sending, sent;
  bool shouldBeActive() override { return open; }
  void ActivateSendOrder() override { ++activations; }
  Signal<>& sendOrderEvent() override { return sending; }
  Signal<>& orderSentEvent() override { return sent; }
};

class CollectionPageWorld : public StripTest {
protected:
  // A store holding `pots` collection pots with room for `capacity`, then the page.
  CollectionPage& page(int pots, int capacity) {
    for (int id = 0; id < pots; ++id) Prefs::SetString(pot_keys::collectionKey(id), "<DzbanekSave />");
    Prefs::SetInt("SaveID", pots);
    save = &GameObject::create("SaveGame").addComponent<SaveGame>();
    save->MaxDzbaneksNo = capacity;
    facade = &GameObject::create("GameCenter").addComponent<GameCenterObject>();
    GameObject* root = Prefabs::instantiate("collection/collection_page");
    EXPECT_NE(root, nullptr);
    cp = root->getComponent<CollectionPage>();
    frames(1);
    return *cp;
  }
  void arrive() {
    cp->gameObject().broadcastMessage("onWlotStart");
    cp->gameObject().broadcastMessage("onWlotEnd");
  }
  // Assets that hold the print shop scene, where the 3D print button leads.
  void withPrintShop() {
    std::filesystem::create_directories(printShop / "scenes");
    std::ofstream(printShop / "scenes" / (std::string(CollectionPage::kPrintShopScene) + ".json")) << R"({"objects": []})";
    Resources::addRoot(printShop.path());
  }
  std::string caption() const { return cp->CreateButton->getComponent<TextMesh>()->text; }
  bool shown(GameObject* o) const { return o->activeSelf(); }
  int fullReports() const {
    int n = 0;
    for (const auto& r : facade->reports()) n += r.ID == achievements::kCollectionFull;
    return n;
  }

  TempDir printShop;
  SaveGame* save = nullptr;
  GameCenterObject* facade = nullptr;
  CollectionPage* cp = nullptr;
};

class CollectionPageTest : public CollectionPageWorld {
protected:
  Orders orders;
};

TEST_F(CollectionPageTest, ArrivingWithRoomAndWhenFull) {
  const struct {
    int pots, capacity, deleteEnabledBefore;
    bool full;
    const char* portalUrl;  // publishing is offered only with the portal's address
    bool printShop;         // printing only where the build has the print shop
  } cases[] = {{1, 3, 0, false, "https://portal.example", false},
               {2, 3, 1, false, "", false},
               {3, 3, 0, true, "https://portal.example", true},
               {4, 3, 0, true, "not an address", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pots << " of " << c.capacity);
    Prefs::DeleteAll();
    Settings::set(CollectionPage::kPortalUrlKey, c.portalUrl);
    if (c.printShop && Resources::roots().back() != printShop.path()) withPrintShop();
    SaveGame::DeleteEnabled(c.deleteEnabledBefore);
    CollectionPage& p = page(c.pots, c.capacity);
    EXPECT_EQ(p.is_collection_full, c.full) << "checked when the page starts";
    arrive();
    EXPECT_EQ(p.is_collection_full, c.full);
    EXPECT_EQ(caption(), c.full ? "Collection full!" : "Choose a pot");
    EXPECT_EQ(SaveGame::DeleteEnabled(), c.full || c.deleteEnabledBefore ? 1 : 0);
    EXPECT_EQ(shown(p.DestroyButton), c.full || c.deleteEnabledBefore);
    EXPECT_EQ(fullReports(), c.full ? 1 : 0);
    EXPECT_EQ(orders.activations, 1);
    EXPECT_FALSE(shown(p.SendOrderButton)) << "no order is open";
    for (GameObject* o : {p.SellButton, p.MenuButton, p.PhotoButton}) EXPECT_TRUE(shown(o));
    EXPECT_EQ(shown(p.PortalButton), *c.portalUrl == 'h');
    // The game's own assets hold the print shop scene now; a build without
    // it would offer no printing.
    EXPECT_TRUE(SceneManager::sceneExists(CollectionPage::kPrintShopScene));
    EXPECT_EQ(shown(p.PrintButton), SceneManager::sceneExists(CollectionPage::kPrintShopScene));
    for (Component* made : std::initializer_list<Component*>{cp, save, facade}) GameObject::destroy(&made->gameObject());
    frames(1);
    orders.activations = 0;
  }
}

TEST_F(CollectionPageTest, SellAndDestroyPulseWhileFullAndStopWithinAFrameOfSelling) {
  CollectionPage& p = page(3, 3);
  arrive();
  ASSERT_TRUE(p.sell_button && p.destroy_button);
  EXPECT_EQ(p.sell_button, p.SellButton->transform().find("Sell Icon")->gameObject().getComponent<FastGUITextureC>())
      << "the wide Sell button's quad is its coin";
  EXPECT_EQ(p.destroy_button, p.DestroyButton->getComponent<FastGUITextureC>()) << "the round button's own skin";
  float lowest = 1;
  for (int f = 0; f < 70; ++f) {  // a little over one period
    frames(1);
    // The alpha swings between 0 and 1 and repeats every 2π / 6, about 1.05 s. Both buttons follow
    // the engine clock, so they pulse in step.
    const float want = 0.5f + 0.5f * std::sin(6 * Time::time());
    EXPECT_NEAR(p.sell_button->_alpha, want, 0.011f);
    EXPECT_NEAR(p.destroy_button->_alpha, want, 0.011f);
    lowest = std::min(lowest, p.sell_button->_alpha);
  }
  // A whole period includes the trough, so the lowest alpha seen must come close to 0.
  EXPECT_LT(lowest, 0.05f);

  // Removing pot 1 leaves two of three. No arrival message is sent: the page has to notice by
  // itself in the next frame and put both alphas back to exactly 1, wherever the pulse stood.
  save->DeleteDzbanek(1);  // sold or destroyed
  frames(1);
  EXPECT_FALSE(p.is_collection_full);
  EXPECT_EQ(p.sell_button->_alpha, 1.0f);
  EXPECT_EQ(p.destroy_button->_alpha, 1.0f);
  EXPECT_EQ(caption(), "Choose a pot") << "the caption's own text, not the warning it showed first";
  // Staying at 1 for another 30 frames shows the pulse has ended, not just passed its peak.
  frames(30);
  EXPECT_EQ(p.sell_button->_alpha, 1.0f);
  EXPECT_EQ(SaveGame::DeleteEnabled(), 1) << "deleting stays available";
}

TEST_F(CollectionPageTest, SendingAnOrderHidesTheActionsUntilItIsSent) {
  withPrintShop();
  SaveGame::DeleteEnabled(0);
  CollectionPage& p = page(1, 3);
  orders.open = true;
  arrive();
  EXPECT_TRUE(shown(p.SendOrderButton));
  EXPECT_FALSE(shown(p.DestroyButton));

  orders.sending();
  for (GameObject* o : {p.SellButton, p.MenuButton, p.PhotoButton, p.PrintButton, p.PortalButton, p.SendOrderButton,
                        p.DestroyButton})
    EXPECT_FALSE(shown(o)) << o->name();

  orders.open = false;  // the pot went to the customer
  orders.sent();
  for (GameObject* o : {p.SellButton, p.MenuButton, p.PhotoButton, p.PrintButton}) EXPECT_TRUE(shown(o)) << o->name();
  EXPECT_FALSE(shown(p.SendOrderButton));
  EXPECT_FALSE(shown(p.DestroyButton)) << "deleting was never enabled";
  EXPECT_FALSE(shown(p.PortalButton)) << "the portal stays hidden";

  // Once deleting is enabled it comes back after a sent order.
  SaveGame::DeleteEnabled(1);
  orders.sending();
  orders.sent();
  EXPECT_TRUE(shown(p.DestroyButton));

  // Listening only while the page is enabled.
  p.setEnabled(false);
  orders.sending();
  EXPECT_TRUE(shown(p.SellButton));
  p.setEnabled(true);
  orders.sending();
  EXPECT_FALSE(shown(p.SellButton));
}

// Without an order module of its own the page follows the scene's order preview.
using CollectionWithPreview = CollectionPageWorld;

TEST_F(CollectionWithPreview, TheOrderPreviewsEventsDriveThePage) {
  auto& preview = GameObject::create("OrderPreview").addComponent<OrderPreview>();
  CollectionPage& p = page(1, 3);
  arrive();
  EXPECT_FALSE(shown(p.SendOrderButton)) << "no current mail: nothing to send";
  // These calls stand for the preview's own send steps. They must move the page just as the two
  // signals of the order module do.
  preview.onSendOrder();
  EXPECT_FALSE(shown(p.SellButton));
  EXPECT_FALSE(shown(p.MenuButton));
  preview.onOrderSent();
  EXPECT_TRUE(shown(p.SellButton));
  EXPECT_TRUE(shown(p.MenuButton));
  // The preview may go first; the page then has nothing to let go of.
  GameObject::destroy(&preview.gameObject());
  // The frame lets the destruction take effect, so the page is disabled and enabled again with the
  // preview really gone.
  frames(1);
  p.setEnabled(false);
  p.setEnabled(true);
  EXPECT_TRUE(shown(p.SellButton));
}

TEST_F(CollectionPageTest, TheAlertRemovesItselfAfterASecond) {
  page(2, 2);
  GameObject* alert = Prefabs::instantiate("collection/collection_full_alert", &cp->transform());
  ASSERT_NE(alert, nullptr);
  frames(1);
  EXPECT_EQ(alert->transform().find("Alert Ribbon/Alert Caption")->gameObject().getComponent<TextMesh>()->text,
            "Collection full!");
  // With the frame above, 56 frames have passed here and 66 after the next step, which brackets
  // the one second. The alert is looked up by name under the page, its parent.
  frames(55);
  EXPECT_NE(cp->transform().find("CollectionFullAlert"), nullptr);
  frames(10);
  EXPECT_EQ(cp->transform().find("CollectionFullAlert"), nullptr);
}

TEST_F(CollectionPageTest, TheMenuFillsThePotStripThroughTheLink) {
  page(3, 5);
  auto* link = cp->gameObject().getComponentInChildren<CollectionSelectorPort>(true);
  ASSERT_NE(link, nullptr);
  save->FillCollectionSelector(*link);
  // Three pots have ids 0 to 2, and filling the strip schedules the last of them for loading.
  EXPECT_EQ(save->sheduled_for_load_id, 2);
  link->manualSelectCollectionItem(1);
  EXPECT_EQ(link->SelectionId(), 1);
  // The port offers only filling, selecting and clearing here, so the number of items is read from
  // the strip behind the concrete link.
  const MenuSelector* strip = dynamic_cast<CollectionSelectorLink*>(link)->selector();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->itemsy_selectora.size(), 3u);
  link->ClearSelector();
  // -1 means that nothing is selected, which an id of 0 could not express because it belongs to a
  // real pot.
  EXPECT_EQ(link->SelectionId(), -1);
}

}  // namespace
}  // namespace glz::test
