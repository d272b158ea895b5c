#pragma once
// CoinDisplay: the player's coins at the top of the main pages, and the
// moment coins come in: "+N" rises and fades over the counter, a burst of
// coins (a particle system) leaps out of its coin, the counter counts up and
// the coin sound plays. Spending
// shows at once. It hangs under the interface camera's holder and keeps to
// the top right corner of whatever the camera shows; it shows on the pages listed in
// Pages (menu states) and hides on the others, and keeps quiet on QuietPages.
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class AudioSource;
class CoinGain;
class ParticleSystem;
class TextMesh;

class CoinDisplay : public Component {
  GLZ_COMPONENT(CoinDisplay)
public:
  // ---- designer links ----
  GameObject* Body = nullptr;        // the pill with the icon and the number
  TextMesh* Count = nullptr;         // the number
  CoinGain* Gain = nullptr;          // "+N" (driven by the counter: it hides between gains)
  // Coins that leap out when coins come in: on an object that stays active
  // (the counter's own), so a burst can start in the frame the pill appears.
  ParticleSystem* Burst = nullptr;
  int BurstCoins = 10;               // coins per burst
  AudioSource* CoinSound = nullptr;
  std::vector<int> Pages;            // menu states that show the counter
  // Menu states with a coin show of their own (the auction's counter and
  // shower): there the counter stays hidden, bursts and sounds nothing.
  std::vector<int> QuietPages;
  float TopMargin = 0.42f;           // from the top edge of the view to the centre
  float TallTopMargin = 1.2f;        // the same on a portrait screen (below the title)

  // The number shown (counts up toward the balance after a gain).
  int shown() const { return int(shown_); }
  // The last gain, while its "+N" is up (0 otherwise).
  int gainShown() const { return gain_time_ < kGainSeconds ? gain_ : 0; }
  static constexpr float kGainSeconds = 1.6f;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  void onCoins(int balance);
  // The menu state on screen is one of `list`.
  static bool onPage(const std::vector<int>& list);
  void setCount(int value);
  int connection_ = 0;
  float shown_ = 0;
  int target_ = 0;
  int gain_ = 0;
  float gain_time_ = kGainSeconds;
  int written_ = -1;
};

}  // namespace glz
