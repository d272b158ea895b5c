/*
 * Stages the sale of one pot as a timed sequence. EnterAuction clears what an earlier auction left
 * and schedules RunSell, which prices the pot and plans the bids. From then on update counts the
 * time and triggers BiddingEvent until the third knock clears `selling` and schedules
 * AuctionFinish2, which books the sale. The flag `naliczanie` then lets update roll the coin
 * display up, while `booked_` limits the booking to once per EnterAuction. sell_price_target ties
 * the stages together: bidding, payment and roll-up all read it, so it must not change between
 * RunSell and the end of the roll-up.
 */
#include "economy/auction/sell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "decoration/catalogue.h"
#include "decoration/materialy.h"
#include "economy/auction/auction_hall.h"
#include "economy/auction/price_board.h"
#include "economy/inventory.h"
#include "persistence/pot_controller_port.h"
#include "persistence/save_game.h"
#include "controls/sound_cues.h"
#include "platform/audio/audio.h"
#include "platform/render/particle_system.h"
#include "platform/store/prefs.h"
#include "platform/text/text_mesh.h"
#include "pot/picker.h"
#include "pot/pot_look.h"
#include "services/achievements.h"
#include "themes/theme_control.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(Sell, Component) {
  t.field("selling", &Sell::selling);
  t.field("naliczanie", &Sell::naliczanie);
  t.field("labelText", &Sell::labelText);
  t.field("BackButton", &Sell::BackButton);
  t.field("SoldText", &Sell::SoldText);
  t.field("SoldFX1", &Sell::SoldFX1);
  t.field("SoldFX2", &Sell::SoldFX2);
  t.field("Przebitki", &Sell::Przebitki);
  t.field("AktualnaKasa", &Sell::AktualnaKasa);
  t.field("PriceBoard", &Sell::PriceBoard);
  // invoke and cancelInvoke find "RunSell" and "AuctionFinish2" by these strings, so renaming a
  // step means changing its calls as well.
  t.method("EnterAuction", &Sell::EnterAuction);
  t.method("StartSelling", &Sell::StartSelling);
  t.method("RunSell", &Sell::RunSell);
  t.method("AuctionFinish1", &Sell::AuctionFinish1);
  t.method("AuctionFinish2", &Sell::AuctionFinish2);
  t.method("CalcPrice", &Sell::CalcPrice);
  t.method("SellDzbanek", &Sell::SellDzbanek);
  t.method("StopSoldSound", &Sell::StopSoldSound);
}

namespace {

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

AudioSource* audioOf(GameObject* o) { return o ? o->getComponent<AudioSource>() : nullptr; }

// The collection slot of the pot being sold: the chosen collection entry, or
// — without one — the slot named by the pot's own record when the collection
// still holds it. -1 when neither names a stored pot, so nothing is deleted.
int soldSlot() {
  SaveGame* save = SaveGame::instance;
  if (!save) return -1;
  auto stored = [&](int id) { return std::find(save->SaveIDs.begin(), save->SaveIDs.end(), id) != save->SaveIDs.end(); };
  if (Inventory* inventory = Inventory::instance)
    if (MenuSelectorItem* item = inventory->item_in_collection) return item->save_id;
  // The pot's record can carry an id that the collection does not hold, hence the check against
  // SaveIDs before it is used for deleting.
  if (PotControllerPort* pot = PotControllerPort::current())
    if (DzbanekSave* record = pot->getSave(); record && stored(record->save_id)) return record->save_id;
  return -1;
}

}  // namespace

void Sell::awake() { knock_ = getComponent<AudioSource>(); }

// ---- the sequence ----------------------------------------------------------------

void Sell::EnterAuction(bool) {
  // One auction at a time: a second press while the page is arriving starts
  // this one over instead of pricing the pot twice.
  cancelInvoke("RunSell");
  // A finish still pending from the auction before would otherwise fire in the middle of this one,
  // and since booked_ is cleared below it would book a sale too early.
  cancelInvoke("AuctionFinish2");
  selling = false;
  booked_ = false;
  naliczanie = false;
  if (SoldFX1) SoldFX1->stop();
  if (SoldFX2) SoldFX2->stop();
  show(BackButton, false);
  show(SoldText, false);
  if (PriceBoard) PriceBoard->Hide();
  if (AuctionHall* people = hall()) people->ResetHall();
  bkg_volume = bkg_volume_target = 1;
  // showNumber skips a value equal to the one shown last; -1 makes it write the balance afresh.
  kasa_shown_ = -1;
  showNumber(AktualnaKasa, SaveGame::getKapucha(), kasa_shown_);
  showMarks(0);
  StartSelling();
  przebitki_znaczki_max = 1;
  label_shown_ = -1;
  showNumber(labelText, 0, label_shown_);
}

void Sell::StartSelling() {
  show(BackButton, false);
  // Calling this again restarts the delay instead of queueing a second RunSell, which would price
  // the pot twice.
  cancelInvoke("RunSell");
  invoke("RunSell", kStartDelay);
}

