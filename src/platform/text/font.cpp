/*
 * Rasterises characters through a chain of FreeType faces and packs their coverage into one square
 * atlas shared by all sizes. Lookups and advance requests meet in entry(), which answers from the
 * glyph cache or calls render(); that takes the first face with the character, finds room on a
 * shelf, and grows or empties the atlas when there is none. Growth keeps pixel positions but
 * changes texture coordinates, so the version, generation and dirty rows must be updated along
 * with the pixels. A face holds one size at a time, so each metric read follows a setSize().
 */
#include "platform/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/text/utf8.h"

namespace glz {
namespace {

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::error("Font: FreeType could not be started; no text will be drawn");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

constexpr int kFirstAtlasSize = 512;
constexpr int kPadding = 1;

// Size in the high half, character in the low half: 'A' (0x41) at 40 pixels gives 0x2800000041, so
// one character at two sizes has two entries.
uint64_t key(char32_t c, int size) { return (uint64_t(uint32_t(size)) << 32) | uint64_t(c); }

// A space is not blank here: it has no pixels, but requests still cache its entry for the advance.
bool isBlank(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  std::string path;
  int pixelSize = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  void setSize(int size) {
    if (pixelSize == size) return;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    pixelSize = size;
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::fromFiles(const std::vector<std::filesystem::path>& faces, int fontSize,
                                      std::string name) {
  FT_Library lib = library();
  if (!lib) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->fontSize_ = fontSize > 0 ? fontSize : kDefaultSize;
  for (auto& path : faces) {
    auto face = std::make_unique<Face>();
    if (FT_New_Face(lib, path.string().c_str(), 0, &face->face) != 0) {
      face->face = nullptr;
      Log::error(fmt::format("Font: cannot open the face \"{}\"; it is left out of the chain", path.string()));
      continue;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    face->path = path.string();
    font->faces_.push_back(std::move(face));
  }
  // An empty list also ends here, so faces.front() below is valid. The default name comes from the
  // first path asked for, even when that one failed to open.
  if (font->faces_.empty()) return nullptr;
  font->name_ = name.empty() ? faces.front().stem().string() : std::move(name);
  font->atlas_.width = kFirstAtlasSize;
  font->atlas_.height = kFirstAtlasSize;
  font->atlas_.alpha.assign(size_t(kFirstAtlasSize) * kFirstAtlasSize, 0);
  return font;
}

std::vector<std::string> Font::fallbackAssets(bool bold) {
  return {bold ? "fonts/NotoSansArabic-Bold.ttf" : "fonts/NotoSansArabic-Regular.ttf",
          "fonts/DroidSansFallback.ttf"};
}

void Font::registerAssetLoader() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::registerLoader<Font>({".ttf", ".otf"}, [](const std::filesystem::path& file) {
    std::vector<std::filesystem::path> chain{file};
    bool bold = file.stem().string().find("Bold") != std::string::npos;
    for (auto& asset : fallbackAssets(bold)) {
      auto found = Resources::findFile(asset);
      if (!found) {
        Log::warning(fmt::format("Font: fallback face \"{}\" is not in the assets", asset));
        continue;
      }
      std::error_code ec;
      // A fallback font loaded directly would otherwise be in its own chain twice. On a comparison
      // error the result is false and the face is added.
      if (std::filesystem::equivalent(*found, file, ec)) continue;
      chain.push_back(*found);
    }
    return fromFiles(chain, kDefaultSize, file.stem().string());
  });
}

namespace {
[[maybe_unused]] const bool g_loaderRegistered = (Font::registerAssetLoader(), true);
}

std::shared_ptr<Font> Font::load(std::string_view path) {
  registerAssetLoader();
  return Resources::load<Font>(path);
}

std::shared_ptr<Font> Font::getDefault() { return load("fonts/NotoSans-Regular.ttf"); }

// Glyph index 0 is FreeType's missing glyph, so the earliest face with a non-zero index wins.
int Font::faceFor(char32_t c) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (FT_Get_Char_Index(faces_[i]->face, FT_ULong(c)) != 0) return int(i);
  return -1;
}

bool Font::hasCharacter(char32_t c) const { return faceFor(c) >= 0; }

std::u32string Font::missingCharacters(std::string_view text) const {
  std::u32string missing;
  for (size_t i = 0; i < text.size();) {
    char32_t c = utf8::next(text, i);
    if (isBlank(c) || c == U' ' || c == 0xFEFF) continue;
    if (!hasCharacter(c) && missing.find(c) == std::u32string::npos) missing.push_back(c);
  }
  return missing;
}

// fromFiles() returns no font without faces, so front() is valid. FreeType gives these metrics in
// 1/64 pixel: 3200 becomes 50 pixels.
float Font::lineHeight(int size) const {
  Face& f = *faces_.front();
  f.setSize(sizeOr(size));
  return float(f.face->size->metrics.height) / 64.0f;
}

float Font::ascender(int size) const {
  Face& f = *faces_.front();
  f.setSize(sizeOr(size));
  return float(f.face->size->metrics.ascender) / 64.0f;
}

float Font::descender(int size) const {
  Face& f = *faces_.front();
  f.setSize(sizeOr(size));
  return float(f.face->size->metrics.descender) / 64.0f;
}

void Font::refreshUv(Entry& e) const {
  const float w = float(atlas_.width), h = float(atlas_.height);
  e.info.uv = {float(e.x) / w, float(e.y) / h, float(e.x + e.w) / w, float(e.y + e.h) / h};
}

// Shelf packing; x and y are written only on success. With padding a 20x30 glyph needs 21x31 and
// takes a shelf 31 to 48 pixels high (31 + 15 + 2) with 21 columns left. Otherwise a new shelf
// opens under the last one, and false means that it does not fit.
bool Font::place(int w, int h, int& x, int& y) {
  const int pw = w + kPadding, ph = h + kPadding;
  // The lowest shelf that takes the glyph without wasting much height.
  Shelf* best = nullptr;
  for (auto& s : shelves_) {
    if (s.height >= ph && s.height <= ph + ph / 2 + 2 && s.x + pw <= atlas_.width) {
      if (!best || s.height < best->height) best = &s;
    }
  }
  if (!best) {
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + ph > atlas_.height || pw > atlas_.width) return false;
    shelves_.push_back({top, ph, 0});
    best = &shelves_.back();
  }
  x = best->x;
  y = best->y;
  best->x += pw;
  return true;
}

// Doubles both sides, at most three times from 512 to 4096. Pixels keep their x and y, so the
// shelves stay valid, but a glyph at x 256 moves from u 0.5 to 0.25; hence the refreshed
// coordinates and the new generation.
bool Font::grow() {
  if (atlas_.width >= kMaxAtlasSize) return false;
  const int w = atlas_.width * 2, h = atlas_.height * 2;
  std::vector<uint8_t> pixels(size_t(w) * size_t(h), 0);
  for (int row = 0; row < atlas_.height; ++row)
    std::memcpy(&pixels[size_t(row) * size_t(w)], &atlas_.alpha[size_t(row) * size_t(atlas_.width)],
                size_t(atlas_.width));
  atlas_.width = w;
  atlas_.height = h;
  atlas_.alpha = std::move(pixels);
  dirtyFrom_ = 0;
  dirtyTo_ = h;
  for (auto& [k, e] : glyphs_)
    if (e.ok) refreshUv(e);
  ++atlasVersion_;
  ++atlasGeneration_;
  return true;
}

// The atlas keeps its dimensions. Entries of every size go along with their pixels, and cleared_
// tells a running request that glyphs it added earlier may be lost.
void Font::clearAtlas() {
  Log::warning(fmt::format("Font {}: the glyph atlas is full at {} pixels; it starts again empty", name_,
                           atlas_.width));
  glyphs_.clear();
  shelves_.clear();
  std::fill(atlas_.alpha.begin(), atlas_.alpha.end(), uint8_t(0));
  dirtyFrom_ = 0;
  dirtyTo_ = atlas_.height;
  ++atlasVersion_;
  ++atlasGeneration_;
  cleared_ = true;
}

// The entry comes back with ok false when no face has the character or its glyph cannot be loaded;
// entry() caches that too, so the search is not repeated.
Font::Entry Font::render(char32_t c, int size) {
  Entry e;
  e.info.index = c;
  e.info.size = size;
  int fi = faceFor(c);
  if (fi < 0) return e;
  Face& f = *faces_[size_t(fi)];
  f.setSize(size);
  FT_UInt gi = FT_Get_Char_Index(f.face, FT_ULong(c));
  if (FT_Load_Glyph(f.face, gi, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return e;
  FT_GlyphSlot slot = f.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  e.ok = true;
  e.info.advance = float(slot->advance.x) / 64.0f;
  e.w = int(bm.width);
  e.h = int(bm.rows);
  // bitmap_top is the height of the top edge above the baseline: 30 with 32 rows gives minY -2, a
  // glyph reaching two pixels below the baseline.
  e.info.glyph = {float(slot->bitmap_left), float(slot->bitmap_top - e.h), float(slot->bitmap_left + e.w),
                  float(slot->bitmap_top)};
  // A glyph without pixels, such as a space, stays ok so that its advance counts, and takes no
  // atlas room.
  if (e.w == 0 || e.h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
    e.w = e.h = 0;
    e.info.glyph = {0, 0, 0, 0};
    refreshUv(e);
    return e;
  }
  int x = 0, y = 0;
  while (!place(e.w, e.h, x, y)) {
    if (!grow()) {
      clearAtlas();
      if (!place(e.w, e.h, x, y)) {
        e.ok = false;  // larger than the whole atlas
        return e;
      }
      break;
    }
  }
  e.x = x;
  e.y = y;
  for (int row = 0; row < e.h; ++row) {
    const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
    std::memcpy(&atlas_.alpha[size_t(y + row) * size_t(atlas_.width) + size_t(x)], src, size_t(e.w));
  }
  dirtyFrom_ = std::min(dirtyFrom_, y);
  dirtyTo_ = std::max(dirtyTo_, y + e.h);
  ++atlasVersion_;
  // Computed last, since grow() refreshes only entries already in the map and this one is not
  // there yet.
  refreshUv(e);
  return e;
}

const Font::Entry& Font::entry(char32_t c, int size) {
  uint64_t k = key(c, size);
  auto it = glyphs_.find(k);
  if (it != glyphs_.end()) return it->second;
  // Rendered before it is inserted, because render() may empty glyphs_; the new glyph then
  // survives.
  Entry e = render(c, size);
  return glyphs_.emplace(k, e).first->second;
}

bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info, int size) {
  const Entry& e = entry(c, sizeOr(size));
  if (!e.ok) {
    info = CharacterInfo{};
    info.index = c;
    return false;
  }
  info = e.info;
  return true;
}

void Font::RequestCharactersInTexture(std::u32string_view text, int size) {
  size = sizeOr(size);
  // A request that filled the atlas starts once more on the emptied atlas,
  // so that all of its glyphs are there at the end.
  for (int attempt = 0; attempt < 2; ++attempt) {
    cleared_ = false;
    for (char32_t c : text)
      if (!isBlank(c)) entry(c, size);
    if (!cleared_) return;
  }
}

void Font::RequestCharactersInTexture(std::string_view text, int size) {
  RequestCharactersInTexture(utf8::decode(text), size);
}

}  // namespace glz
