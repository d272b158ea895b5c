// The item strip under a finger: taps against drags, coasting and springing
// back, what each kind of entry does when tapped (and when it must not), the
// removal of entries, highlight and affordability, the page messages and the
// thumbnails of collection entries.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/selector_ports.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/text/text_mesh.h"
#include "selector/strip_fixture.h"

namespace glz::test {
namespace {

// Drives item strips with a simulated finger and counted frames, and checks both the strip's own
// state and what it asks of its surroundings. The fakes stand in for the pot, the wheel and the
// inventory and merely record the calls they get. A typical test creates a strip, adds entries,
// lets it arrive, then presses, moves, releases or taps. Expected values depend on exact frame
// counts at 60 frames a second, and the finger helpers use up frames as well, so adding or
// removing a step shifts the numbers after it.
struct FakePot : SelectorPotPort {
  // May hold nullptr: the strip reports that when nothing is chosen any more.
  std::vector<Materialy*> picked;
  int cleared = 0;
  void onSelectorButton(Materialy* m) override { picked.push_back(m); }
  void ClearMemory() override { ++cleared; }
};

// Counts how often a pot pick asks the wheel to swap pots.
struct FakeWheel : SelectorWheelPort {
  int swaps = 0;
  void PodmienDzbanekKolekcja() override { ++swaps; }
};

struct FakeInventory : SelectorInventoryPort {
  std::vector<MenuSelectorItem*> categories, toBuy, offered, collection, forgotten;
  int patternFills = 0;
  void SelectCategory(MenuSelectorItem* b) override { categories.push_back(b); }
  void FillWzorkiSelector() override { ++patternFills; }
  void SetItemToBuy(MenuSelectorItem* e) override { toBuy.push_back(e); }
  void OfferItem(MenuSelectorItem* e) override { offered.push_back(e); }
  void SetCollectionItem(MenuSelectorItem* e) override { collection.push_back(e); }
  void forgetEntry(MenuSelectorItem* e) override { forgotten.push_back(e); }
};

class Selector : public StripTest {
protected:
  void SetUp() override {
    StripTest::SetUp();
    // Coins, the stored brush category and the pot list live in SaveGame, so it has to exist
    // before a test touches a strip.
    GameObject::create("SaveGame").addComponent<SaveGame>();
  }
  // A strip of n owned paints (ids 100..), opened.
  MenuSelector& paints(int n) {
    MenuSelector& s = strip("selector/material_item");
    for (int i = 0; i < n; ++i) {
      Materialy& m = item(100 + i, 0);
      // Owned paints stay tappable whatever the coin balance is, which keeps affordability out of
      // the finger tests.
      m.Kupiony = true;
      s.AddSelectorItem(&m);
    }
    arrive({&s});
    return s;
  }
  // Alpha of the highlight on the entry's icon.
  static float blendAlpha(const MenuSelectorItem& e) { return e.iconMaterial()->getColor("_Blend").a; }
  // Alpha of the icon itself, lowered to 0.2 when the entry is dimmed.
  static float tintAlpha(const MenuSelectorItem& e) { return e.iconMaterial()->getColor("_Color").a; }