// CalcPrice must come before BeginBidding, which divides the price into steps. sell_price starts
// at 0 so that the label climbs to the opening bid.
void Sell::RunSell() {
  sell_time = 0;
  selling = true;
  sell_price = 0;
  CalcPrice();
  BeginBidding();
}

// The upper end of an integer Range is exclusive. The smallest result is 2, so BeginBidding can
// divide by it.
int Sell::PlanSteps(int price) {
  if (price < 30) return Random::Range(2, 3);
  if (price >= 200) return Random::Range(7, 12);
  return Random::Range(4, 6);
}

// Up to a quarter of the step either way, in whole coins: a step of 20 gives -5 to 4. Below a step
// of 4 both ends are 0.
int Sell::randomStep() const { return Random::Range(-przebitki_krok / 4, przebitki_krok / 4); }

void Sell::BeginBidding() {
  przebitki_no = PlanSteps(sell_price_target);
  // Whole-number division, so the steps need not add up to the price; bidding goes on until the
  // price is reached, whatever the plan. A price of 100 in 4 steps gives a step of 25 and an
  // opening bid of 19 to 30.
  przebitki_krok = sell_price_target / przebitki_no;
  // The opening bid keeps to the same floor and ceiling as every later bid:
  // a cheap pot would otherwise open at 1 to 4 coins.
  przebitki_cena = std::min(std::max(przebitki_krok + randomStep(), kMinBid), sell_price_target);
  // The short first wait lets the first knock follow the opening bid almost at once.
  przebitka_max_time = 0.1f;
  przebitka_time = 0.1f;
  przebitki_znaczki_no = 0;
  label_shown_ = -1;
  showNumber(labelText, 0, label_shown_);
  announceBid();  // the opening bid
}

void Sell::BiddingEvent() {
  const int price = sell_price_target;
  // Once the bid equals the price this branch is closed and the knocks run on to three. Before
  // that the count cannot pass przebitki_znaczki_max, which changes here only while the count is
  // back at 0. With a step of 25, no random shift and a price of 100, the bids go 25, 50, 75, 100,
  // and the sale follows three knocks at 100.
  if (przebitki_znaczki_no == przebitki_znaczki_max && przebitki_cena < price) {
    przebitki_znaczki_no = 0;
    przebitki_cena = std::min(std::max(przebitki_cena + przebitki_krok + randomStep(), kMinBid), price);
    // The first raise lifts the bound from 0.1 to 1 second; later ones add 0.1 to 0.5 up to 2, so
    // the bidding slows down as it goes on.
    przebitka_max_time = std::clamp(przebitka_max_time + Random::Range(0.1f, 0.5f), 1.0f, 2.0f);
    bkg_volume_target = std::max(bkg_volume_target - 0.04f, 0.5f);
    // In the upper half of the price a round takes one or two knocks at random. The maximum has to
    // stay below kKnocksToSell, or the pot would sell under its price.
    if (przebitki_cena > price / 2) przebitki_znaczki_max = Random::Range(1, 3);
    announceBid();
    return;
  }
  ++przebitki_znaczki_no;
  knock();
  if (przebitki_znaczki_no >= kKnocksToSell) {
    // Clearing the flag stops update from raising more events or drawing marks, which is why the
    // third mark is drawn directly on the next line.
    selling = false;
    showMarks(kKnocksToSell);
    AuctionFinish1();
  }
}

void Sell::knock() {
  if (AuctionHall* people = hall()) people->OnKnock(przebitki_znaczki_no);
  if (!knock_) return;
  // The count is already raised when this runs, so the three knocks play at 0.4, 0.6 and 0.8.
  knock_->volume = float(przebitki_znaczki_no + 1) * 0.2f;
  knock_->play();
}

void Sell::announceBid() {
  if (AuctionHall* people = hall()) people->OnBid(przebitki_cena);
}

AuctionHall* Sell::hall() { return getComponent<AuctionHall>(); }

void Sell::AuctionFinish1() {
  SoundCues::raise(SoundCue::Sale);  // the third knock sells the pot
  if (SoldFX1) SoldFX1->play();
  invoke("AuctionFinish2", kSoldDelay);
}

void Sell::AuctionFinish2() {
  if (booked_) return;
  naliczanie = true;
  // The old balance has to be read before SellDzbanek pays out, because the roll-up adds the price
  // to it: 120 coins and a price of 80 roll from 120 to 200. Read afterwards, the price would be
  // counted twice.
  naliczanie_kapucha = naliczanie_kapucha_zero = float(SaveGame::getKapucha());
  show(SoldText, true);
  if (AudioSource* cheer = audioOf(SoldText)) cheer->play();
  show(BackButton, true);
  if (PriceBoard) PriceBoard->Show(last_price_, decoration_cost_);
  SellDzbanek();
  if (SoldFX2) SoldFX2->play();
  SoundCues::raise(SoundCue::Coins);  // the coin counter is quiet here: the shower has the coins' sound
}

void Sell::StopSoldSound() {
  if (AudioSource* cheer = audioOf(SoldText)) cheer->stop();
}

// ---- price and booking -------------------------------------------------------------

