/*
 * Builds the painting scene as JSON text, writes the flat pictures it names into a temporary
 * folder and starts a Picker in painting mode on a straight pot. The scene text is put together
 * from generated lists of strips, control points and catalogue items, whose ids tie them to the
 * picker. SetUp needs the pictures and resource roots in place before the scene is built, and the
 * pot is shaped only after one frame has run. The finger helpers turn world points into screen
 * points and feed them to the input, and the picker reacts in the frames that follow.
 */
#include "decoration_paint/paint_fixture.h"

#include <fmt/format.h>

#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"

namespace glz::test {

namespace {

// Fills the whole picture with one colour, so a paint has the same value wherever it is sampled.
// The folder must already exist.
void writePicture(const std::filesystem::path& file, int w, int h, const Color& c) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.setPixel(x, y, c);
  writeFileBytes(file.string(), t.encodeToPNG());
}

// The fields are pasted in as they are, so they must be valid JSON members separated by commas,
// without outer braces. Doubled braces in these format strings come out as single ones.
std::string item(const char* name, const std::string& fields) {
  return fmt::format(R"({{"name": "{}", "components": [{{"type": "Materialy", {}}}]}})", name, fields);
}

std::string scene() {
  std::string strips, stripRefs;
  for (int i = 0; i < 32; ++i) {
    // The 32 strips divide a height of 1: each is 1/32 = 0.03125 high, strip 0 is centred at
    // 0.484375 and strip 31 at -0.484375. The negative y scale turns the quad upside down, which
    // the pattern's negative texture scale has to match. Each entry ends with a comma.
    strips += fmt::format(
        R"({{"id": "s{0}", "name": "Strip{0}", "layer": 9, "position": [0, {1}, 0], "scale": [1, -0.03125, 1],
            "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                           {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Transparent"}}]}}]}},)",
        i, 0.5 - (i + 0.5) / 32.0);
    stripRefs += fmt::format(R"({}{{"ref": "s{}"}})", i ? ", " : "", i);
  }
  std::string points, pointRefs;
  for (int i = 0; i < 7; ++i) {
    // Seven points 0.45 apart run from y = 0 to y = 2.7. Here the comma comes before each entry
    // except the first, so the list can stand alone in an array.
    points += fmt::format(R"({}{{"id": "cp{}", "name": "PunktKontrolny{}", "position": [0, {}, 0]}})", i ? ", " : "", i,
                          i, i * 0.45);
    pointRefs += fmt::format(R"({}{{"ref": "cp{}"}})", i ? ", " : "", i);
  }
  // The placeholders are filled by position: first the clay, then five paints, then three
  // patterns. Adding an item takes both a new argument and a new placeholder in its category.
  const std::string catalogue = fmt::format(
      R"({{"id": "catalogue", "name": "Catalogue", "components": [{{"type": "Catalogue"}}], "children": [
          {{"name": "Glinki", "components": [{{"type": "WzorekCategory", "Kategoria": "Glinki", "Specjalna": true}}],
           "children": [{}]}},
          {{"name": "Farby", "components": [{{"type": "WzorekCategory", "Kategoria": "Farby", "Specjalna": true}}],
           "children": [{}, {}, {}, {}, {}]}},
          {{"name": "Wzorki", "components": [{{"type": "WzorekCategory", "Kategoria": "All"}}],
           "children": [{}, {}, {}]}}]}})",
      item("Clay", R"("TeksturaName": "wet", "TeksturaBurnedName": ["fired_0", "fired_1", "fired_2"],
                      "TeksturaBump": ["bump_0", "bump_1", "bump_2"], "Specular": [0.9, 0.85, 0.8, 1],
                      "Shines": 0.7, "id": 11, "Kategoria": "Glinki")"),
      item("Red", R"("TeksturaName": "red", "id": 100, "Farba": true, "Kategoria": "Farby")"),
      item("Blue", R"("TeksturaName": "blue", "id": 101, "Farba": true, "Kategoria": "Farby")"),
      item("Green", R"("TeksturaName": "green", "id": 102, "Farba": true, "Kategoria": "Farby")"),
      item("Black", R"("TeksturaName": "black", "id": 103, "Farba": true, "Kategoria": "Farby")"),
      item("Grey", R"("TeksturaName": "grey", "id": 104, "Farba": true, "Kategoria": "Farby")"),
      item("Tall", R"("TeksturaName": "tall", "id": 300, "TilingX": 8, "Height": 3, "Kategoria": "All")"),
      item("Short", R"("TeksturaName": "short", "id": 301, "TilingX": 4, "Height": 2, "Kategoria": "All")"),
      item("Empty", R"("TeksturaName": "empty", "id": 200, "TilingX": 1, "Height": 1, "Kategoria": "All")"));

  // The strips already end with a comma, so their placeholder has none after it, unlike the
  // catalogue's. The camera and the collider are centred at y = 1.35, half the pot's height of
  // 2.7.
  return fmt::format(R"({{"objects": [
    {{"name": "Touch", "components": [{{"type": "Input3"}}]}},
    {{"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.35, 9],
     "components": [{{"type": "Camera", "fieldOfView": 40}}]}},
    {},
    {{"name": "Paint Collider", "layer": 8, "position": [0, 1.35, 0],
     "components": [{{"type": "BoxCollider", "size": [9, 9, 0.02]}}]}},
    {{"name": "Pot", "children": [{}]}},
    {{"id": "surface", "name": "Pot Surface",
     "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                    {{"type": "MeshRenderer", "materials": [
                      {{"shader": "Bumped Specular", "colors": {{"_SpecColor": [0.2, 0.2, 0.2, 1]}}, "floats": {{"_Shininess": 0.1}}}},
                      {{"shader": "Unlit/Transparent"}}]}}]}},
    {{"id": "glina", "name": "GlinaMaterial", "layer": 9,
     "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                    {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Texture"}}]}}]}},
    {}
    {{"id": "picker", "name": "Pot Controller",
     "components": [{{"type": "Picker", "MeshZFreezowany": {{"ref": "surface"}}, "PunktyKontrolne": [{}],
                     "Stripes": [{}], "ModelowanieBump": "builtin/bump", "GlinaMaterial": {{"ref": "glina"}},
                     "ClearColor": [1, 1, 1, 1], "Katalog": {{"ref": "catalogue"}}}}]}}
  ]}})",
                     catalogue, points, strips, pointRefs, stripRefs);
}

}  // namespace

