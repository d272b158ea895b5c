#include "text/text_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/render/renderer.h"
#include "text/text_format.h"
#include "text/text_justify.h"
#include "text/text_manager.h"

namespace glz {
namespace {
std::vector<TextSettings*>& registry() {
  static std::vector<TextSettings*> r;
  return r;
}
}  // namespace

GLZ_REGISTER(TextSettings, Component) {
  t.field("textID", &TextSettings::textID);
  t.field("oTextID", &TextSettings::oTextID);
  t.field("textMesh", &TextSettings::textMesh);
  t.field("textMesh_just", &TextSettings::textMesh_just);
  t.field("mIsEmailScale", &TextSettings::mIsEmailScale);
  t.field("mColor", &TextSettings::mColor);
  t.field("mSetColor", &TextSettings::mSetColor);
  t.field("mAlignment", &TextSettings::mAlignment);
  t.field("org_text", &TextSettings::org_text);
  t.field("MaxWidth", &TextSettings::MaxWidth);
  t.method("UpdateLanguage", &TextSettings::UpdateLanguage);
  t.method("setNewTextID", &TextSettings::setNewTextID);
  t.method("setOriginalTextID", &TextSettings::setOriginalTextID);
  t.method("FormatText", &TextSettings::FormatText);
}

TextSettings::TextSettings() { registry().push_back(this); }

TextSettings::~TextSettings() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<TextSettings*>& TextSettings::all() { return registry(); }

void TextSettings::UpdateAll() {
  // A refresh may not create or destroy captions, but copy to be safe.
  std::vector<TextSettings*> captions = registry();
  for (TextSettings* c : captions)
    if (c->isActiveAndEnabled()) c->UpdateLanguage();
}

void TextSettings::UpdateLanguage() {
  textMesh = getComponent<TextMesh>();
  textMesh_just = getComponent<TextJustify>();
  if (!textMesh && !textMesh_just) return;
  std::optional<std::string> text = TextManager::GetStringByID(textID);
  if (!text || text->empty()) return;  // the caption keeps what it shows
  // The loaded table decides the script, so a language whose table is
  // missing is set like the English that stands in for it.
  const int id = TextManager::selectedLanguageId();
  if (textMesh) {
    textMesh->text = *text;
    org_text = *text;
    if (TextManager::isAsian()) {
      textMesh->alignment = mAlignment;
      if (mIsEmailScale) textMesh->characterSize = 1.0f;
    } else if (id != TextManager::kArabicId) {
      textMesh->alignment = mAlignment;
      if (mIsEmailScale) textMesh->characterSize = 1.2f;
    }
    fitToMaxWidth();
  }
  if (textMesh_just) {
    textMesh_just->setText(*text);
    org_text = *text;
  }
}

void TextSettings::setNewTextID(std::string id) {
  textID = std::move(id);
  UpdateLanguage();
}

void TextSettings::setOriginalTextID() {
  textID = oTextID;
  UpdateLanguage();
}

void TextSettings::FormatText(std::string arg) {
  std::string text = formatText(org_text, arg);
  if (!textMesh) textMesh = getComponent<TextMesh>();
  if (!textMesh_just) textMesh_just = getComponent<TextJustify>();
  if (textMesh) textMesh->text = text;
  if (textMesh_just) textMesh_just->setText(text);
  fitToMaxWidth();
}

void TextSettings::fitToMaxWidth() {
  if (MaxWidth <= 0 || !textMesh || textMesh_just || mIsEmailScale) return;
  // A size this caption did not set (the prefab's, or one a page chose
  // since) is the design to come back to.
  if (designedSize_ <= 0 || textMesh->characterSize != fittedSize_) designedSize_ = textMesh->characterSize;
  textMesh->characterSize = designedSize_;
  // Glyph positions scale with the character size, so one measure at the
  // designed size gives the size that fits.
  const float width = textMesh->bounds().size.x * std::fabs(transform().localScale().x);
  if (width > MaxWidth) textMesh->characterSize = designedSize_ * (MaxWidth / width);
  fittedSize_ = textMesh->characterSize;
}

void TextSettings::onEnable() { UpdateLanguage(); }

void TextSettings::start() {
  oTextID = textID;
  mAlignment = TextAlignment::Left;
}

void TextSettings::update() {
  if (!mSetColor) return;
  if (!renderer_) renderer_ = getComponent<Renderer>();
  if (!renderer_) return;
  // The caption's own copy of the material, made once.
  auto material = renderer_->material();
  if (material && material->color() != mColor) material->setColor(mColor);
}

}  // namespace glz