  FakePot pot;
  FakeWheel wheel;
  FakeInventory inventory;
};

TEST_F(Selector, EntriesSitAtEqualSpacingFromTheLeftBorder) {
  MenuSelector& s = paints(3);
  frames(1);
  ASSERT_EQ(s.itemsy_selectora.size(), 3u);
  EXPECT_NEAR(s.panelWidth, 3.04f, 1e-4f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.itemsy_selectora[size_t(i)]->selector_id, i);
    // The left border is at -3.04 / 2 = -1.52. The first centre is half a spacing in, then one
    // every 0.7: -1.17, -0.47, 0.23.
    EXPECT_NEAR(worldOf(*s.itemsy_selectora[size_t(i)]).x, -1.52f + 0.35f + 0.7f * float(i), 1e-4f);
  }
}

TEST_F(Selector, AReleaseWithinATenthOfAUnitOfThePressIsATap) {
  struct Case {
    float drag;
    bool tap;
  };
  // The limit is tried from both sides: 0.09 still counts as a tap, 0.12 does not.
  for (Case c : {Case{0.0f, true}, Case{0.05f, true}, Case{0.09f, true}, Case{0.12f, false}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.drag);
    // The fake is shared by all cases, so an earlier pick would make a drag look like a tap.
    pot.picked.clear();
    MenuSelector& s = paints(3);
    frames(1);
    MenuSelectorItem* first = s.itemsy_selectora[0];
    const Vector3 at = worldOf(*first);
    press(at);
    moveTo(at + Vector3(c.drag, 0, 0));
    release(at + Vector3(c.drag, 0, 0));
    EXPECT_EQ(!pot.picked.empty(), c.tap);
    if (c.tap) {
      EXPECT_EQ(pot.picked[0], first->material);
      EXPECT_EQ(s.getSelection(), first);
    } else {
      EXPECT_EQ(s.getSelection(), nullptr);
    }
    // The next case opens a new strip at the same spot, so this one must be gone before the finger
    // returns.
    s.ClearSelector();
    GameObject::destroy(&s.gameObject());
    frames(1);
  }
}

TEST_F(Selector, AReleaseOnTheStripAfterAPressElsewhereIsNoTap) {
  MenuSelector& s = paints(3);
  frames(1);
  const Vector3 at = worldOf(*s.itemsy_selectora[0]);
  tap(at);  // a real tap: the press point is remembered
  ASSERT_EQ(pot.picked.size(), 1u);
  press({0, 2.5f, 0});  // above the strip
  // The distance to the remembered press point is zero, so a distance check alone would call this
  // a tap. The strip also has to know that the current press did not begin on it.
  release(at);          // lands where the last press began
  EXPECT_EQ(pot.picked.size(), 1u);
}

TEST_F(Selector, ReleasedStripSpringsBackFromItsStartAndCoastsInTheMiddle) {
  MenuSelector& s = paints(20);  // 14 units of entries in a 3.04 panel
  frames(1);
  // Pulled right past its start it comes back 10 % per frame, speed zeroed.
  press({-1, 0, 0});
  // Five moves of 0.2 make one unit to the right, and the target follows the finger one to one.
  for (int i = 1; i <= 5; ++i) moveTo({-1 + 0.2f * float(i), 0, 0});
  EXPECT_NEAR(s.selector_x_target, 1.0f, 1e-4f);
  release({0, 0, 0});
  EXPECT_EQ(s.velocity, 0);
  // The release frame already takes the first step back, 1.0 * 0.9; the next frame gives 0.9 * 0.9
  // = 0.81.
  EXPECT_NEAR(s.selector_x_target, 0.9f, 1e-4f);
  frames(1);
  EXPECT_NEAR(s.selector_x_target, 0.81f, 1e-4f);
  frames(150);
  EXPECT_NEAR(s.selector_x_target, 0, 0.001f);

  // A quick flick left: the last drag frame's speed carries on, x 0.9 a frame.
  press({0.5f, 0, 0});
  moveTo({0.2f, 0, 0});
  // The finger moved -0.3 within one frame of 1/60 s, which is -18 units per second.
  EXPECT_NEAR(s.velocity, -0.3f * 60, 0.05f);
  const float start = s.selector_x_target;
  release({0.2f, 0, 0});  // the release frame already coasts
  float v = s.velocity, target = s.selector_x_target;
  EXPECT_NEAR(v, -0.3f * 60 * 0.9f, 0.05f);
  // The strip first moves by the old speed, -18 / 60 = -0.3, and then the speed decays to -16.2.
  // The loop below relies on the same order.
  EXPECT_NEAR(target, start - 0.3f, 1e-3f);
  for (int i = 0; i < 5; ++i) {
    frames(1);
    EXPECT_NEAR(s.velocity, v * 0.9f, 1e-3f);
    EXPECT_NEAR(s.selector_x_target, target + v / 60, 1e-4f);
    // Saved after the checks, so the next round compares against the state before its frame.
    v = s.velocity, target = s.selector_x_target;
  }
  frames(150);
  // The steps form a series, 0.3 * (1 + 0.9 + 0.81 + ...) = 0.3 * 10 = 3 units. With 14 units of
  // entries the strip stops in the middle, so no spring-back disturbs the sum.
  EXPECT_NEAR(s.selector_x_target, start - 0.3f * 10, 0.01f);  // the sum of the decaying steps
  // selector_x is what is shown; it eases towards the target and has caught up by now.
  EXPECT_NEAR(s.selector_x, s.selector_x_target, 0.01f);
}

TEST_F(Selector, WithFewerEntriesThanFitEveryDragSpringsBackToTheStart) {
  // Three entries take 2.1 of the 3.04 units, so there is nothing to scroll to and both directions
  // must end at 0.
  for (float drag : {-1.0f, 1.0f}) {
    SCOPED_TRACE(drag);
    MenuSelector& s = paints(3);
    frames(1);
    press({0, 0, 0});
    for (int i = 1; i <= 5; ++i) moveTo({drag * float(i) / 5, 0, 0});
    EXPECT_NEAR(s.selector_x_target, drag, 1e-4f);
    release({drag, 0, 0});
    frames(200);
    EXPECT_NEAR(s.selector_x_target, 0, 0.01f);
    EXPECT_NEAR(s.selector_x, 0, 0.01f);
    s.ClearSelector();
    GameObject::destroy(&s.gameObject());
    frames(1);
  }
}

TEST_F(Selector, AnUnaffordableShopItemDoesNotReact) {
  MenuSelector& s = strip("shop/goods_item");
  MenuSelectorItem* dear = s.AddShopSelectorItem(&item(120, 100, ShopCategory::Farby));
  arrive({&s});
  // Adds to the balance, which leaves it one coin short of the price of 100.
  SaveGame::changeKapucha(99);
  frames(1);
  tap(*dear);
  // A refused tap neither selects the entry nor reaches the inventory.
  EXPECT_EQ(s.getSelection(), nullptr);
  EXPECT_TRUE(inventory.toBuy.empty());

  // Now the balance equals the price exactly, and that is enough.
  SaveGame::changeKapucha(1);
  tap(*dear);
  EXPECT_EQ(s.getSelection(), dear);
  ASSERT_EQ(inventory.toBuy.size(), 1u);
  EXPECT_EQ(inventory.toBuy[0], dear);
  EXPECT_EQ(dear->Podpis->text, "100");  // the price in the template's caption
}

TEST_F(Selector, RetappingTheSelectedEntry) {
  // A material entry is handed over again; a shop category, pot or pattern
  // category entry does nothing the second time.
  MenuSelector& materials = paints(2);
  // The three strips are given different places, so each tap reaches just one of them.
  MenuSelector& shop = strip("shop/category_item", 1.5f, 1.0f);
  MenuSelectorItem* greek = shop.AddShopSelectorCategory(nullptr, ShopCategory::WzorkiGreek, "ID_CAT_GREEK");
  MenuSelector& patterns = strip("selector/category_tab", -1.5f, 1.05f);
  MenuSelectorItem* aztec = patterns.AddSelectorCategory(ShopCategory::WzorkiAztec, "ID_CAT_AZTEC");
  arrive({&shop, &patterns});
  frames(1);

  // Each entry is tapped twice with taps on the other strips in between. Selection is kept per
  // strip, so those do not make the second tap count as new.
  for (int i = 0; i < 2; ++i) {
    tap(*materials.itemsy_selectora[1]);
    tap(*greek);
    tap(*aztec);
  }
  EXPECT_EQ(pot.picked.size(), 2u);
  EXPECT_EQ(inventory.categories.size(), 1u);
  EXPECT_EQ(inventory.patternFills, 1);
  // The pattern category is also stored in SaveGame, not just selected on the strip.
  EXPECT_EQ(SaveGame::SelectedBrushCategory(), int(ShopCategory::WzorkiAztec));
  EXPECT_EQ(greek->Podpis->text, "Greek");
  EXPECT_EQ(aztec->Podpis->text, "Aztec");
}

TEST_F(Selector, TheDummyCaptionIsSelectedButRefillsNothing) {
  // With an argument this stores the category, without one it reads it. The stored value is there
  // to show that the dummy entry leaves it alone.
  SaveGame::SelectedBrushCategory(int(ShopCategory::WzorkiCeltic));
  MenuSelector& s = strip("selector/category_tab", 0, 1.05f);
  MenuSelectorItem* dummy = s.AddSelectorCategory(ShopCategory::Dummy, "ID_GUI_COLORS");
  arrive({&s});
  EXPECT_EQ(s.getSelection(), nullptr);  // not the stored category
  tap(*dummy);
  EXPECT_EQ(s.getSelection(), dummy);
  // The tap selects, but it must neither refill the patterns nor overwrite the stored category.
  EXPECT_EQ(inventory.patternFills, 0);
  EXPECT_EQ(SaveGame::SelectedBrushCategory(), int(ShopCategory::WzorkiCeltic));
  EXPECT_EQ(dummy->Podpis->text, "Paints");
}

TEST_F(Selector, APotPickBlocksTapsForOneSecond) {
  MenuSelector& s = strip("selector/collection_item");
  s.AddCollectionItem(4);
  s.AddCollectionItem(7);
  arrive({&s});
  frames(1);
  tap(*s.itemsy_selectora[1]);
  EXPECT_EQ(wheel.swaps, 1);
  // Picking a pot schedules its save for loading; the wheel is asked to swap in the same step.
  EXPECT_EQ(SaveGame::instance->sheduled_for_load_id, 7);
  EXPECT_EQ(SaveGame::getLastEditedSaveID(), 7);
  EXPECT_EQ(s.getSelectionID(), 7);
  ASSERT_EQ(inventory.collection.size(), 1u);
  // The strip position that belongs to the picked entry: index 1 times the spacing of 0.7,
  // negative because the strip moves left.
  EXPECT_NEAR(s.selected_memory_pos, -0.7f, 1e-4f);

  tap(*s.itemsy_selectora[0]);  // while the wheel swaps: ignored
  frames(48);
  tap(*s.itemsy_selectora[0]);  // 0.87 s after the pick: still ignored
  EXPECT_EQ(wheel.swaps, 1);
  EXPECT_EQ(SaveGame::instance->sheduled_for_load_id, 7);
  // Ten more frames bring the time since the pick past one second, so the next tap is accepted.
  frames(10);
  tap(*s.itemsy_selectora[0]);
  EXPECT_EQ(wheel.swaps, 2);
  EXPECT_EQ(SaveGame::instance->sheduled_for_load_id, 4);
  tap(*s.itemsy_selectora[0]);  // already selected
  // Lets the one-second block run out. The tap after it is then refused because the entry is
  // already selected, not because of the block.
  frames(61);
  tap(*s.itemsy_selectora[0]);
  EXPECT_EQ(wheel.swaps, 2);
}

// A sold entry only shows the sale (the inventory stores the purchase and
// takes the coins): it leaves a gap that the later entries glide into.
TEST_F(Selector, SellingEntriesLeavesAGapTheLaterOnesGlideInto) {
  SaveGame::changeKapucha(1000);
  MenuSelector& s = strip("shop/goods_item", 0, 0.76f);
  Materialy& a = item(120, 100);
  Materialy& b = item(121, 200);
  Materialy& c = item(122, 300);
  for (Materialy* m : {&a, &b, &c}) s.AddShopSelectorItem(m);
  arrive({&s});
  MenuSelectorItem* first = s.itemsy_selectora[0];
  MenuSelectorItem* middle = s.itemsy_selectora[1];
  MenuSelectorItem* last = s.itemsy_selectora[2];
  tap(*middle);
  ASSERT_EQ(s.getSelection(), middle);

  middle->Sold();
  middle->Sold();  // a second call on a leaving entry changes nothing
  EXPECT_FALSE(Prefs::HasKey(SaveGame::itemKupionyKey(121)));
  EXPECT_EQ(SaveGame::getKapucha(), 1000);
  ASSERT_EQ(s.itemsy_selectora.size(), 2u);
  EXPECT_EQ(last->selector_id, 1);
  EXPECT_FALSE(s.isLastItem());

  // The sold entry shrinks away; the last one glides one slot left.
  const float from = last->transform().localPosition().x;
  frames(1);
  EXPECT_NEAR(last->transform().localPosition().x, from + (0.76f - from) * 0.05f, 1e-4f);
  EXPECT_NEAR(middle->transform().localScale().x, 0.9f, 1e-4f);
  frames(60);
  EXPECT_EQ(s.getSelection(), nullptr);  // the destroyed entry is forgotten
  EXPECT_EQ(std::count(inventory.forgotten.begin(), inventory.forgotten.end(), middle), 1);
  EXPECT_TRUE(s.leavingEntries().empty());
  frames(60);
  EXPECT_NEAR(last->transform().localPosition().x, 0.76f, 0.011f);

  first->Sold();
  last->DeleteItem();
  EXPECT_TRUE(s.isLastItem());
  EXPECT_TRUE(s.itemsy_selectora.empty());
  EXPECT_EQ(SaveGame::getKapucha(), 1000);
  EXPECT_FALSE(Prefs::HasKey(SaveGame::itemKupionyKey(120)));
  tap(worldOf(*first));  // shrinking entries are not for picking
  EXPECT_EQ(s.getSelection(), nullptr);
  frames(60);
  EXPECT_TRUE(s.leavingEntries().empty());
}

TEST_F(Selector, HighlightBlendsInAndOutAndSettles) {
  MenuSelector& s = paints(2);
  MenuSelectorItem& a = *s.itemsy_selectora[0];
  MenuSelectorItem& b = *s.itemsy_selectora[1];
  tap(a);
  frames(1);
  // The flags selected and unselected mean that a blend is under way, not which entry is chosen;
  // getSelection tells that.
  EXPECT_TRUE(a.selected);
  // The blend moves by 0.1 per frame, so it is complete long before the 120 frames below are over.
  EXPECT_NEAR(a.selection_blend, 0.1f, 1e-5f);
  frames(120);
  EXPECT_FALSE(a.selected);  // reached 1 and stopped
  EXPECT_EQ(a.selection_blend, 1);
  // The blend scales BlendStrength, so a full blend shows exactly that alpha.
  EXPECT_NEAR(blendAlpha(a), a.BlendStrength, 1e-5f);
  // Choosing another entry starts the fade-out of the previous one.
  tap(b);
  frames(120);
  EXPECT_FALSE(a.unselected);
  EXPECT_EQ(a.selection_blend, 0);
  EXPECT_EQ(blendAlpha(a), 0);
  EXPECT_EQ(b.selection_blend, 1);
}

TEST_F(Selector, UnaffordableItemsDimAndBrightenWithTheCoins) {
  MenuSelector& s = strip("shop/goods_item");
  Materialy& owned = item(101, 500);
  owned.Kupiony = true;
  MenuSelectorItem* dear = s.AddShopSelectorItem(&item(120, 100));
  MenuSelectorItem* kept = s.AddSelectorItem(&owned);
  MenuSelectorItem* locked = s.AddSelectorItem(&item(102, 0));
  locked->permanent_disabled = true;
  // The shop's goods dim only so far: they stay readable beside the rest.
  const float dim = dear->DimmedAlpha;
  EXPECT_NEAR(dim, 0.6f, 1e-5f);
  EXPECT_NEAR(tintAlpha(*dear), dim, 1e-5f);  // dimmed at once
  arrive({&s});
  frames(60);
  EXPECT_NEAR(tintAlpha(*dear), dim, 1e-5f);
  EXPECT_NEAR(tintAlpha(*kept), 1.0f, 1e-5f);   // owned: never dimmed
  EXPECT_NEAR(tintAlpha(*locked), dim, 1e-5f);
  SaveGame::changeKapucha(150);  // the entries hear the coin change
  EXPECT_EQ(dear->local_kapucha, 150);
  frames(1);
  EXPECT_NEAR(tintAlpha(*dear), dim + (1 - dim) * 0.2f, 1e-4f);
  frames(60);
  EXPECT_NEAR(tintAlpha(*dear), 1.0f, 1e-5f);
  EXPECT_NEAR(tintAlpha(*locked), dim, 1e-5f);
}

TEST_F(Selector, PageMessagesSlideTheStripOutAndBackToWhereItWas) {
  MenuSelector& s = paints(20);
  frames(1);
  press({0.5f, 0, 0});
  moveTo({-0.5f, 0, 0});
  release({-0.5f, 0, 0});
  frames(200);
  // Where the strip came to rest. It must lie away from 0, or restoring the place could not be
  // told from starting afresh.
  const float rest = s.selector_x;
  ASSERT_LT(rest, -1.0f);

  // Leaving the page switches input off, remembers the resting place and sends the strip out to
  // the right.
  s.gameObject().broadcastMessage("onWylot");
  EXPECT_FALSE(s.activated);
  EXPECT_EQ(s.selected_memory_pos, rest);
  EXPECT_EQ(s.selector_x_target, 15);
  frames(5);
  EXPECT_GT(s.selector_x, rest);

  // Once the page is gone the entries are dropped, and the pot is told to let go of its choice and
  // its memory.
  s.gameObject().broadcastMessage("onWylotEnd");
  EXPECT_TRUE(s.itemsy_selectora.empty());
  ASSERT_FALSE(pot.picked.empty());
  EXPECT_EQ(pot.picked.back(), nullptr);  // nothing is chosen any more
  EXPECT_EQ(pot.cleared, 1);
  frames(1);

  // As many entries as before, so the old resting place is again one where the strip can stay.
  for (int i = 0; i < 20; ++i) s.AddSelectorItem(&item(200 + i, 0));
  s.gameObject().broadcastMessage("onWlotStart");
  EXPECT_TRUE(s.delay_block);
  // Placed far to the right, while the target is already the remembered place.
  EXPECT_EQ(s.selector_x, 50);
  EXPECT_EQ(s.selector_x_target, rest);
  // 20 frames are 0.33 s and 40 are 0.67 s, one on each side of the half second.
  frames(20);
  EXPECT_EQ(s.selector_x, 50);  // held for half a second
  frames(20);
  EXPECT_FALSE(s.delay_block);
  EXPECT_LT(s.selector_x, 50);
  // The strip already moves, but it takes no input until onWlotEnd.
  EXPECT_FALSE(s.activated);
  s.gameObject().broadcastMessage("onWlotEnd");
  EXPECT_TRUE(s.activated);
  frames(120);
  EXPECT_NEAR(s.selector_x, rest, 0.01f);
}

TEST_F(Selector, CollectionEntriesShowTheirThumbnailAndDropItOnClear) {
  // A 2 x 2 thumbnail, red on top, blue below.
  Texture2D picture(2, 2);
  picture.setPixel(0, 1, {1, 0, 0, 1});
  picture.setPixel(1, 1, {1, 0, 0, 1});
  picture.setPixel(0, 0, {0, 0, 1, 1});
  picture.setPixel(1, 0, {0, 0, 1, 1});
  ASSERT_TRUE(Files::writeBytes("Dzban3.png", picture.encodeToPNG()));

  // The store lists its pots through the strip.
  Prefs::SetString("Dzban3", "pot three");
  Prefs::SetString("Dzban9", "pot nine");  // no thumbnail: a blank picture, still listed
  SaveGame::instance->SaveIDs = {3, 9};
  MenuSelector& s = strip("selector/collection_item");
  SaveGame::instance->FillCollectionSelector(s);
  ASSERT_EQ(s.itemsy_selectora.size(), 2u);
  // Filling the strip also schedules a pot for loading, here the last one in the list.
  EXPECT_EQ(SaveGame::instance->sheduled_for_load_id, 9);
  EXPECT_EQ(s.itemsy_selectora[0]->ButtonMode, SelectorButtonMode::CollectionItem);
  EXPECT_EQ(s.itemsy_selectora[1]->save_id, 9);
  // mainTexture returns a pointer to the base type; the cast gives access to the pixels.
  auto shown = std::dynamic_pointer_cast<Texture2D>(s.itemsy_selectora[0]->iconMaterial()->mainTexture());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width(), 2);
  EXPECT_EQ(shown->getPixel(0, 1), Color(1, 0, 0, 1));  // the top row stays on top
  EXPECT_EQ(shown->getPixel(0, 0), Color(0, 0, 1, 1));
  auto blank = std::dynamic_pointer_cast<Texture2D>(s.itemsy_selectora[1]->iconMaterial()->mainTexture());
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->width(), 256);
  EXPECT_TRUE(log->contains("not found"));

  s.manualSelectCollectionItem(42);  // no such pot: the first one
  EXPECT_EQ(s.getSelectionID(), 3);
  s.manualSelectCollectionItem(9);
  EXPECT_EQ(s.getSelectionID(), 9);

  // A weak pointer watches the thumbnail without keeping it alive.
  std::weak_ptr<Texture2D> gone = shown;
  // The test's own pointers have to go first, or they would hold the textures and the last check
  // would fail.
  shown.reset();
  blank.reset();
  s.ClearSelector();
  EXPECT_TRUE(s.textury_do_wywalenia.empty());
  // -1 means that no entry is selected.
  EXPECT_EQ(s.getSelectionID(), -1);
  s.manualSelectCollectionItem(3);  // empty strip: nothing happens
  frames(1);
  // Checked one frame after clearing, when neither the entries nor the strip's texture list may
  // still hold the picture.
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace glz::test
