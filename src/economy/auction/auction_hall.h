#pragma once
// AuctionHall: the people of the auction page. Bidders seated in front of the
// stage raise their paddles when a bid comes in, one paddle per bid; the
// auctioneer at his rostrum points his gavel at each new bid, lifts it as a
// knock approaches and brings it down on the sound block in the very frame
// the knock sounds.
//
// The hall only listens: the bidding (Sell, on the same page) announces every
// bid and every knock, and the gavel's lift is read off the bidding's timer,
// so the hall draws no random numbers of the bidding's source and changes
// nothing of its sequence. Paddles and the gavel are pivot objects turned
// about z; each arm's picture hangs from its pivot (the shoulder, the elbow).
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class Sell;

class AuctionHall : public Component {
  GLZ_COMPONENT(AuctionHall)
public:
  // One paddle arm pivot per bidder. A pivot authored turned the other way
  // (a positive angle) raises its paddle mirrored, toward the other side.
  std::vector<GameObject*> Paddles;
  GameObject* Gavel = nullptr;       // the gavel arm's pivot (the elbow)
  // Angles about z, degrees.
  float PaddleDown = -150;  // lowered behind the seat
  float PaddleUp = -8;      // held up
  float GavelRest = 12;
  float GavelLifted = 58;
  float GavelStrike = -14;  // the head on the block
  // Seconds.
  float RaiseTime = 0.16f;
  float HoldTime = 0.85f;
  float LowerTime = 0.3f;
  float LiftLead = 0.42f;   // the gavel starts up this long before a knock
  float ReboundTime = 0.22f;
  float NodTime = 0.45f;    // the gavel points at a new bid, up and back
  float NodAngle = 16;

  // Bidding announcements (Sell calls them).
  void OnBid(int bid);
  void OnKnock(int knock);
  // A new auction: every paddle down, the gavel at rest.
  void ResetHall();

  // For tests and pictures.
  int paddlesRaised() const { return raised_; }
  int strikes() const { return strikes_; }
  int lastBidder() const { return last_bidder_; }
  // The gavel's head is on the block this frame.
  bool gavelOnBlock() const { return on_block_; }
  bool paddleUp(int bidder) const;

  void awake() override;
  void update() override;

private:
  void pose();
  float gavelAngle() const;
  float paddleAngle(float t) const;

  Sell* sell_ = nullptr;
  std::vector<float> side_;         // per bidder, 1 or -1 (mirrored)
  std::vector<float> since_raise_;  // per bidder, seconds since its paddle went up (< 0: resting)
  float since_strike_ = -1;         // seconds since the last knock (< 0: none)
  float since_bid_ = -1;            // seconds since the last bid (< 0: none)
  int64_t strike_frame_ = -1;
  bool on_block_ = false;
  int raised_ = 0;
  int strikes_ = 0;
  int last_bidder_ = -1;
  uint32_t pick_ = 0x9e3779b9u;     // the hall's own choice of who bids
};

}  // namespace glz
