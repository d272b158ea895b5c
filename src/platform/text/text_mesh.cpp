/*
 * Turns a caption into a mesh of glyph quads and keeps that mesh current on its game object. The
 * builder parses the markup into styled characters, requests their glyphs, measures the lines, and
 * then places quads in a second pass over the same characters. The component remembers the text,
 * style, font and atlas generation of its last build, so changing a public field is enough to get
 * a new mesh at the next refresh. Characters are drawn left to right as given, so right-to-left
 * text must arrive already shaped.
 */
#include "platform/text/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/text/shaper.h"

namespace glz {

void TextMeshBuilder::build(Font& font, std::string_view text, const TextMeshStyle& style, Mesh& mesh) {
  const int baseSize = style.fontSize > 0 ? style.fontSize : font.fontSize();
  parseRichText(text, style.color, baseSize, style.richText, chars_);
  // Asking for every glyph first lets the atlas grow before any coordinate
  // is read; a layout that still saw the atlas move is done once more.
  for (auto& sc : chars_) {
    CharacterInfo info;
    font.GetCharacterInfo(sc.c, info, sc.size);
  }
  // Every attempt refills the mesh from empty, so a repeat leaves no quads with old coordinates
  // behind. The limit keeps an atlas that moves during each layout from looping forever.
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint32_t generation = font.atlasGeneration();
    layout(font, style, mesh);
    if (font.atlasGeneration() == generation) break;
  }
}

