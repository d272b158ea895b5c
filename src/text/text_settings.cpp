#include "text/text_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/render/renderer.h"
#include "platform/text/shaper.h"
#include "platform/text/utf8.h"
#include "text/line_breaks.h"
#include "text/text_format.h"
#include "text/text_justify.h"
#include "text/text_manager.h"

namespace glz {
namespace {
// A function-local static, so it exists before the first caption's constructor adds to it, even
// for a caption built during static initialisation.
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
  t.field("WrapDown", &TextSettings::WrapDown);
  t.method("UpdateLanguage", &TextSettings::UpdateLanguage);
  t.method("setNewTextID", &TextSettings::setNewTextID);
  t.method("setOriginalTextID", &TextSettings::setOriginalTextID);
  t.method("FormatText", &TextSettings::FormatText);
}

TextSettings::TextSettings() { registry().push_back(this); }

// The registry holds plain pointers, so a caption has to leave it before its memory goes;
// UpdateAll would otherwise follow a dangling pointer.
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
  logicalText_.clear();
  shapedText_.clear();
  if (id == TextManager::kArabicId) {
    logicalText_ = TextManager::GetLogicalStringByID(textID).value_or(std::string());
    shapedText_ = *text;
  }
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

// The new id is kept even if it has no text; the caption then goes on showing the old one until a
// table that has the id is loaded and the caption refreshed.
void TextSettings::setNewTextID(std::string id) {
  textID = std::move(id);
  UpdateLanguage();
}

// Relies on start() having run: oTextID is filled there and is empty before, unless it was set
// from outside.
void TextSettings::setOriginalTextID() {
  textID = oTextID;
  UpdateLanguage();
}

void TextSettings::FormatText(std::string arg) {
  // A right-to-left text is filled before it is shaped: filled after, the
  // shaped line has already put "{0}/200" in display order ("200/{0}").
  std::string text = !logicalText_.empty() && org_text == shapedText_
                         ? TextShaper::shapeRightToLeft(formatText(logicalText_, arg))
                         : formatText(org_text, arg);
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
  const float scale = std::fabs(transform().localScale().x);
  if (shift_ != 0) {
    Vector3 p = transform().localPosition();
    p.y += shift_;
    transform().setLocalPosition(p);
    shift_ = 0;
  }
  const Bounds designed = textMesh->bounds();
  float width = designed.size.x * scale;
  const std::string& before = textMesh->text;
  const size_t linesBefore = size_t(std::count(before.begin(), before.end(), '\n'));
  // Shrinking past kMinCaptionShare of the design would make the caption
  // hard to read: its widest line is broken in two instead, while it has a
  // place to break.
  for (int extra = 0; extra < kMaxExtraLines && width > MaxWidth && MaxWidth / width < kMinCaptionShare; ++extra) {
    if (!wrapWidestLine()) break;
    width = textMesh->bounds().size.x * scale;
  }
  if (width > MaxWidth) textMesh->characterSize = designedSize_ * (MaxWidth / width);
  fittedSize_ = textMesh->characterSize;
  const std::string& after = textMesh->text;
  if (!WrapDown || size_t(std::count(after.begin(), after.end(), '\n')) == linesBefore) return;
  // Centred and bottom-anchored blocks grow upwards as they gain rows (onto
  // the icon above a label); the caption moves down by that much.
  const TextAnchor a = textMesh->anchor;
  const float grown = textMesh->bounds().size.y - designed.size.y * (fittedSize_ / designedSize_);
  const float share = (a == TextAnchor::MiddleLeft || a == TextAnchor::MiddleCenter || a == TextAnchor::MiddleRight)
                          ? 0.5f
                          : (a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight) ? 1.0f : 0.0f;
  shift_ = grown * share * std::fabs(transform().localScale().y);
  if (shift_ != 0) {
    Vector3 p = transform().localPosition();
    p.y -= shift_;
    transform().setLocalPosition(p);
  }
}

bool TextSettings::wrapWidestLine() {
  std::u32string text = utf8::decode(textMesh->text);
  // The widest line, measured by characters (a close stand-in for one font).
  size_t best = 0, bestLength = 0, start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      if (i - start > bestLength) best = start, bestLength = i - start;
      start = i + 1;
    }
  }
  const std::u32string_view line = std::u32string_view(text).substr(best, bestLength);
  const size_t at = MiddleBreak(line);
  if (at == std::u32string_view::npos) return false;
  const bool space = line[at] == U' ';
  std::u32string first(line.substr(0, at)), second(line.substr(space ? at + 1 : at));
  // Arabic is stored in drawing order: its logical first half is on the right.
  if (TextShaper::startsRightToLeft(line)) std::swap(first, second);
  text.replace(best, bestLength, first + U'\n' + second);
  textMesh->text = utf8::encode(text);
  return true;
}

void TextSettings::onEnable() { UpdateLanguage(); }

// The alignment stays the one the caption was designed with: a centred
// caption that wraps keeps its lines centred after a language change.
void TextSettings::start() { oTextID = textID; }

// Compares each frame and writes on a difference, so a change of mColor shows at the next update
// without marking the material every frame. The renderer is searched for again until one is found.
void TextSettings::update() {
  if (!mSetColor) return;
  if (!renderer_) renderer_ = getComponent<Renderer>();
  if (!renderer_) return;
  // The caption's own copy of the material, made once.
  auto material = renderer_->material();
  if (material && material->color() != mColor) material->setColor(mColor);
}

}  // namespace glz
