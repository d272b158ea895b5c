// The print package: the OBJ text read back by a reader of its own, the
// sizes and logos, the ZIP packages as unzip and python's zipfile read them,
// and the printability verdict on hand-made solids.
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <clocale>
#include <unistd.h>

#include "obj_reader.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "printshop/obj_exporter.h"
#include "printshop/print_package.h"
#include "printshop/print_shop.h"
#include "printshop/printability.h"

namespace glz {
namespace {

// A thick-walled ring (a pot wall without a floor) turned from a closed
// profile, outward faces; `steps` vertices up each wall so vertex normals on
// the walls are level. Every column of the profile repeats at the texture
// seam, as the pot shapes do.
std::shared_ptr<Mesh> ringSolid(float outer, float inner, float height, int segments = 24, int steps = 4) {
  std::vector<std::pair<float, float>> profile;  // (radius, y), counter-clockwise
  // Up the outer wall, then down the inner one: 4 steps give 5 points a side, 10 rows in all. The
  // top rim is the strip between rows 4 and 5.
  for (int i = 0; i <= steps; ++i) profile.push_back({outer, height * float(i) / float(steps)});
  for (int i = 0; i <= steps; ++i) profile.push_back({inner, height * (1 - float(i) / float(steps))});
  auto m = std::make_shared<Mesh>();
  const int cols = segments + 1, rows = int(profile.size());
  for (int k = 0; k < rows; ++k)
    for (int j = 0; j < cols; ++j) {
      // The modulo puts the last column at angle 0 again, so its positions equal the first
      // column's exactly and the seam can be merged. Computing the full turn instead would leave a
      // rounding gap.
      const float a = 6.2831853f * float(j % segments) / float(segments);
      m->vertices.push_back({profile[size_t(k)].first * std::cos(a), profile[size_t(k)].second,
                             profile[size_t(k)].first * std::sin(a)});
      m->uv.push_back({float(j) / float(segments), float(k) / float(rows)});
    }
  std::vector<uint32_t> tris;
  for (int k = 0; k < rows; ++k)
    for (int j = 0; j < segments; ++j) {
      // The row wraps, so the last one joins the first and closes the bottom rim. With 25 columns,
      // k = 0 and j = 0 give a = 0, b = 25, c = 26, d = 1; the order a, b, c faces away from the
      // axis on the outer wall.
      const uint32_t a = uint32_t(k * cols + j), b = uint32_t(((k + 1) % rows) * cols + j), c = b + 1, d = a + 1;
      tris.insert(tris.end(), {a, b, c, a, c, d});
    }
  m->subMeshes = {tris};
  return m;
}

// Three vertices, one triangle per sub-mesh given.
std::shared_ptr<Mesh> tinyMesh(std::vector<std::vector<uint32_t>> subMeshes) {
  auto m = std::make_shared<Mesh>();
  // Four positions with a uv each, so the cases may use indices 0 to 3. The first has three
  // different coordinates, which makes a swap of axes visible.
  m->vertices = {{1, 2, 3}, {-0.5f, 0, 0.25f}, {0, 1, 0}, {2, 2, 2}};
  m->uv = {{0.5f, 0.5f}, {1, 0}, {0, 1}, {0.25f, 0.75f}};
  m->subMeshes = std::move(subMeshes);
  return m;
}

TEST(ObjExporter, TextReadsBackWithTilingBakedOutsideTheLogo) {
  struct Case {
    const char* what;
    std::vector<std::vector<uint32_t>> subMeshes;
    std::vector<bool> logo;  // per vertex: keeps its stored coordinates
    std::vector<std::string> materials;
  };
  // Vertices 1, 2 and 3 are the logo's in the second and third cases, and vertex 0 is tiled. In
  // the last case the second sub-mesh is empty: its material line is still expected, but no vertex
  // counts as a logo vertex.
  const Case cases[] = {
      {"single sub-mesh: every coordinate tiled", {{0, 1, 2}}, {false, false, false, false}, {"Material_design"}},
      {"logo sub-mesh keeps its own", {{0, 1, 2}, {1, 3, 2}}, {false, true, true, true},
       {"Material_design", "Material_logo"}},
      {"a vertex in both sub-meshes is a logo vertex", {{0, 1, 3}, {3, 2, 1}}, {false, true, true, true},
       {"Material_design", "Material_logo"}},
      {"third sub-mesh gets no material line", {{0, 1, 2}, {}, {0, 2, 3}}, {false, false, false, false},
       {"Material_design", "Material_logo"}},
  };
  const Vector2 tiling{1, 0.6f}, offset{0, 0.4f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mesh = tinyMesh(c.subMeshes);
    const std::string text = ObjExporter::MeshToString(*mesh, "Dzbanek", 1.83f, tiling, offset);
    const test::ObjFile obj = test::readObj(text);
    // Stops here on a parse error, since the checks below index into what was read.
    ASSERT_EQ(obj.error, "");
    EXPECT_FALSE(obj.carriageReturn);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(text.rfind("mtllib design.mtl\ng Dzbanek\nv ", 0), 0u);
    EXPECT_EQ(obj.v.size(), mesh->vertices.size());
    ASSERT_EQ(obj.vt.size(), mesh->vertices.size());
    EXPECT_EQ(obj.materials, c.materials);
    size_t triangles = 0;
    for (const auto& s : c.subMeshes) triangles += s.size() / 3;
    ASSERT_EQ(obj.faces.size(), triangles);
    // The corners come back in the order they went in, so the winding is kept as well as the
    // indices.
    EXPECT_EQ(obj.faces[0].v, (std::array<int, 3>{int(c.subMeshes[0][0]), int(c.subMeshes[0][1]),
                                                  int(c.subMeshes[0][2])}));
    for (const auto& f : obj.faces) EXPECT_EQ(f.v, f.vt);
    for (size_t i = 0; i < mesh->uv.size(); ++i) {
      // Vertex 0 has uv (0.5, 0.5), which tiles to (0.5, 0.5 * 0.6 + 0.4) = (0.5, 0.7). Vertex 1
      // has (1, 0), which becomes (1, 0.4) when tiled and stays (1, 0) under the logo.
      const Vector2 want = c.logo[i] ? mesh->uv[i] : mesh->uv[i] * tiling + offset;
      EXPECT_NEAR(obj.vt[i][0], want.x, 1e-6) << i;
      EXPECT_NEAR(obj.vt[i][1], want.y, 1e-6) << i;
    }
  }
}

TEST(ObjExporter, NumbersHaveSevenDigitsAndAPointWhateverTheLocale) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{1, -0.5f, 1.0f / 3}};
  m->uv = {{0.1f, 2}};
  m->subMeshes = {{}};
  // Where the locale is missing, setlocale returns null and changes nothing, so the test still
  // runs but without a decimal comma to catch.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale where installed
  const std::string text = ObjExporter::MeshToString(*m, "Pot", 1.83f);
  // The locale belongs to the whole process, so it is put back before later tests run.
  std::setlocale(LC_ALL, "C");
  // The vertex (1, -0.5, 1/3) times 1.83 is (1.83, -0.915, 0.61), written with z before y. Seven
  // digits hide the float noise behind 1.83.
  EXPECT_NE(text.find("\nv 1.83 0.61 -0.915\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nvt 0.1 2\n"), std::string::npos) << text;
}