void TextMeshBuilder::layout(Font& font, const TextMeshStyle& style, Mesh& mesh) {
  // With characterSize 1 the scale is 0.1, so an advance of 20 pixels becomes 2 local units.
  const float scale = style.characterSize * 0.1f;
  const int baseSize = style.fontSize > 0 ? style.fontSize : font.fontSize();
  CharacterInfo info;
  // A font without a space glyph gets a quarter of the size instead: 10 pixels at size 40.
  float spaceAdvance = font.GetCharacterInfo(U' ', info, baseSize) ? info.advance : float(baseSize) * 0.25f;

  auto advanceOf = [&](const StyledChar& sc) -> float {
    if (sc.c == U'\t') return spaceAdvance * style.tabSize;
    return font.GetCharacterInfo(sc.c, info, sc.size) ? info.advance : 0.0f;
  };

  // Lines and their sizes.
  lines_.clear();
  Line line;
  int lineSize = baseSize;
  // Closes the current line at end, which is exclusive, and starts the next one past the newline.
  // For "ab\ncd" the lines cover 0 to 2 and 3 to 5. lineSize falls back to baseSize, so an empty
  // line still has height.
  auto finish = [&](size_t end) {
    line.end = end;
    line.ascent = font.ascender(lineSize) * scale;
    line.advance = font.lineHeight(lineSize) * style.lineSpacing * scale;
    lines_.push_back(line);
    line = Line{};
    line.begin = end + 1;
    lineSize = baseSize;
  };
  for (size_t i = 0; i < chars_.size(); ++i) {
    const StyledChar& sc = chars_[i];
    if (sc.c == U'\n') {
      finish(i);
      continue;
    }
    if (sc.c == U'\r') continue;
    // The largest size on a line sets its height and baseline; smaller markup does not shrink it
    // below the base size.
    lineSize = std::max(lineSize, sc.size);
    line.width += advanceOf(sc) * scale;
  }
  // The last line has no newline to close it. This also gives an empty text one line.
  finish(chars_.size());

  float blockWidth = 0, blockHeight = 0;
  for (auto& l : lines_) {
    blockWidth = std::max(blockWidth, l.width);
    blockHeight += l.advance;
  }
  block_ = {blockWidth, blockHeight};

  // Relies on the declaration order of TextAnchor, three columns to a row. MiddleRight is 5, so
  // col is 2 and row is 1: the block starts a full width left of the origin and half its height
  // above it.
  const int col = int(style.anchor) % 3, row = int(style.anchor) / 3;
  const float left = col == 0 ? 0.0f : (col == 1 ? -blockWidth * 0.5f : -blockWidth);
  const float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);

  mesh.vertices.clear();
  mesh.uv.clear();
  mesh.colors.clear();
  mesh.normals.clear();
  if (mesh.subMeshes.empty()) mesh.subMeshes.emplace_back();
  mesh.subMeshes.resize(1);
  auto& tris = mesh.subMeshes[0];
  tris.clear();

  float y = top;
  for (auto& l : lines_) {
    float x = left;
    if (style.alignment == TextAlignment::Center) x += (blockWidth - l.width) * 0.5f;
    else if (style.alignment == TextAlignment::Right) x += blockWidth - l.width;
    // y is the top of the line; glyph boxes are measured from the baseline, one ascent lower.
    const float baseline = y - l.ascent;
    // The ink of the last letter drawn: a mark that follows it sits over it.
    float baseLeft = 0, baseRight = 0;
    bool haveBase = false;
    for (size_t i = l.begin; i < l.end && i < chars_.size(); ++i) {
      const StyledChar& sc = chars_[i];
      if (sc.c == U'\r') continue;
      if (sc.c == U'\t') {
        x += spaceAdvance * style.tabSize * scale;
        continue;
      }
      // A character without a glyph takes no room, matching the zero that advanceOf measured, so
      // line widths and pen positions agree.
      if (!font.GetCharacterInfo(sc.c, info, sc.size)) continue;
      if (info.glyph.width() > 0 && info.glyph.height() > 0) {
        const auto k = uint32_t(mesh.vertices.size());
        const GlyphRect& g = info.glyph;
        const GlyphRect& t = info.uv;
        // The fonts draw a mark from the pen onwards, for a shaper that moves
        // it onto its letter; without one it would stand over the next
        // letter, so it is centred over the one it follows.
        float gx = x;
        // With letter ink from 2 to 8 and mark ink from 1 to 3 at scale 1, gx is 5 - 2 = 3 and the
        // mark covers 4 to 6. The mark does not replace the stored base, so a second mark is
        // centred on the same letter.
        if (info.advance == 0 && haveBase && TextShaper::isNonSpacingMark(sc.c)) {
          gx = (baseLeft + baseRight) * 0.5f - (g.minX + g.maxX) * 0.5f * scale;
        } else {
          baseLeft = x + g.minX * scale;
          baseRight = x + g.maxX * scale;
          haveBase = true;
        }
        // Corners go bottom-left, bottom-right, top-right, top-left; both uv branches and the
        // triangle indices below depend on this order.
        mesh.vertices.push_back({gx + g.minX * scale, baseline + g.minY * scale, 0});
        mesh.vertices.push_back({gx + g.maxX * scale, baseline + g.minY * scale, 0});
        mesh.vertices.push_back({gx + g.maxX * scale, baseline + g.maxY * scale, 0});
        mesh.vertices.push_back({gx + g.minX * scale, baseline + g.maxY * scale, 0});
        if (info.flipped) {
          mesh.uv.push_back({t.maxX, t.minY});
          mesh.uv.push_back({t.maxX, t.maxY});
          mesh.uv.push_back({t.minX, t.maxY});
          mesh.uv.push_back({t.minX, t.minY});
        } else {
          mesh.uv.push_back({t.minX, t.maxY});
          mesh.uv.push_back({t.maxX, t.maxY});
          mesh.uv.push_back({t.maxX, t.minY});
          mesh.uv.push_back({t.minX, t.minY});
        }
        for (int v = 0; v < 4; ++v) {
          mesh.colors.push_back(sc.color);
          mesh.normals.push_back({0, 0, -1});
        }
        tris.insert(tris.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
      }
      // Outside the ink test, so that a space, which has no quad, still moves the pen.
      x += info.advance * scale;
    }
    y -= l.advance;
  }
  mesh.dynamic = true;
  mesh.recalculateBounds();
  mesh.markChanged();
}

