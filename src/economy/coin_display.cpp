/*
 * Keeps the coin counter in step with the saved balance and celebrates gains. SaveGame's change
 * signal reaches onCoins, which sets the new target and starts the effects; update then moves the
 * shown number toward that target, decides whether the pill is visible and keeps it in its corner.
 * The signal is connected only while the component is enabled.
 */
#include "economy/coin_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/buttons/commons.h"
#include "controls/menu_page.h"
#include "controls/menu_ports.h"
#include "economy/coin_gain.h"
#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/text/text_mesh.h"
#include "themes/sounds.h"

namespace glz {

GLZ_REGISTER(CoinDisplay, Component) {
  t.field("Body", &CoinDisplay::Body);
  t.field("Count", &CoinDisplay::Count);
  t.field("Gain", &CoinDisplay::Gain);
  t.field("Burst", &CoinDisplay::Burst);
  t.field("BurstCoins", &CoinDisplay::BurstCoins);
  t.field("CoinSound", &CoinDisplay::CoinSound);
  t.field("Pages", &CoinDisplay::Pages);
  t.field("QuietPages", &CoinDisplay::QuietPages);
  t.field("TopMargin", &CoinDisplay::TopMargin);
  t.field("TallTopMargin", &CoinDisplay::TallTopMargin);
}


void CoinDisplay::awake() {
  target_ = SaveGame::getKapucha();
  shown_ = float(target_);
}

// Changes made while disabled sent no signal here, so the balance is read again and taken over
// without a celebration.
void CoinDisplay::onEnable() {
  connection_ = SaveGame::onKapuchaChanged.connect([this](int balance) { onCoins(balance); });
  target_ = SaveGame::getKapucha();
  shown_ = float(target_);
}

// The connected lambda holds `this`, so it must not outlive the enabled state.
void CoinDisplay::onDisable() { SaveGame::onKapuchaChanged.disconnect(connection_); }

void CoinDisplay::onCoins(int balance) {
  // The gain is measured from the last balance, not from the number still counting up: 100 to 150
  // and then 160 gives gains of 50 and 10.
  const int before = target_;
  target_ = balance;
  if (balance <= before) {
    shown_ = float(balance);  // spending shows at once
    return;
  }
  gain_ = balance - before;
  gain_time_ = 0;
  // The gain's timer is already running here, so leaving a quiet page within kGainSeconds still
  // brings the counter up.
  if (onPage(QuietPages)) return;  // the page shows its own "+N"
  if (Gain) Gain->show(gain_);
  if (CoinSound) Sounds::Play(CoinSound);
  if (Burst) Burst->emit(BurstCoins);
}

bool CoinDisplay::onPage(const std::vector<int>& list) {
  WorkshopMenuPort* menu = WorkshopMenuPort::current();
  MenuPage* page = menu ? menu->activePage() : nullptr;
  // Without a menu or an active page the answer is false for both lists, and only a fresh gain
  // shows the counter.
  return page && std::find(list.begin(), list.end(), int(page->IdentyfikatorMenu)) != list.end();
}

void CoinDisplay::setCount(int value) {
  if (value == written_ || !Count) return;
  written_ = value;
  Count->text = std::to_string(value);
}

void CoinDisplay::update() {
  // Shown on the listed pages, and wherever coins just came in.
  const bool on = (gain_time_ < kGainSeconds || onPage(Pages)) && !onPage(QuietPages);
  // Only Body is switched, so hiding the pill does not by itself stop this component's updates.
  if (Body && Body->activeSelf() != on) Body->setActive(on);

  // The top right corner, as the close control takes the top left; on a
  // tall screen below the title, which leaves no room beside it there.
  if (Camera* cam = Commons::guiCamera()) {
    const float aspect = float(std::max(1, Screen::width())) / float(std::max(1, Screen::height()));
    // orthographicSize is half the view's height. At size 5 and 16:9 the half width is about 8.89,
    // which puts the counter at x = 8.14.
    const float half_w = cam->orthographicSize * aspect;
    const bool tall = aspect < 1.0f;
    transform().setLocalPosition({half_w - 0.15f - 0.6f, cam->orthographicSize - (tall ? TallTopMargin : TopMargin),
                                  transform().localPosition().z});
  }

  const float dt = Time::deltaTime();
  // The speed follows the gain, so a count takes about 0.6 seconds whatever its size: 50 coins run
  // at 80 per second. The minimum of 1 keeps it moving when gain_ is 0.
  if (shown_ < float(target_)) shown_ = std::min(float(target_), shown_ + std::max(1.0f, float(gain_) * 1.6f) * dt);
  // The small addition keeps a float just under a whole number from showing one coin too few.
  setCount(int(std::floor(shown_ + 1e-3f)));

  if (gain_time_ < kGainSeconds) gain_time_ += dt;
}

}  // namespace glz
