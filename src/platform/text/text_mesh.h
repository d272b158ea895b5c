#pragma once
// The 3D text mesh: a caption drawn from a font's glyph atlas, one quad per
// glyph, with rich-text colour and size markup, lines split at "\n", an
// anchor (where the object's origin sits on the text block) and an
// alignment of the lines inside the block.
//
// Units: one font pixel is characterSize * 0.1 local units, as in the
// justified text of the mail page.
//
// Drawing: the object's MeshFilter shows the built mesh and its
// MeshRenderer draws it (both are added when the object has none); a
// renderer without a material gets the font's ("GUI/Text" with the atlas).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/mesh/mesh.h"
#include "platform/text/font.h"
#include "platform/text/rich_text.h"

namespace glz {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

struct TextMeshStyle {
  int fontSize = 0;  // pixels; 0: the font's own size
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();
  bool richText = true;
  float tabSize = 4.0f;  // in spaces
  bool operator==(const TextMeshStyle&) const = default;
};

// Lays a text out into a mesh (vertices, uv, colours, normals toward the
// viewer, one triangle list). Reuses its buffers, so rebuilding a caption of
// a known size does not allocate.
class TextMeshBuilder {
public:
  void build(Font& font, std::string_view text, const TextMeshStyle& style, Mesh& mesh);
  // Width and height of the last built block, local units.
  Vector2 blockSize() const { return block_; }
  int lineCount() const { return int(lines_.size()); }

private:
  struct Line {
    size_t begin = 0, end = 0;  // into chars_
    float width = 0;            // pixels x scale
    float advance = 0;          // distance to the next line's top
    float ascent = 0;
  };
  void layout(Font& font, const TextMeshStyle& style, Mesh& mesh);

  std::vector<StyledChar> chars_;
  std::vector<Line> lines_;
  Vector2 block_{0, 0};
};

class MeshRenderer;

class TextMesh : public Component {
  GLZ_COMPONENT(TextMesh)
public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the default font
  int fontSize = 0;
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();
  bool richText = true;
  float tabSize = 4.0f;

  // Rebuilds now when anything changed since the last build (also done
  // every frame in lateUpdate); the mesh is then current.
  void refresh();
  const std::shared_ptr<Mesh>& mesh();
  // Local bounds of the built glyphs.
  Bounds bounds();
  // Width of the built text in world units along the object's x axis.
  float renderedWidth();
  Font* activeFont();
  TextMeshStyle style() const;

  MeshRenderer* meshRenderer() const { return renderer_; }

  void awake() override;
  void lateUpdate() override;

private:
  void attachRenderer();

  MeshRenderer* renderer_ = nullptr;
  TextMeshBuilder builder_;
  std::shared_ptr<Mesh> mesh_;
  std::string builtText_;
  TextMeshStyle builtStyle_;
  const Font* builtFont_ = nullptr;
  uint32_t builtGeneration_ = 0;
  bool built_ = false;
};

}  // namespace glz