void PaintTest::SetUp() {
  WorldTest::SetUp();
  Prefs::DeleteAll();
  Resources::clearRoots();
  Resources::clearCache();
  const auto brushes = dir.path() / "_brushes";
  std::filesystem::create_directories(brushes);
  writePicture(brushes / "wet.png", 4, 4, {0.6f, 0.4f, 0.3f, 1});
  for (int k = 0; k < 3; ++k) {
    writePicture(brushes / ("fired_" + std::to_string(k) + ".png"), 4, 4, {0.8f, 0.5f, 0.3f, 1});
    writePicture(brushes / ("bump_" + std::to_string(k) + ".png"), 4, 4, {0.5f, 0.5f, 1, 1});
  }
  writePicture(brushes / "red.png", 8, 8, {1, 0, 0, 1});
  writePicture(brushes / "blue.png", 8, 8, {0, 0, 1, 1});
  writePicture(brushes / "green.png", 8, 8, {0, 1, 0, 1});
  writePicture(brushes / "black.png", 8, 8, {0, 0, 0, 1});
  writePicture(brushes / "grey.png", 8, 8, {0.05f, 0.05f, 0.05f, 1});
  // The pattern pictures have 16 pixel rows for each strip they cover: 48 for a Height of 3 and 32
  // for a Height of 2.
  writePicture(brushes / "tall.png", 64, 48, {0.2f, 0.3f, 0.8f, 1});
  writePicture(brushes / "short.png", 128, 32, {0.8f, 0.3f, 0.2f, 1});
  writePicture(brushes / "empty.png", 16, 16, {0, 0, 0, 0});
  Resources::addRoot(dir.path());
  Resources::addRoot(GLZ_SOURCE_DIR "/assets");

  Screen::setSize(kWidth, kHeight);
  Input::reset();
  // The input gets the same size as the screen, so a point from worldToScreenPoint means the same
  // place when it comes back as a touch.
  Input::setScreenSize(kWidth, kHeight);
  input_ = Input::attach(*world);
  // An error in the scene text throws, and here it becomes a test failure that carries its
  // message.
  try {
    build(scene());
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  frames(1);
  picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  // A straight pot of height control 0.5: the rim at y = 2.7, radii 1.
  for (int i = 0; i < Picker::kControlPoints; ++i) picker->setScale(i, {1, 1, 1});
  picker->setHeight(0.5f);
  picker->UpdateHeight();
  picker->ActivateMode(ToolMode::Malowanie);
}

void PaintTest::TearDown() {
  // The input was attached to this world, so the connection is dropped before the world is
  // destroyed.
  input_ = {};
  Input::reset();
  world.reset();
  Resources::clearCache();
  Resources::clearRoots();
  Prefs::DeleteAll();
  WorldTest::TearDown();
}

// The mode is set before the item is chosen. The picker must be in painting mode, since the same
// button picks a clay while shaping.
void PaintTest::select(int id, MalowanieMode mode) {
  picker->setPaintMode(mode);
  picker->onSelectorButton(item(id));
}

Vector2 PaintTest::screenOf(const Vector3& world) const {
  const Vector3 s = Camera::main()->worldToScreenPoint(world);
  return {s.x, s.y};
}

// The position is kept for release(). The frame of the touch counts as the first of n, so n = 1
// runs one frame.
void PaintTest::hold(const Vector3& p, int n) {
  finger_ = screenOf(p);
  Input::pointerDown(0, finger_);
  frames(1);
  for (int i = 1; i < n; ++i) frames(1);
}

// The frame is needed for the picker to notice the lift, and a pattern is stamped only then.
void PaintTest::release() {
  Input::pointerUp(0, finger_);
  frames(1);
}

}  // namespace glz::test