TEST(PrintShop, SizesScaleTheModelAndPickTheLogos) {
  PrintShop shop;
  shop.PrintLogoSTexture = makePrintLogo(0);
  shop.PrintLogoMTexture = makePrintLogo(1);
  shop.PrintLogoLTexture = makePrintLogo(2);
  shop.PrintLogoJajo = makeEggLogo();
  EXPECT_EQ(shop.print_scale, 1.0f);
  const std::shared_ptr<Texture2D> logos[] = {shop.PrintLogoSTexture, shop.PrintLogoMTexture, shop.PrintLogoLTexture};
  const float scales[] = {0.5f, 1.0f, 1.5f};
  PrintModel model;
  model.mesh = tinyMesh({{0, 1, 2}});
  for (int egg = 0; egg < 2; ++egg)
    for (int size = 0; size < 3; ++size) {
      SCOPED_TRACE(testing::Message() << "size " << size << (egg ? " egg body" : ""));
      // The ornament is set before UpdateSize because the logo returned depends on it.
      shop.SetOrnamentID(egg ? PrintShop::kEggOrnamentId : 3);
      EXPECT_EQ(shop.UpdateSize(size), egg ? shop.PrintLogoJajo : logos[size]);
      EXPECT_EQ(shop.print_scale, scales[size]);
      EXPECT_EQ(shop.packageLogo(), logos[size]);  // the egg body packages the size logo
      const test::ObjFile obj = test::readObj(shop.objText(model));
      // At size 0 the factor is 0.5 * 1.83 = 0.915, so vertex (1, 2, 3) is written as 0.915 2.745
      // 1.83.
      const double s = double(scales[size] * 1.83f);
      EXPECT_NEAR(obj.v[0][0], 1 * s, 1e-5);
      EXPECT_NEAR(obj.v[0][1], 3 * s, 1e-5);  // z second
      EXPECT_NEAR(obj.v[0][2], 2 * s, 1e-5);  // up third
    }
  // Relies on the loop above ending at size 2: an unknown size returns no logo and leaves the
  // scale at 1.5.
  for (int other : {-1, 3, 7}) {
    EXPECT_EQ(shop.UpdateSize(other), nullptr);
    EXPECT_EQ(shop.print_scale, 1.5f);
  }
}

