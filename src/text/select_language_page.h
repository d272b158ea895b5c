#pragma once
// The language page and its one-time Korean probe. The probe draws a Korean
// sample with the game's font; when nothing is drawn (no face has Hangul)
// the Korean choice is hidden, and a player who had chosen Korean is moved
// to English.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/text/font.h"

namespace glz {

class Camera;
class GameObject;
class RenderTexture;

class SelectLanguagePage : public Component {
  GLZ_COMPONENT(SelectLanguagePage)
public:
  GameObject* KoreanButton = nullptr;
  std::string KoreanFontFixPrefab;  // prefab of the probe; empty: a plain probe object

  void start() override;
  // Page arriving: the Korean button shows only where Korean renders.
  void onWlotStart();

  // The language of a language button ("LanguageButtonDE"), selected and
  // stored; false for a name that is no language button.
  static bool SelectByButton(std::string_view button);

  static constexpr const char* kKoreanAvailableKey = "Korean Available";

private:
  bool probeCreated_ = false;
};

// With a camera and a render target (the probe prefab: a camera looking at a
// Korean caption), the camera draws once into the target and the red of its
// pixels is summed. Without them, or without a graphics context, the sample
// is drawn with the font on the CPU.
class KoreanDetection : public Component {
  GLZ_COMPONENT(KoreanDetection)
public:
  std::shared_ptr<RenderTexture> rt;
  Camera* c = nullptr;
  std::string SampleText = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";  // "한국어"
  std::shared_ptr<Font> font;  // null: the default font
  int fontSize = 0;

  void start() override;
  // Draws the sample and sums the red of its pixels: 0 when nothing was drawn.
  long renderSample();
};

}  // namespace glz
