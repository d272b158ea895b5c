/*
 * Lays a text out as one mesh of glyph quads inside _Bounds, and fades the glyphs by height as the
 * object moves from its rest position. setText() decodes the text, has the font prepare its glyphs
 * and runs one of two layouts, by words or by characters. Both start with begin(), move the pen
 * karetka while adding quads to the shared arrays, and end in finish(), which copies the arrays to
 * the mesh and then fades them. update() repeats the layout when the font's atlas changes, since
 * the stored texture coordinates no longer fit.
 */
#include "text/text_justify.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/text/shaper.h"
#include "platform/text/utf8.h"
#include "text/line_breaks.h"

namespace glz {

GLZ_REGISTER(TextJustify, Component) {
  t.field("size", &TextJustify::size);
  t.field("_Font", &TextJustify::_Font);
  t.field("_Bounds", &TextJustify::_Bounds);
  t.field("_Text", &TextJustify::_Text);
  t.field("UseBlend", &TextJustify::UseBlend);
  t.field("ta", &TextJustify::ta);
  t.field("taa", &TextJustify::taa);
  t.field("tb", &TextJustify::tb);
  t.field("AsiaMode", &TextJustify::AsiaMode);
  t.field("txtmesh", &TextJustify::txtmesh);
  t.method("UpdateBlend", &TextJustify::UpdateBlend);
  t.method("Relayout", &TextJustify::Relayout);
  t.method("CreateTextMesh", &TextJustify::CreateTextMesh);
}

namespace {
constexpr float kLineAdvance = 45.0f;  // font pixels
}

Font* TextJustify::font() {
  if (!_Font) _Font = Font::getDefault();
  return _Font.get();
}

void TextJustify::setText(std::string_view text) {
  // Relayout() and update() pass _Text itself, which needs no copy.
  if (text.data() != _Text.data()) _Text.assign(text);
  Font* f = font();
  layoutFont_ = f;
  layoutGeneration_ = f ? f->atlasGeneration() : 0;
  // Asking for every glyph before the layout lets the atlas settle first; a
  // layout during which it still moved is done again.
  chars_.clear();
  utf8::decode(_Text, chars_);
  if (f) f->RequestCharactersInTexture(std::u32string_view(chars_));
  // The generation is noted before each layout, so a change during it shows as a difference. If
  // the third try still differs, update() sees the same difference and lays the text out again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    layoutGeneration_ = f ? f->atlasGeneration() : 0;
    if (AsiaMode) layoutAsian();
    else layoutJustified();
    if (!f || f->atlasGeneration() == layoutGeneration_) break;
  }
}

// Relies on real_size, so begin() must have run for the current size. A character without a glyph
// counts as 0 wide, matching InsertChar(), which then leaves the pen where it is.
float TextJustify::advanceOf(char32_t c) {
  CharacterInfo info;
  Font* f = font();
  if (!f || !f->GetCharacterInfo(c, info)) return 0.0f;
  return info.advance * real_size;
}

void TextJustify::begin() {
  vertices.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indicies.clear();
  real_size = size * 0.1f;
  karetka = {_Bounds.min().x, _Bounds.max().y, 0.0f};
  total_height = 0.0f;
  lineCount_ = 0;
  splitParagraphs();
}

// Spans are half open and leave out the line ends: "a\r\nb" gives {0,1} and {3,4}. Empty
// paragraphs are kept, so blank lines take up height, and an empty text still has one span. A lone
// '\r' stays in the text.
void TextJustify::splitParagraphs() {
  paragraphs_.clear();
  size_t start = 0;
  for (size_t i = 0; i < chars_.size(); ++i) {
    if (chars_[i] == U'\r' && i + 1 < chars_.size() && chars_[i + 1] == U'\n') {
      paragraphs_.push_back({start, i});
      start = i + 2;
      ++i;
    } else if (chars_[i] == U'\n') {
      paragraphs_.push_back({start, i});
      start = i + 1;
    }
  }
  paragraphs_.push_back({start, chars_.size()});
}

void TextJustify::newLine() {
  karetka.x = _Bounds.min().x;
  // At size 1 real_size is 0.1, so a line is 4.5 units high.
  karetka.y -= kLineAdvance * real_size;
  ++lineCount_;
}

void TextJustify::Relayout() { setText(_Text); }

void TextJustify::InsertSpace(float width) { karetka.x += width; }