std::string unpack(const std::vector<uint8_t>& archive, const char* name, std::vector<std::string>* names = nullptr) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 means libzip does not take over the bytes, so the archive has to outlive the open
  // handle.
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!z) {
    // A failed open leaves the source with the caller; after a successful one, zip_close releases
    // it.
    zip_source_free(src);
    return "<not an archive>";
  }
  // Names are appended in archive order, so a caller that reuses the vector clears it first.
  if (names)
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names->push_back(zip_get_name(z, zip_uint64_t(i), 0));
  // The bracketed texts stand for failures, which lets a caller tell a missing entry from one that
  // is present but empty.
  std::string out = "<missing>";
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0) {
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << name;
    out.assign(size_t(st.size), '\0');
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f || zip_fread(f, out.data(), st.size) != zip_int64_t(st.size)) out = "<unreadable>";
    if (f) zip_fclose(f);
  }
  zip_close(z);
  return out;
}

// unzip and python's zipfile both accept the file.
void checkWithOtherReaders(const std::vector<uint8_t>& archive) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const auto path = std::filesystem::temp_directory_path() / ("glz_print_" + std::to_string(getpid()) + ".zip");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // another program opens the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  // A reader that is not installed is skipped instead of failing the test.
  if (std::system("command -v unzip >/dev/null") == 0)
    EXPECT_EQ(std::system(("unzip -tq '" + path.string() + "' >/dev/null").c_str()), 0);
  // testzip returns None when the entries read back well and otherwise the name of the first bad
  // one, so the exit code is 0 only for a good archive.
  if (std::system("command -v python3 >/dev/null") == 0)
    EXPECT_EQ(std::system(("python3 -c \"import zipfile,sys; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)\" '" +
                           path.string() + "'").c_str()),
              0);
  std::filesystem::remove(path);
}

