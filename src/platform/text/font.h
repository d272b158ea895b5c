#pragma once
// Dynamic fonts: a chain of FreeType faces (the first one's line metrics
// count; later ones fill in the scripts it lacks, so one caption can mix
// Latin, Arabic and CJK) and one glyph atlas that grows as glyphs are asked
// for. Layout code asks for glyphs in advance (RequestCharactersInTexture)
// and reads their metrics and atlas coordinates (GetCharacterInfo).
//
// Assets: Resources::load<Font>("fonts/NotoSans-Regular.ttf") gives that
// face followed by the standard fallbacks (Noto Sans Arabic, Droid Sans
// Fallback for Chinese, Japanese and Korean).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glz {

class Material;
class Texture2D;

// A rectangle by its edges.
struct GlyphRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  float width() const { return maxX - minX; }
  float height() const { return maxY - minY; }
};

struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  // The glyph's box in pixels at `size`, from the pen position on the
  // baseline, y up.
  GlyphRect glyph;
  // The glyph's place in the atlas in texture coordinates. The atlas keeps
  // its rows in the order FreeType writes them, so minY is the glyph's TOP
  // row and maxY its bottom row: the glyph's bottom-left corner samples
  // (uv.minX, uv.maxY).
  GlyphRect uv;
  float advance = 0;  // pixels
  // Stored turned by a quarter in the atlas (the packer here never turns
  // glyphs, but layout code honours the flag).
  bool flipped = false;
};

// The atlas pixels: one coverage byte per pixel, row 0 first.
struct GlyphAtlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

class Font {
public:
  static constexpr int kDefaultSize = 40;
  static constexpr int kMaxAtlasSize = 4096;

  // Faces in fallback order; null when no face can be opened.
  static std::shared_ptr<Font> fromFiles(const std::vector<std::filesystem::path>& faces,
                                         int fontSize = kDefaultSize, std::string name = {});
  // By asset path, through Resources (cached); null when missing.
  static std::shared_ptr<Font> load(std::string_view path);
  // Noto Sans Regular with its fallbacks; null when the fonts are not in the assets.
  static std::shared_ptr<Font> getDefault();
  // The asset paths of the faces that follow a primary face.
  static std::vector<std::string> fallbackAssets(bool bold);
  // Registers the ".ttf"/".otf" loader with Resources (done at start-up too).
  static void registerAssetLoader();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  int fontSize() const { return fontSize_; }
  size_t faceCount() const { return faces_.size(); }
  // Some face of the chain has a glyph for c.
  bool hasCharacter(char32_t c) const;
  // The characters of a text that no face can draw (spaces and control
  // characters are not counted), each once, in order of appearance.
  std::u32string missingCharacters(std::string_view utf8) const;

  // Puts the glyphs of the text into the atlas now, at `size` pixels (0: the
  // font's size), so that later layouts find them without the atlas changing.
  void RequestCharactersInTexture(std::string_view utf8, int size = 0);
  void RequestCharactersInTexture(std::u32string_view text, int size = 0);
  // Metrics and atlas place of c (added to the atlas when not there yet);
  // false, with info cleared, when no face has the character.
  bool GetCharacterInfo(char32_t c, CharacterInfo& info, int size = 0);

  // Line metrics of the primary face, pixels.
  float lineHeight(int size = 0) const;
  float ascender(int size = 0) const;
  float descender(int size = 0) const;  // negative

  const GlyphAtlas& atlas() const { return atlas_; }
  // Bumped whenever atlas pixels change.
  uint64_t atlasVersion() const { return atlasVersion_; }
  // Bumped when glyphs already handed out got new atlas coordinates (the
  // atlas grew or was rebuilt): meshes built before must be laid out again.
  uint32_t atlasGeneration() const { return atlasGeneration_; }
  size_t glyphCount() const { return glyphs_.size(); }

  // The atlas as a texture (white, alpha = coverage), brought up to date with
  // the atlas on every call. The same object for the font's whole life.
  std::shared_ptr<Texture2D> texture();
  // The material text meshes of this font share ("GUI/Text" with the atlas).
  std::shared_ptr<Material> material();

private:
  struct Face;
  struct Entry {
    CharacterInfo info;
    int x = 0, y = 0, w = 0, h = 0;  // pixel box in the atlas
    bool ok = false;
  };
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };

  Font() = default;
  const Entry& entry(char32_t c, int size);
  Entry render(char32_t c, int size);
  bool place(int w, int h, int& x, int& y);
  bool grow();
  void clearAtlas();
  void refreshUv(Entry& e) const;
  int faceFor(char32_t c) const;
  int sizeOr(int size) const { return size > 0 ? size : fontSize_; }

  std::string name_;
  int fontSize_ = kDefaultSize;
  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<uint64_t, Entry> glyphs_;
  std::vector<Shelf> shelves_;
  GlyphAtlas atlas_;
  uint64_t atlasVersion_ = 1;
  uint32_t atlasGeneration_ = 1;
  bool cleared_ = false;  // set when a full atlas was emptied during a request
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<Material> material_;
  uint64_t textureVersion_ = 0;
  int dirtyFrom_ = 0, dirtyTo_ = 0;  // atlas rows written since the texture was filled
};

}  // namespace glz