void TextJustify::InsertChar(char32_t c) {
  CharacterInfo info;
  Font* f = font();
  if (!f || !f->GetCharacterInfo(c, info)) return;
  // Index of the quad's first corner, taken before the four are added: the second glyph has k = 4
  // and the triangles 4,5,6 and 4,6,7.
  const auto k = uint32_t(vertices.size());
  const GlyphRect& g = info.glyph;
  const GlyphRect& t = info.uv;
  vertices.push_back(karetka + real_size * Vector3(g.minX, g.minY, 0));
  vertices.push_back(karetka + real_size * Vector3(g.maxX, g.minY, 0));
  vertices.push_back(karetka + real_size * Vector3(g.maxX, g.maxY, 0));
  vertices.push_back(karetka + real_size * Vector3(g.minX, g.maxY, 0));
  for (int i = 0; i < 4; ++i) {
    colors.push_back(Color::white());
    normals.push_back({0, 0, -1});
  }
  // A flipped glyph lies turned in the atlas: going along the quad's bottom edge changes v instead
  // of u. Both lists follow the corner order of the vertices above.
  if (info.flipped) {
    uvs.push_back({t.maxX, t.minY});
    uvs.push_back({t.maxX, t.maxY});
    uvs.push_back({t.minX, t.maxY});
    uvs.push_back({t.minX, t.minY});
  } else {
    uvs.push_back({t.minX, t.maxY});
    uvs.push_back({t.maxX, t.maxY});
    uvs.push_back({t.maxX, t.minY});
    uvs.push_back({t.minX, t.minY});
  }
  indicies.insert(indicies.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  karetka.x += info.advance * real_size;
}

void TextJustify::layoutJustified() {
  begin();
  const float W = _Bounds.size.x;
  const float S = advanceOf(U' ');
  for (const Span& para : paragraphs_) {
    // Words at single spaces; two spaces in a row make an empty word.
    words_.clear();
    wordWidths_.clear();
    size_t ws = para.begin;
    // Runs one step past the last character to close the last word; the end test comes first so
    // that chars_ is not read there. "a  b" gives {0,1}, {2,2} and {3,4}.
    for (size_t i = para.begin; i <= para.end; ++i) {
      if (i == para.end || chars_[i] == U' ') {
        words_.push_back({ws, i});
        float w = 0;
        for (size_t k = ws; k < i; ++k) w += advanceOf(chars_[k]);
        wordWidths_.push_back(w);
        ws = i + 1;
      }
    }
    const int n = int(words_.size());
    const bool rtl = TextShaper::startsRightToLeft(
        std::u32string_view(chars_).substr(para.begin, para.end - para.begin));
    // A right-to-left paragraph is stored in drawing order: its first word
    // is the last one, so lines fill from the end.
    order_.clear();
    for (int i = 0; i < n; ++i) order_.push_back(rtl ? n - 1 - i : i);

    // lines_ is reused between paragraphs, so only its first `used` entries belong to this one,
    // and each is cleared when taken.
    int used = 1;
    if (lines_.empty()) lines_.emplace_back();
    lines_[0].line_words.clear();
    lines_[0].width = 0;
    for (int i : order_) {
      const float w = wordWidths_[size_t(i)];
      // A line's width counts one space per word, the last included. With W 100, S 5 and words of
      // 40, 45 and 20, two words make 95; the third would make 120 and starts a new line.
      if (W <= S + w + lines_[size_t(used - 1)].width) {
        if (size_t(used) == lines_.size()) lines_.emplace_back();
        lines_[size_t(used)].line_words.clear();
        lines_[size_t(used)].width = 0;
        ++used;
      }
      sTextLine& line = lines_[size_t(used - 1)];
      line.line_words.push_back(i);
      line.width += S + w;
    }

    for (int j = 0; j < used; ++j) {
      sTextLine& line = lines_[size_t(j)];
      const int words = int(line.line_words.size());
      // Ragged instead of justified where the gaps would gape (see line_breaks.h).
      const float gap = JustifiedGap(S, W - (line.width - S), words, j == used - 1);
      const bool plain = gap == S;
      // Five words collected as 4,3,2 and 1,0 are drawn as 2,3,4 and 0,1. A line with plain gaps
      // is pushed to the right edge; a justified one already fills the width.
      if (rtl) {
        std::reverse(line.line_words.begin(), line.line_words.end());
        if (plain) karetka.x = _Bounds.min().x + std::max(0.0f, W - (line.width - S));
      }
      for (int wi : line.line_words) {
        const Span& word = words_[size_t(wi)];
        for (size_t k = word.begin; k < word.end; ++k) InsertChar(chars_[k]);
        InsertSpace(gap);
      }
      newLine();
    }
  }
  finish();
}

void TextJustify::layoutAsian() {
  begin();
  if (txtmesh) txtmesh->text = _Text;
  const float W = _Bounds.size.x;
  for (const Span& para : paragraphs_) {
    // Character by character, no line starting with closing punctuation or
    // small kana and none ending with an opening bracket (line_breaks.h).
    const std::u32string_view text = std::u32string_view(chars_).substr(para.begin, para.end - para.begin);
    advances_.clear();
    for (char32_t c : text) advances_.push_back(advanceOf(c));
    BreakAsianLines(text, advances_, W, breaks_);
    // Breaks are indices within the paragraph in rising order, so one cursor is enough. A break at
    // 0 leaves an empty line first.
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (next < breaks_.size() && breaks_[next] == i) {
        newLine();
        ++next;
      }
      InsertChar(text[i]);
    }
    newLine();
  }
  finish();
}

