/*
 * Turns a rise in the coin balance, or a direct show() call, into a "+N" that update() carries
 * along Drift and fades until time_ reaches Seconds.
 */
#include "economy/coin_gain.h"

#include <algorithm>

#include "persistence/save_game.h"
#include "platform/text/text_mesh.h"

namespace glz {

GLZ_REGISTER(CoinGain, Component) {
  t.field("Label", &CoinGain::Label);
  t.field("Drift", &CoinGain::Drift);
  t.field("Seconds", &CoinGain::Seconds);
  t.field("Listen", &CoinGain::Listen);
}

void CoinGain::awake() { prepare(); }

bool CoinGain::prepare() {
  if (prepared_) return Label != nullptr;
  prepared_ = true;
  if (!Label) Label = getComponent<TextMesh>();
  if (!Label) return false;
  home_ = Label->transform().localPosition();
  colour_ = Label->color;
  Label->text.clear();
  return true;
}

void CoinGain::onEnable() {
  balance_ = SaveGame::getKapucha();
  if (!Listen) return;
  // balance_ was read just before connecting, so the first change is measured from the current
  // balance: 100 to 130 shows "+30". A fall gives a negative difference, which show() ignores.
  connection_ = SaveGame::onKapuchaChanged.connect([this](int balance) {
    const int before = balance_;
    balance_ = balance;
    show(balance - before);
  });
}

void CoinGain::onDisable() {
  if (connection_) SaveGame::onKapuchaChanged.disconnect(connection_);
  connection_ = 0;
}

void CoinGain::show(int gain) {
  if (gain <= 0 || !prepare()) return;
  gain_ = gain;
  time_ = 0;
  Label->text = "+" + std::to_string(gain);
  place(0);
}

void CoinGain::place(float t) {
  Label->transform().setLocalPosition(home_ + Drift * t);
  Color c = colour_;
  // Full alpha for the first 60% of the time, then a straight fall to 0: at t = 0.8 the factor is
  // 1 - 0.2 / 0.4 = 0.5.
  c.a *= t < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.4f);
  Label->color = c;
}

void CoinGain::update() {
  if (time_ >= Seconds || !Label) return;
  time_ += Time::deltaTime();
  if (time_ >= Seconds) {
    Label->text.clear();
    return;
  }
  place(time_ / std::max(0.01f, Seconds));
}

}  // namespace glz
