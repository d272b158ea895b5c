#pragma once
// Sell: the auction hall page. When the player auctions the selected
// collection pot, the page prices it once (CalcPrice) and stages a short
// bidding: bids rise by random steps toward the price, each round is knocked
// once or twice, and the third knock — which only comes once the bid has
// reached the price — sells the pot. The player receives exactly the price;
// the pot leaves the collection and the coin display rolls up.
//
// Sequence (the scheduled steps are called by name):
//   EnterAuction -> 2 s -> RunSell (price, plan) -> events every 0.1..2 s
//   -> third knock: AuctionFinish1 (SoldFX1) -> 1 s -> AuctionFinish2
//   (SoldText with its cheer, Back button, SellDzbanek, SoldFX2, roll-up).
//
// The page object carries the knock's audio source; SoldText carries the
// sound played at the sale. While the bidding runs the background music is
// ducked a little with every higher bid (down to half volume).
#include <vector>

#include "economy/auction/price.h"
#include "platform/core/engine.h"

namespace glz {

class AudioSource;
class AuctionHall;
class AuctionPriceBoard;
class ParticleSystem;
class TextMesh;

class Sell : public Component {
  GLZ_COMPONENT(Sell)
public:
  // ---- fields, in declaration order ----
  bool selling = false;
  bool naliczanie = false;               // the coin display rolls up after the sale
  float sell_time = 0;                   // seconds since the last bidding event
  int sell_price_target = 0;             // the computed price
  float sell_price = 0;                  // the bid shown, easing toward the current bid
  TextMesh* labelText = nullptr;
  GameObject* BackButton = nullptr;      // button SellDone, shown once the sale is booked
  GameObject* SoldText = nullptr;        // its audio source plays at the sale
  ParticleSystem* SoldFX1 = nullptr;     // at the final knock
  ParticleSystem* SoldFX2 = nullptr;     // at the sale
  std::vector<GameObject*> Przebitki;    // the three knock marks
  TextMesh* AktualnaKasa = nullptr;      // the player's coins
  int przebitki_znaczki_no = 0;          // knocks in this round, 0..3
  int przebitki_no = 0;                  // planned bid steps
  int przebitki_krok = 0;                // bid step, price / steps
  int przebitki_cena = 0;                // current bid
  float przebitka_time = 0;              // seconds until the next event
  float naliczanie_kapucha = 0;          // coins shown during the roll-up
  float naliczanie_kapucha_zero = 0;     // balance before the sale
  float przebitka_max_time = 0;          // upper bound of the time between events
  float bkg_volume = 1;                  // music volume now
  float bkg_volume_target = 1;           // and where it eases to
  int przebitki_znaczki_max = 1;         // knocks per round before a higher bid (1 or 2)
  AuctionPriceBoard* PriceBoard = nullptr;  // explains the price once the pot is sold

  static constexpr float kStartDelay = 2.0f;   // EnterAuction -> RunSell
  static constexpr float kSoldDelay = 1.0f;    // AuctionFinish1 -> AuctionFinish2
  static constexpr int kMinBid = 5;
  static constexpr int kKnocksToSell = 3;

  // ---- the sequence ----
  // The message from the collection's Auction button (its argument is unused).
  void EnterAuction(bool unused = false);
  void StartSelling();
  void RunSell();
  // The bidding plan for the price in sell_price_target (RunSell after CalcPrice).
  void BeginBidding();
  // One bidding event: a higher bid when the round is complete and the price
  // is not reached yet, else a knock.
  void BiddingEvent();
  void AuctionFinish1();
  void AuctionFinish2();
  // Prices the pot on the pot controller into sell_price_target.
  void CalcPrice();
  // Books the sale: coins, the pot out of the collection, counters, reports.
  void SellDzbanek();
  // Stops the sale's sound on SoldText (the Back button's handler sends it).
  void StopSoldSound();

  // Planned bid steps for a price (random: 2 below 30, 7..11 from 200, else 4..5).
  static int PlanSteps(int price);
  // The last pricing, step by step.
  const PriceBreakdown& lastPrice() const { return last_price_; }
  // What the priced pot's paints and patterns cost in the shop.
  int decorationCost() const { return decoration_cost_; }
  // The sale of this auction was booked (once per EnterAuction).
  bool booked() const { return booked_; }

  void awake() override;
  void update() override;

private:
  int randomStep() const;
  void showMarks(int shown);
  void showNumber(TextMesh* label, int value, int& shown);
  void knock();
  void announceBid();
  AuctionHall* hall();
  int decorationCostOf(const DzbanekSave& pot) const;

  AudioSource* knock_ = nullptr;
  PriceBreakdown last_price_;
  int decoration_cost_ = 0;
  bool booked_ = false;
  int label_shown_ = -1;
  int kasa_shown_ = -1;
};

}  // namespace glz
