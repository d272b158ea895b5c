#include "economy/coin_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/buttons/commons.h"
#include "controls/menu_page.h"
#include "controls/menu_ports.h"
#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/material.h"
#include "platform/text/text_mesh.h"
#include "themes/sounds.h"

namespace glz {

GLZ_REGISTER(CoinDisplay, Component) {
  t.field("Body", &CoinDisplay::Body);
  t.field("Count", &CoinDisplay::Count);
  t.field("Gain", &CoinDisplay::Gain);
  t.field("Burst", &CoinDisplay::Burst);
  t.field("CoinSound", &CoinDisplay::CoinSound);
  t.field("Pages", &CoinDisplay::Pages);
  t.field("TopMargin", &CoinDisplay::TopMargin);
  t.field("TallTopMargin", &CoinDisplay::TallTopMargin);
}


void CoinDisplay::awake() {
  // Each coin of the burst flies its own way, fixed so that a screenshot is the same every run.
  for (size_t i = 0; i < Burst.size(); ++i) {
    // Down and to the left, into the screen from the top right corner.
    const float a = 3.4f + 1.9f * float(i) / float(std::max<size_t>(1, Burst.size() - 1));
    burst_dirs_.push_back({std::cos(a) * 0.9f, std::sin(a) * 0.6f - 0.1f, 0});
  }
  target_ = SaveGame::getKapucha();
  shown_ = float(target_);
}

void CoinDisplay::onEnable() {
  connection_ = SaveGame::onKapuchaChanged.connect([this](int balance) { onCoins(balance); });
  target_ = SaveGame::getKapucha();
  shown_ = float(target_);
}

void CoinDisplay::onDisable() { SaveGame::onKapuchaChanged.disconnect(connection_); }

void CoinDisplay::onCoins(int balance) {
  const int before = target_;
  target_ = balance;
  if (balance <= before) {
    shown_ = float(balance);  // spending shows at once
    return;
  }
  gain_ = balance - before;
  gain_time_ = 0;
  if (Gain) Gain->text = "+" + std::to_string(gain_);
  if (CoinSound) Sounds::Play(CoinSound);
}

void CoinDisplay::setCount(int value) {
  if (value == written_ || !Count) return;
  written_ = value;
  Count->text = std::to_string(value);
}

void CoinDisplay::update() {
  // Shown on the listed pages, and wherever coins just came in.
  bool on = gain_time_ < kGainSeconds;
  if (WorkshopMenuPort* menu = WorkshopMenuPort::current())
    if (MenuPage* page = menu->activePage())
      on = on || std::find(Pages.begin(), Pages.end(), int(page->IdentyfikatorMenu)) != Pages.end();
  if (Body && Body->activeSelf() != on) Body->setActive(on);

  // The top right corner, as the close control takes the top left; on a
  // tall screen below the title, which leaves no room beside it there.
  if (Camera* cam = Commons::guiCamera()) {
    const float aspect = float(std::max(1, Screen::width())) / float(std::max(1, Screen::height()));
    const float half_w = cam->orthographicSize * aspect;
    const bool tall = aspect < 1.0f;
    transform().setLocalPosition({half_w - 0.15f - 0.6f, cam->orthographicSize - (tall ? TallTopMargin : TopMargin),
                                  transform().localPosition().z});
  }

  const float dt = Time::deltaTime();
  if (shown_ < float(target_)) shown_ = std::min(float(target_), shown_ + std::max(1.0f, float(gain_) * 1.6f) * dt);
  setCount(int(std::floor(shown_ + 1e-3f)));

  if (gain_time_ < kGainSeconds) {
    gain_time_ += dt;
    const float t = std::min(1.0f, gain_time_ / kGainSeconds);
    if (Gain) {
      Gain->gameObject().setActive(t < 1);
      Gain->transform().setLocalPosition({0.0f, -0.42f - 0.5f * t, -0.02f});
      Color c = Gain->color;
      c.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
      Gain->color = c;
    }
    for (size_t i = 0; i < Burst.size(); ++i) {
      GameObject* coin = Burst[i];
      if (!coin) continue;
      coin->setActive(t < 1);
      const float s = std::min(1.0f, gain_time_ / 0.7f);
      const float ease = 1 - (1 - s) * (1 - s);
      coin->transform().setLocalPosition(burst_dirs_[i] * ease + Vector3(-0.33f, -0.05f, -0.03f));
      // They shrink away instead of fading: the icons share one look.
      const float size = (0.45f + 0.02f * float(i)) * (s < 0.6f ? 1.0f : std::max(0.0f, 1 - (s - 0.6f) / 0.4f));
      coin->transform().setLocalScale({size, size, 1});
    }
  } else {
    if (Gain && Gain->gameObject().activeSelf()) Gain->gameObject().setActive(false);
    for (GameObject* coin : Burst)
      if (coin && coin->activeSelf()) coin->setActive(false);
  }
}

}  // namespace glz
