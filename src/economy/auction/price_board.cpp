/*
 * Turns one PriceBreakdown into the lines of the auction's price board. Show does all the work in
 * one pass: it makes the board visible, arranges it for the current language, then writes the
 * parts, their sum, the caption for the bonus line and, when due, the note on the decoration's
 * cost. The board keeps no copy of the breakdown, so another sale needs another Show call. Any
 * link may be left null and its line is then skipped.
 */
#include "economy/auction/price_board.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/text_mesh.h"
#include "text/text_manager.h"
#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(AuctionPriceBoard, Component) {
  t.field("Shape", &AuctionPriceBoard::Shape);
  t.field("Decoration", &AuctionPriceBoard::Decoration);
  t.field("Bonus", &AuctionPriceBoard::Bonus);
  t.field("Bidding", &AuctionPriceBoard::Bidding);
  t.field("Total", &AuctionPriceBoard::Total);
  t.field("BonusCaption", &AuctionPriceBoard::BonusCaption);
  t.field("PaintNote", &AuctionPriceBoard::PaintNote);
  t.method("Hide", &AuctionPriceBoard::Hide);
}

namespace {

void put(TextMesh* label, const std::string& text) {
  // The comparison avoids a write, and with it a rebuild of the mesh, when the text stays the
  // same.
  if (label && label->text != text) label->text = text;
}

std::string plus(int coins) { return "+" + std::to_string(coins); }

}  // namespace

const char* AuctionPriceBoard::BonusTextFor(const PriceBreakdown& price) {
  if (price.roundBonus) return kBonusText;
  // The bonus asks for a round pot (S < 0.3) of a shape not priced before.
  return price.roundness < 0.3f ? kSeenShapeText : kNotRoundText;
}

void AuctionPriceBoard::layOut(bool rightToLeft) {
  auto place = [](TextMesh* t, bool right) {
    if (!t) return;
    Vector3 p = t->transform().localPosition();
    // Taking the absolute value first makes the placement repeatable: x = -2 becomes 2 on the
    // right and -2 again on the left, however often the language changes between sales.
    p.x = std::fabs(p.x) * (right ? 1.0f : -1.0f);
    t->transform().setLocalPosition(p);
    t->anchor = right ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    t->alignment = right ? TextAlignment::Right : TextAlignment::Left;
  };
  for (TextMesh* coins : {Shape, Decoration, Bonus, Bidding, Total}) place(coins, !rightToLeft);
  std::vector<TextSettings*> captions;
  gameObject().getComponentsInChildren<TextSettings>(captions);
  // PaintNote is a TextSettings too, so it has to be left out here to keep its own position and
  // alignment.
  for (TextSettings* c : captions)
    if (c != PaintNote) place(c->getComponent<TextMesh>(), rightToLeft);
}

void AuctionPriceBoard::Show(const PriceBreakdown& price, int decorationCost) {
  gameObject().setActive(true);
  layOut(TextManager::selectedLanguageId() == TextManager::kArabicId);
  put(Shape, plus(price.shapeCoins));
  put(Decoration, plus(price.decorationCoins));
  put(Bonus, plus(price.bonusCoins));
  put(Bidding, plus(price.jitter));
  // Adds up the same four numbers written above, so the total agrees with the lines the player
  // sees.
  put(Total, std::to_string(price.shapeCoins + price.decorationCoins + price.bonusCoins + price.jitter));
  if (BonusCaption) {
    const std::string id = BonusTextFor(price);
    if (BonusCaption->textID != id) BonusCaption->setNewTextID(id);
  }
  if (PaintNote) {
    const bool due = NoteDue(price.price, decorationCost);
    PaintNote->gameObject().setActive(due);
    if (due) PaintNote->FormatText(std::to_string(decorationCost));
  }
}

void AuctionPriceBoard::Hide() { gameObject().setActive(false); }

}  // namespace glz
