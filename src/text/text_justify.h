#pragma once
// Long texts (mail bodies and replies) laid out inside a fixed box, one quad
// per glyph from the font's atlas: Latin-script text in fully justified lines
// (the last line of a paragraph left-aligned; right-to-left paragraphs are
// filled from their first logical word and their last line sits at the
// right edge), Japanese and Chinese broken character by character. Glyphs
// fade by per-vertex alpha at the edges of the scroll window.
//
// Drawing: the object's MeshFilter shows the glyph mesh and its MeshRenderer
// draws it (both are added when missing; a renderer without a material gets
// the font's).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/mesh/mesh.h"
#include "platform/render/renderer.h"
#include "platform/text/bounds_field.h"
#include "platform/text/font.h"
#include "platform/text/text_mesh.h"

namespace glz {

// One line of a justified paragraph.
struct sTextLine {
  std::vector<int> line_words;  // word indices into the paragraph
  float width = 0;              // sum over its words of a space plus the word
};

class TextJustify : public Component {
  GLZ_COMPONENT(TextJustify)
public:
  float size = 1.0f;
  std::shared_ptr<Font> _Font;  // null: the default font
  Bounds _Bounds{{0, 0, 0}, {10, 5, 0}};
  std::string _Text;
  std::shared_ptr<Mesh> mesh;
  Vector3 karetka{0, 0, 0};
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indicies;
  float real_size = 1.0f;
  float total_height = 0.0f;
  std::vector<std::string> split_data{" "};
  std::vector<std::string> split_data2{"\r\n", "\n"};
  Vector3 org_pos{0, 0, 0};
  bool UseBlend = false;
  float ta = 0.0f;
  float taa = 0.0f;
  float tb = 1.0f;
  bool AsiaMode = false;
  float blend_current_y = -124.0f;
  TextMesh* txtmesh = nullptr;
  MeshFilter* meshFilter = nullptr;

  // Stores the text and lays it out (Asian layout when AsiaMode is on).
  void setText(std::string_view text);
  const std::string& text() const { return _Text; }
  float height() const { return total_height; }
  float bounds_height() const { return _Bounds.size.y; }

  void InsertChar(char32_t c);
  void InsertSpace(float width);
  void CreateTextMesh();
  void UpdateBlend();
  // Lays the text out again (its box or size was changed).
  void Relayout();
  Font* font();

  void awake() override;
  void start() override;
  void update() override;

  // Lines of the last justified layout, paragraph by paragraph (tests and tools).
  int lineCount() const { return lineCount_; }

private:
  void begin();
  void newLine();
  void layoutJustified();
  void layoutAsian();
  void finish();
  float advanceOf(char32_t c);
  void splitParagraphs();

  struct Span {
    size_t begin, end;
  };
  std::u32string chars_;
  std::vector<Span> paragraphs_;
  std::vector<Span> words_;
  std::vector<float> wordWidths_;
  std::vector<sTextLine> lines_;
  std::vector<int> order_;
  std::vector<float> advances_;  // of the Asian paragraph being broken
  std::vector<size_t> breaks_;   // where its lines begin
  int lineCount_ = 0;
  uint32_t layoutGeneration_ = 0;
  Font* layoutFont_ = nullptr;
};

}  // namespace glz