void Sell::CalcPrice() {
  PotControllerPort* pot = PotControllerPort::current();
  DzbanekSave* record = pot ? pot->getSave() : nullptr;
  static const DzbanekSave kNoPot;
  if (!record) Log::warning("Sell: no pot on the wheel to price; pricing a bare pot");
  const DzbanekSave& priced = record ? *record : kNoPot;
  const float height = Picker::instance ? Picker::instance->heightControl() : priced.height;
  Inventory* inventory = Inventory::instance;
  EngineDice dice;
  // This call also advances the stored repetition counters, so every extra CalcPrice makes the
  // shape count as priced once more. Without an inventory the lookup answers null for each id.
  last_price_ = CalcPotPrice(
      priced, height,
      [inventory](int id) -> const Materialy* { return inventory ? inventory->getInventoryItemByID(id) : nullptr; },
      dice);
  sell_price_target = last_price_.price;
  decoration_cost_ = decorationCostOf(priced);
  Log::info(fmt::format("Sell: price {} (base {}, repetition {}, roundness {:.3f}, decoration {}{}, jitter {})",
                        last_price_.price, last_price_.base, last_price_.repetition, last_price_.roundness,
                        last_price_.decoration, last_price_.roundBonus ? ", round bonus" : "", last_price_.jitter));
}

int Sell::decorationCostOf(const DzbanekSave& pot) const {
  Inventory* inventory = Inventory::instance;
  if (!inventory) return 0;
  // The catalogue's paints with the colour their picture gives a band.
  std::vector<PaintSwatch> paints;
  for (WzorekCategory* category : inventory->categories()) {
    if (!category || category->Kategoria != ShopCategory::Farby) continue;
    for (Materialy* item : category->items()) {
      // Paints without a price would add nothing to the cost, so their pictures are not loaded.
      if (!item || !item->isPaint() || item->Cena <= 0) continue;
      const auto picture = pot_look::picture(item->texturePath(), "Sell");
      if (!picture || picture->width() <= 0 || picture->height() <= 0) continue;
      // The corner pixel stands for the whole paint, and DecorationCost compares it with the
      // colours of the pot's bands. A paint whose picture cannot be read is left out of the sum.
      const Color c = picture->getPixel(0, 0);
      paints.push_back({glm::vec4(c.r, c.g, c.b, c.a), item->Cena});
    }
  }
  return DecorationCost(pot, paints, [inventory](int id) -> const Materialy* { return inventory->getInventoryItemByID(id); });
}

void Sell::SellDzbanek() {
  if (booked_) return;
  // Set before anything is paid, so a repeated call cannot add the coins or count the pot a second
  // time.
  booked_ = true;
  const int price = sell_price_target;
  // The coins come first so that the achievements below are given the balance including this sale.
  SaveGame::changeKapucha(price);
  const int slot = soldSlot();
  if (SaveGame* save = SaveGame::instance; save && slot >= 0) save->DeleteDzbanek(slot);
  else Log::warning("Sell: the sold pot names no collection slot; the collection is left as it is");
  SaveGame::SoldDzbaneksNo(SaveGame::SoldDzbaneksNo() + 1);
  achievements::PotSold(price, SaveGame::getKapucha());
  Prefs::Save();  // coins and the deleted slot are durable together
}

// ---- every frame ------------------------------------------------------------------

void Sell::update() {
  if (selling) {
    bkg_volume += (bkg_volume_target - bkg_volume) * 0.05f;
    if (ThemeControl* theme = ThemeControl::instance) theme->SetBackgroundVolume(bkg_volume);
    // Closes a fifth of the gap per frame, so the label approaches the bid without jumping.
    // Rounding up on the next line lets it show the full bid although the value stays slightly
    // under it: 24.3 already reads 25.
    sell_price += (float(przebitki_cena) - sell_price) * 0.2f;
    showNumber(labelText, int(std::ceil(sell_price)), label_shown_);
    showMarks(przebitki_znaczki_no);
    sell_time += Time::deltaTime();
    if (sell_time > przebitka_time) {
      sell_time = 0;
      // The next wait is drawn before the event runs, so a longer bound set by a raise takes
      // effect one wait later.
      przebitka_time = Random::Range(1.0f, przebitka_max_time);
      BiddingEvent();
    }
  }
  if (naliczanie) {
    // Eases like the bid, by a tenth of the gap per frame, toward the old balance plus the price.
    naliczanie_kapucha += (naliczanie_kapucha_zero + float(sell_price_target) - naliczanie_kapucha) * 0.1f;
    showNumber(AktualnaKasa, int(std::ceil(naliczanie_kapucha)), kasa_shown_);
  }
}

void Sell::showMarks(int shown) {
  // Marks are switched only when their state differs, as this runs every frame of the bidding.
  for (size_t i = 0; i < Przebitki.size(); ++i)
    if (GameObject* mark = Przebitki[i]; mark && mark->activeSelf() != (int(i) < shown)) mark->setActive(int(i) < shown);
}

// Writes the number only when it changed (the text mesh rebuilds on change).
void Sell::showNumber(TextMesh* label, int value, int& shown) {
  if (!label || value == shown) return;
  shown = value;
  label->text = std::to_string(value);
}

}  // namespace glz
