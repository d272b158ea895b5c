#pragma once
// CoinGain: the "+N" of coins coming in, on a text mesh: it appears where the
// mesh was designed, drifts by Drift over Seconds and fades out in the last
// part; between gains the mesh shows nothing. With Listen it follows the
// coin balance itself while enabled (a page's own counter); otherwise its
// owner calls show() (the coin counter, which hides between gains).
#include <string>

#include "platform/core/engine.h"

namespace glz {

class TextMesh;

class CoinGain : public Component {
  GLZ_COMPONENT(CoinGain)
public:
  // ---- designer values ----
  TextMesh* Label = nullptr;  // none: the text mesh on this object
  Vector3 Drift{0, 0.5f, 0};  // how far it travels while shown (local units)
  float Seconds = 1.6f;
  bool Listen = true;

  // Starts a "+gain" (nothing for 0 or less).
  void show(int gain);
  // The gain while its "+N" is up (0 otherwise).
  int shown() const { return time_ < Seconds ? gain_ : 0; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  // Finds the label and keeps its designed place and colour, once (show()
  // may come before the object first woke, under a hidden parent).
  bool prepare();
  void place(float t);
  bool prepared_ = false;
  Vector3 home_{0, 0, 0};
  Color colour_ = Color::white();
  int gain_ = 0;
  float time_ = 1e9f;
  int balance_ = 0;
  int connection_ = 0;
};

}  // namespace glz
