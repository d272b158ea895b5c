#pragma once
// The language page and its one-time Korean probe. The page marks the
// language in use: its Mark (a tick badge) sits on the corner of that
// language's button, found by the button's object name ("LanguageButtonDE"),
// and moves as soon as another language loads. The probe draws a Korean
// sample with the game's font; when nothing is drawn (no face has Hangul)
// the Korean choice is hidden, and a player who had chosen Korean is moved
// to English.
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"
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
  GameObject* Mark = nullptr;       // shown on the current language's button
  // Where the mark's centre goes, in the button's size from its top right
  // corner inwards (0, 0: on the corner).
  float MarkInset = 0.08f;

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  // Page arriving: the Korean button shows only where Korean renders.
  void onWlotStart();
  // The button of the language in use (null: none on the page).
  GameObject* currentButton();

  // The language of a language button ("LanguageButtonDE"), selected and
  // stored; false for a name that is no language button.
  static bool SelectByButton(std::string_view button);

  static constexpr const char* kKoreanAvailableKey = "Korean Available";

private:
  void findButtons();
  void markCurrent();

  bool probeCreated_ = false;
  std::vector<GameObject*> buttons_;  // the language buttons, found once
  GameObject* current_ = nullptr;
  Connection<> languageListener_;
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