// The order matters: CreateTextMesh() gives the mesh as many colours as the arrays hold and resets
// blend_current_y, without which UpdateBlend() could return early and leave the new glyphs
// unfaded.
void TextJustify::finish() {
  CreateTextMesh();
  UpdateBlend();
}

void TextJustify::CreateTextMesh() {
  if (!meshFilter) meshFilter = getComponent<MeshFilter>();
  if (!mesh) {
    mesh = std::make_shared<Mesh>();
    mesh->name = "TextJustify";
    mesh->dynamic = true;
  }
  if (meshFilter) meshFilter->sharedMesh = mesh;
  mesh->vertices = vertices;
  mesh->normals = normals;
  mesh->colors = colors;
  mesh->uv = uvs;
  mesh->subMeshes.resize(1);
  mesh->subMeshes[0] = indicies;
  mesh->recalculateBounds();
  mesh->markChanged();
  total_height = mesh->bounds.size.y;
  blend_current_y = -124.0f;
}

// Skips the walk over the vertices when the height moved less than 0.01 since the last fade.
void TextJustify::UpdateBlend() {
  const float y = transform().localPosition().y;
  if (std::fabs(blend_current_y - y) < 0.01f) return;
  blend_current_y = y;
  for (size_t i = 0; i < vertices.size(); ++i) {
    float alpha = 1.0f;
    if (UseBlend) {
      // Positive for a vertex below the rest height, negative above it; each side has its own
      // reach. With d 5, ta 4.5 and tb 2, b is 0.5 and alpha 1 - 0.25 = 0.75.
      const float d = org_pos.y - vertices[i].y - y;
      const float b = d > 0 ? std::fabs(d) - ta : std::fabs(d) + taa;
      // Inside the window (b below 0) a glyph shows fully.
      alpha = b <= 0 ? 1.0f : std::clamp(1.0f - std::pow(b, tb), 0.0f, 1.0f);
    }
    colors[i] = {1, 1, 1, alpha};
  }
  if (mesh && mesh->colors.size() == colors.size()) {
    std::copy(colors.begin(), colors.end(), mesh->colors.begin());
    mesh->markChanged();
  }
}

void TextJustify::awake() {
  meshFilter = getComponent<MeshFilter>();
  if (!meshFilter) meshFilter = &gameObject().addComponent<MeshFilter>();
  auto* renderer = getComponent<MeshRenderer>();
  if (!renderer) renderer = &gameObject().addComponent<MeshRenderer>();
  if (Font* f = font()) {
    // A material set in the scene is kept and only gets the font's texture if it has none.
    if (!renderer->sharedMaterial()) renderer->setSharedMaterial(f->material());
    else if (!renderer->sharedMaterial()->mainTexture()) renderer->sharedMaterial()->setMainTexture(f->texture());
  }
  // A text set before awake() already has its vertices and only needs its mesh attached to the
  // filter.
  if (!_Text.empty() && vertices.empty()) setText(_Text);
  else CreateTextMesh();
}

void TextJustify::start() {
  // The fade measures from this position, so it has to be taken before the object is moved.
  org_pos = transform().localPosition();
  // A text laid out before this point faded against the wrong rest position.
  blend_current_y = -124.0f;
  UpdateBlend();
}

void TextJustify::update() {
  if (layoutFont_ && layoutFont_->atlasGeneration() != layoutGeneration_) setText(_Text);
  if (layoutFont_) layoutFont_->texture();
  if (glm::distance(transform().localPosition(), org_pos) > 0.01f) UpdateBlend();
}

}  // namespace glz
