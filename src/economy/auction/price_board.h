#pragma once
// AuctionPriceBoard: the board that explains a sale's price once the pot is
// sold. One line per part of the price (shape, decoration, the round pot's
// bonus or why there is none, the bidding's extra) and the total, which is
// their sum; below them, when the pot sold for less than its paints and
// patterns cost in the shop, a note that says why.
#include "economy/auction/price.h"
#include "platform/core/engine.h"

namespace glz {

class TextMesh;
class TextSettings;

class AuctionPriceBoard : public Component {
  GLZ_COMPONENT(AuctionPriceBoard)
public:
  TextMesh* Shape = nullptr;
  TextMesh* Decoration = nullptr;
  TextMesh* Bonus = nullptr;
  TextMesh* Bidding = nullptr;
  TextMesh* Total = nullptr;
  TextSettings* BonusCaption = nullptr;  // the bonus, or why there is none
  TextSettings* PaintNote = nullptr;     // shown only below the decoration's cost

  static constexpr const char* kBonusText = "ID_AUCTION_PRICE_ROUND";
  static constexpr const char* kNotRoundText = "ID_AUCTION_PRICE_NOT_ROUND";
  static constexpr const char* kSeenShapeText = "ID_AUCTION_PRICE_SEEN";

  // Fills the board for a sale and shows it.
  void Show(const PriceBreakdown& price, int decorationCost);
  void Hide();

  // The note is due exactly when the price is below what the decoration cost.
  static bool NoteDue(int price, int decorationCost) { return price < decorationCost; }
  // Which caption explains the bonus line.
  static const char* BonusTextFor(const PriceBreakdown& price);

private:
  // Captions at the reading side, coins at the other: left to right, or
  // mirrored for a right-to-left language.
  void layOut(bool rightToLeft);
};

}  // namespace glz
