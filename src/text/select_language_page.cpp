/*
 * Puts a tick on the button of the language in use and decides whether the Korean button shows.
 * start() spawns one probe object; the probe sums what a Korean sample draws, stores 1 or 0 under
 * kKoreanAvailableKey and destroys itself, and onWlotStart() reads that number when the page
 * arrives. markCurrent() picks the button and switches the mark on or off, while lateUpdate() only
 * places it.
 */
#include "text/select_language_page.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/text/utf8.h"
#include "text/text_manager.h"

namespace glz {

GLZ_REGISTER(SelectLanguagePage, Component) {
  t.field("KoreanButton", &SelectLanguagePage::KoreanButton);
  t.field("KoreanFontFixPrefab", &SelectLanguagePage::KoreanFontFixPrefab);
  t.field("Mark", &SelectLanguagePage::Mark);
  t.field("MarkInset", &SelectLanguagePage::MarkInset);
  t.method("onWlotStart", &SelectLanguagePage::onWlotStart);
}

void SelectLanguagePage::start() {
  if (probeCreated_) return;
  probeCreated_ = true;
  GameObject* probe = nullptr;
  if (!KoreanFontFixPrefab.empty()) probe = Prefabs::instantiate(KoreanFontFixPrefab);
  // Without a usable prefab the probe is a bare object whose camera and target stay null, so
  // renderSample() measures with the font.
  if (!probe) {
    probe = &GameObject::create("KoreanDetection");
    probe->addComponent<KoreanDetection>();
  } else if (!probe->getComponentInChildren<KoreanDetection>(true)) {
    probe->addComponent<KoreanDetection>();
  }
}

// The number defaults to 0, so the button stays hidden until a probe has stored 1. The button is
// switched before markCurrent(), which hides the mark when its button is inactive.
void SelectLanguagePage::onWlotStart() {
  if (KoreanButton) KoreanButton->setActive(Prefs::GetInt(kKoreanAvailableKey, 0) == 1);
  markCurrent();
}

// Marks at once as well as on the signal, because a language may have loaded while the page was
// disabled and had no listener.
void SelectLanguagePage::onEnable() {
  languageListener_ = Connection<>(TextManager::onLanguageLoaded(), [this] { markCurrent(); });
  markCurrent();
}

void SelectLanguagePage::onDisable() { languageListener_.reset(); }

// Walks the page's descendants with its own stack. A filled list is not rebuilt, so buttons added
// later are not found; an empty one is searched for again on the next call.
void SelectLanguagePage::findButtons() {
  if (!buttons_.empty()) return;
  std::vector<Transform*> todo(transform().children());
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    if (TextManager::findLanguageByButton(t->gameObject().name())) buttons_.push_back(&t->gameObject());
    todo.insert(todo.end(), t->children().begin(), t->children().end());
  }
}

GameObject* SelectLanguagePage::currentButton() {
  findButtons();
  const LanguageRow* now = TextManager::findLanguage(TextManager::getSelectedLanguage());
  for (GameObject* b : buttons_) {
    const LanguageRow* row = TextManager::findLanguageByButton(b->name());
    if (now && row && row->id == now->id) return b;
  }
  return nullptr;
}

void SelectLanguagePage::markCurrent() {
  current_ = currentButton();
  if (Mark) Mark->setActive(current_ && current_->activeInHierarchy());
}

void SelectLanguagePage::lateUpdate() {
  if (!Mark || !current_ || !Mark->activeSelf()) return;
  // The buttons are placed every frame (screen anchoring): the mark follows.
  const Renderer* skin = current_->getComponent<Renderer>();
  if (!skin) return;
  const Bounds b = skin->bounds();
  const Vector3 corner = b.max();
  const Vector3 size = b.size;
  Vector3 p = Mark->transform().position();
  // With the right edge at 10, a width of 4 and an inset of 0.08 the mark's x is 10 - 0.32 = 9.68.
  // Its z is kept.
  p.x = corner.x - size.x * MarkInset;
  p.y = corner.y - size.y * MarkInset;
  Mark->transform().setPosition(p);
}

bool SelectLanguagePage::SelectByButton(std::string_view button) {
  const LanguageRow* row = TextManager::findLanguageByButton(button);
  if (!row) return false;
  TextManager::SelectLanguage(row->name);
  return true;
}

GLZ_REGISTER(KoreanDetection, Component) {
  t.field("rt", &KoreanDetection::rt);
  t.field("c", &KoreanDetection::c);
  t.field("SampleText", &KoreanDetection::SampleText);
  t.field("font", &KoreanDetection::font);
  t.field("fontSize", &KoreanDetection::fontSize);
}

// A picture that can be read settles the result, even when the sum is 0; otherwise the font is
// asked. Having no font at all also gives 0, which start() treats as no Korean.
long KoreanDetection::renderSample() {
  if (c && rt && Graphics::available()) {
    c->targetTexture = rt;
    c->Render();
    Texture2D copy(rt->width(), rt->height(), TextureFormat::RGB24);
    if (c->readPixels(copy)) {
      long red = 0;
      const uint8_t* p = copy.data();
      for (size_t i = 0; i < copy.byteSize(); i += 4) red += p[i];
      return red;
    }
    Log::warning("KoreanDetection: the probe camera's picture cannot be read; the font is asked instead");
  }
  if (!font) font = Font::getDefault();
  if (!font) return 0;
  // The sample is drawn white into the font's atlas; the red of a pixel is
  // its coverage.
  font->RequestCharactersInTexture(SampleText, fontSize);
  const GlyphAtlas& atlas = font->atlas();
  long sum = 0;
  for (size_t i = 0; i < SampleText.size();) {
    char32_t c = utf8::next(SampleText, i);
    CharacterInfo info;
    if (!font->GetCharacterInfo(c, info, fontSize)) continue;
    // Texture coordinates become whole pixels by rounding: 0.25 of a 512 pixel atlas is column
    // 128. The end column and row are not summed.
    const int x0 = int(info.uv.minX * float(atlas.width) + 0.5f);
    const int x1 = int(info.uv.maxX * float(atlas.width) + 0.5f);
    const int y0 = int(info.uv.minY * float(atlas.height) + 0.5f);
    const int y1 = int(info.uv.maxY * float(atlas.height) + 0.5f);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += atlas.alpha[size_t(y) * size_t(atlas.width) + size_t(x)];
  }
  return sum;
}

void KoreanDetection::start() {
  const long red = renderSample();
  // The stored choice must be loaded before it is compared with "Korean" below; an empty name
  // would never match.
  if (TextManager::getSelectedLanguage().empty()) TextManager::Init();
  if (red == 0) {
    if (TextManager::getSelectedLanguage() == "Korean") TextManager::SelectLanguage("English");
    Prefs::SetInt(SelectLanguagePage::kKoreanAvailableKey, 0);
    Log::info("KoreanDetection: no Korean glyphs render; the Korean choice is hidden");
  } else {
    Prefs::SetInt(SelectLanguagePage::kKoreanAvailableKey, 1);
  }
  GameObject::destroy(&gameObject());
}

}  // namespace glz
