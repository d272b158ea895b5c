#include "economy/auction/auction_hall.h"

#include <algorithm>
#include <cmath>

#include "economy/auction/sell.h"

namespace glz {

GLZ_REGISTER(AuctionHall, Component) {
  t.field("Paddles", &AuctionHall::Paddles);
  t.field("Gavel", &AuctionHall::Gavel);
  t.field("PaddleDown", &AuctionHall::PaddleDown);
  t.field("PaddleUp", &AuctionHall::PaddleUp);
  t.field("GavelRest", &AuctionHall::GavelRest);
  t.field("GavelLifted", &AuctionHall::GavelLifted);
  t.field("GavelStrike", &AuctionHall::GavelStrike);
  t.field("RaiseTime", &AuctionHall::RaiseTime);
  t.field("HoldTime", &AuctionHall::HoldTime);
  t.field("LowerTime", &AuctionHall::LowerTime);
  t.field("LiftLead", &AuctionHall::LiftLead);
  t.field("ReboundTime", &AuctionHall::ReboundTime);
  t.field("NodTime", &AuctionHall::NodTime);
  t.field("NodAngle", &AuctionHall::NodAngle);
  t.method("ResetHall", &AuctionHall::ResetHall);
}

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
float easeOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t);
}

void turn(GameObject* pivot, float degrees) {
  if (pivot) pivot->transform().setLocalEulerAngles({0, 0, degrees});
}

// A resting paddle is behind its bidder's seat: it is not drawn at all.
void showPaddle(GameObject* pivot, bool shown) {
  if (pivot && pivot->activeSelf() != shown) pivot->setActive(shown);
}

}  // namespace

void AuctionHall::awake() {
  sell_ = getComponent<Sell>();
  side_.clear();
  for (GameObject* pivot : Paddles) {
    const float z = pivot ? pivot->transform().localEulerAngles().z : 0;
    side_.push_back(z > 0 && z < 180 ? -1.0f : 1.0f);
  }
  since_raise_.assign(Paddles.size(), -1.0f);
  pose();
}

void AuctionHall::ResetHall() {
  since_raise_.assign(Paddles.size(), -1.0f);
  since_strike_ = -1;
  since_bid_ = -1;
  strike_frame_ = -1;
  raised_ = strikes_ = 0;
  last_bidder_ = -1;
  pose();
}

void AuctionHall::OnBid(int bid) {
  const int n = int(Paddles.size());
  if (n == 0) return;
  if (since_raise_.size() != Paddles.size()) since_raise_.assign(Paddles.size(), -1.0f);
  // Somebody else than the last bidder; mixed with the bid so that two
  // auctions do not go round the hall the same way.
  pick_ = pick_ * 1664525u + 1013904223u + uint32_t(bid);
  int who = int((pick_ >> 16) % uint32_t(n));
  if (who == last_bidder_ && n > 1) who = (who + 1) % n;
  since_raise_[size_t(who)] = 0;
  since_bid_ = 0;
  last_bidder_ = who;
  ++raised_;
  pose();
}

void AuctionHall::OnKnock(int) {
  ++strikes_;
  since_strike_ = 0;
  strike_frame_ = Time::frameCount();
  pose();
}

bool AuctionHall::paddleUp(int bidder) const {
  if (bidder < 0 || size_t(bidder) >= since_raise_.size()) return false;
  const float t = since_raise_[size_t(bidder)];
  return t >= 0 && t < RaiseTime + HoldTime;
}

float AuctionHall::paddleAngle(float t) const {
  if (t < 0) return PaddleDown;
  if (t < RaiseTime) return lerp(PaddleDown, PaddleUp, easeOut(t / RaiseTime));
  t -= RaiseTime;
  if (t < HoldTime) return PaddleUp + 4.0f * std::sin(t * 9.0f);  // a little wave while it is up
  t -= HoldTime;
  return lerp(PaddleUp, PaddleDown, smooth(t / LowerTime));
}

float AuctionHall::gavelAngle() const {
  if (on_block_) return GavelStrike;
  if (since_strike_ >= 0 && since_strike_ < ReboundTime) return lerp(GavelStrike, GavelRest, easeOut(since_strike_ / ReboundTime));
  // A new bid: the gavel points at it, up and back to rest.
  const float nod = since_bid_ >= 0 && since_bid_ < NodTime ? NodAngle * std::sin(3.14159265f * since_bid_ / NodTime) : 0;
  if (!sell_ || !sell_->selling) return GavelRest + nod;
  // The next bidding event is a knock unless the round is complete and the
  // price not reached yet (then a higher bid comes in).
  const bool bidNext = sell_->przebitki_znaczki_no == sell_->przebitki_znaczki_max &&
                       sell_->przebitki_cena < sell_->sell_price_target;
  if (bidNext) return GavelRest + nod;
  const float left = sell_->przebitka_time - sell_->sell_time;
  if (left >= LiftLead) return GavelRest + nod;
  // Up over the first 70 % of the lead, then swinging down to just above
  // the block: it touches the block only in the knock's own frame.
  const float u = 1 - std::max(left, 0.0f) / LiftLead;
  if (u < 0.7f) return std::max(lerp(GavelRest, GavelLifted, smooth(u / 0.7f)), GavelRest + nod);
  const float d = (u - 0.7f) / 0.3f;
  return lerp(GavelLifted, GavelRest, d * d);
}

void AuctionHall::pose() {
  on_block_ = strike_frame_ >= 0 && strike_frame_ == Time::frameCount();
  turn(Gavel, gavelAngle());
  for (size_t i = 0; i < Paddles.size() && i < since_raise_.size(); ++i) {
    showPaddle(Paddles[i], since_raise_[i] >= 0);
    turn(Paddles[i], paddleAngle(since_raise_[i]) * (i < side_.size() ? side_[i] : 1.0f));
  }
}

void AuctionHall::update() {
  const float dt = Time::deltaTime();
  const bool struckNow = strike_frame_ == Time::frameCount();
  if (since_strike_ >= 0 && !struckNow) {
    since_strike_ += dt;
    if (since_strike_ >= ReboundTime) since_strike_ = -1;
  }
  if (since_bid_ >= 0) {
    since_bid_ += dt;
    if (since_bid_ >= NodTime) since_bid_ = -1;
  }
  const float end = RaiseTime + HoldTime + LowerTime;
  for (float& t : since_raise_)
    if (t >= 0) {
      t += dt;
      if (t >= end) t = -1;
    }
  pose();
}

}  // namespace glz