// --- component ---

GLZ_REGISTER(TextMesh, Component) {
  t.field("text", &TextMesh::text);
  t.field("font", &TextMesh::font);
  t.field("fontSize", &TextMesh::fontSize);
  t.field("characterSize", &TextMesh::characterSize);
  t.field("lineSpacing", &TextMesh::lineSpacing);
  t.field("anchor", &TextMesh::anchor);
  t.field("alignment", &TextMesh::alignment);
  t.field("color", &TextMesh::color);
  t.field("richText", &TextMesh::richText);
  t.field("tabSize", &TextMesh::tabSize);
}

// A field missing here would neither reach the layout nor be noticed by the comparison in
// refresh().
TextMeshStyle TextMesh::style() const {
  TextMeshStyle s;
  s.fontSize = fontSize;
  s.characterSize = characterSize;
  s.lineSpacing = lineSpacing;
  s.anchor = anchor;
  s.alignment = alignment;
  s.color = color;
  s.richText = richText;
  s.tabSize = tabSize;
  return s;
}

// Stores the default font in the public field, so later calls skip the lookup. If there is no
// default font, the next call tries again.
Font* TextMesh::activeFont() {
  if (!font) font = Font::getDefault();
  return font.get();
}

// refresh() must come first, because it creates the mesh that attachRenderer() hands to the
// filter.
void TextMesh::awake() {
  activeFont();
  refresh();
  attachRenderer();
}

void TextMesh::attachRenderer() {
  MeshFilter* filter = getComponent<MeshFilter>();
  if (!filter) filter = &gameObject().addComponent<MeshFilter>();
  filter->sharedMesh = mesh_;
  renderer_ = getComponent<MeshRenderer>();
  if (!renderer_) renderer_ = &gameObject().addComponent<MeshRenderer>();
  if (!font) return;
  // A material already set on the renderer is kept, and gets the atlas only if it has no main
  // texture.
  if (!renderer_->sharedMaterial()) {
    renderer_->setSharedMaterial(font->material());
  } else if (!renderer_->sharedMaterial()->mainTexture()) {
    renderer_->sharedMaterial()->setMainTexture(font->texture());
  }
}

void TextMesh::refresh() {
  Font* f = activeFont();
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "TextMesh";
  }
  TextMeshStyle s = style();
  // The generation is compared too because another caption sharing the font can make the atlas
  // grow, which leaves this mesh's coordinates stale though none of its own fields changed.
  if (built_ && builtFont_ == f && builtText_ == text && builtStyle_ == s &&
      (!f || builtGeneration_ == f->atlasGeneration()))
    return;
  if (f) {
    builder_.build(*f, text, s, *mesh_);
    builtGeneration_ = f->atlasGeneration();
  } else {
    // Without a font the mesh is emptied but still counts as built, so later frames return early
    // until a font turns up and differs from builtFont_.
    mesh_->vertices.clear();
    mesh_->uv.clear();
    mesh_->colors.clear();
    mesh_->normals.clear();
    mesh_->subMeshes.assign(1, {});
    mesh_->recalculateBounds();
    mesh_->markChanged();
  }
  builtText_ = text;
  builtStyle_ = s;
  builtFont_ = f;
  built_ = true;
}

void TextMesh::lateUpdate() {
  refresh();
  // New glyphs reach the atlas texture before the frame is drawn.
  if (font) font->texture();
}

const std::shared_ptr<Mesh>& TextMesh::mesh() {
  refresh();
  return mesh_;
}

Bounds TextMesh::bounds() {
  refresh();
  return mesh_->bounds;
}

float TextMesh::renderedWidth() {
  // The absolute value keeps the width positive on a mirrored object: 3 local units at x scale -2
  // give 6.
  return bounds().size.x * std::fabs(transform().lossyScale().x);
}

}  // namespace glz