TEST(PrintShop, PackagesHoldTheDesignFilesInOrder) {
  PrintShop shop;
  shop.PrintLogoSTexture = makePrintLogo(0);
  shop.PrintLogoMTexture = makePrintLogo(1);
  shop.PrintLogoLTexture = makePrintLogo(2);
  PrintModel model;
  model.mesh = ringSolid(1, 0.8f, 2);
  Texture2D colours(64, 32);
  colours.setPixels32(std::vector<Color32>(64 * 32, Color32{200, 90, 40, 255}));

  ASSERT_TRUE(shop.CreateModelZIP(model));
  std::vector<std::string> names;
  EXPECT_EQ(unpack(shop.model_zip, "design.obj", &names), shop.objText(model));
  EXPECT_EQ(names, (std::vector<std::string>{"design.obj", "design.mtl"}));
  const std::string mtl = unpack(shop.model_zip, "design.mtl");
  // The model package has no pictures, but its material file already names them as the texture
  // package does.
  for (const char* line : {"newmtl Material_design", "newmtl Material_logo", "map_Kd design.jpg", "map_Kd design_logo.jpg"})
    EXPECT_NE(mtl.find(line), std::string::npos) << line;
  checkWithOtherReaders(shop.model_zip);

  ASSERT_TRUE(shop.CreateTextureZIP(model, colours));
  names.clear();
  const std::string jpg = unpack(shop.texture_zip, "design.jpg", &names);
  EXPECT_EQ(names, (std::vector<std::string>{"design.obj", "design.mtl", "design.jpg", "design_logo.jpg"}));
  // A JPEG starts with these three bytes; the failure texts from unpack do not.
  EXPECT_EQ(jpg.substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(unpack(shop.texture_zip, "design_logo.jpg").substr(0, 3), "\xFF\xD8\xFF");
  checkWithOtherReaders(shop.texture_zip);

  // A scale that is no preset packages an empty logo.
  shop.print_scale = 0.7f;
  ASSERT_TRUE(shop.CreateTextureZIP(model, colours));
  // An empty string means the entry is there with no content; a missing one would read
  // "<missing>".
  EXPECT_EQ(unpack(shop.texture_zip, "design_logo.jpg"), "");

  // A failed build keeps the last package.
  const auto kept = shop.model_zip;
  EXPECT_FALSE(shop.CreateModelZIP(PrintModel{}));
  EXPECT_EQ(shop.model_zip, kept);
}

TEST(Printability, ClosedThickWallsPassAndTheRestIsRefusedWithAReason) {
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    float scale;
    bool closed, printable;
    float wallMm;  // expected thinnest wall, 0: not checked
  };
  auto open = ringSolid(3, 2.7f, 6);
  // The last six indices are the two triangles of one quad in the bottom rim.
  open->subMeshes[0].resize(open->subMeshes[0].size() - 6);  // a hole
  auto flipped = ringSolid(3, 2.7f, 6);
  // Swapping two corners reverses the triangle, so its edges run the same way as its neighbours'
  // although there is no gap.
  std::swap(flipped->subMeshes[0][0], flipped->subMeshes[0][1]);  // one face the wrong way
  // One unit is a centimetre: 3 - 2.7 = 0.3 is a 3 mm wall. At half size the ring is still closed,
  // so its refusal comes from the thin wall alone.
  const Case cases[] = {
      {"3 mm wall", ringSolid(3, 2.7f, 6), 1, true, true, 3},
      {"the same ring at half size: 1.5 mm", ringSolid(3, 2.7f, 6), 0.5f, true, false, 1.5f},
      {"open", open, 1, false, false, 0},
      {"one face turned", flipped, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintVerdict v = printability::check(*c.mesh, c.scale);
    EXPECT_EQ(v.closed, c.closed);
    EXPECT_EQ(v.printable, c.printable);
    EXPECT_EQ(v.reason.empty(), c.printable);
    // Flat facets bring the walls slightly closer: 3 mm * cos(7.5°) is about 2.97 mm, within the
    // tolerance.
    if (c.wallMm > 0) EXPECT_NEAR(v.thinnestWallMm, c.wallMm, 0.05f);
    if (c.closed) {
      EXPECT_NEAR(v.heightCm, 6 * c.scale, 1e-4);
      // At full size this is about 32.2 cubic centimetres, and at half size an eighth of that,
      // about 4.03. A 24-sided ring holds about 1.1% less than a round one, inside the 2% allowed.
      const double ring = 3.14159265 * (9 - 2.7 * 2.7) * 6 * std::pow(c.scale, 3);
      EXPECT_NEAR(v.volumeCm3, ring, ring * 0.02);  // 24 segments fall a little short of a circle
    }
  }
}

}  // namespace
}  // namespace glz
