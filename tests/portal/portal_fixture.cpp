/*
 * Makes the pictures, records and models that the portal tests send, and ties each test's portal
 * to data of its own. startPortal builds its settings with portalConfig, which asks database() for
 * the address, so on the PostgreSQL run the database is made before the process starts.
 * uploadParts fills in what an Upload leaves empty and adds the hash; upload posts the result to
 * the running portal.
 */
#include "portal/portal_fixture.h"

#include <fmt/format.h>
#include <png.h>

#include <cstring>

#include "persistence/pot_record.h"
#include "persistence/pot_xml.h"
#include "portal/picture.h"
#include "portal/upload_hash.h"

namespace glz::test {

std::string makePng(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = a;
  png_image image;
  // libpng's simplified API needs the structure zeroed before its version and size are set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size needed. The second call writes the picture
  // and sets size to the bytes used, to which the string is then cut.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
  out.resize(size);
  return out;
}

std::string makeJpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  portal::RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < img.pixels.size(); i += 4)
    img.pixels[i] = r, img.pixels[i + 1] = g, img.pixels[i + 2] = b, img.pixels[i + 3] = 255;
  return portal::thumbnailJpeg(img, std::max(w, h), 95);
}

std::string potRecordXml(const std::string& guid, float height) {
  DzbanekSave record;
  record.guid_name = guid;
  record.height = height;
  record.version = kPotRecordVersion;
  record.save_id = 3;
  return toXml(record);
}

std::string cubeObj(const CubeOptions& o) {
  const double s = o.side;
  // Faces as corner lists, counter-clockwise seen from outside.
  const double faces[6][4][3] = {
      {{0, 0, 0}, {0, s, 0}, {s, s, 0}, {s, 0, 0}},  // bottom (z = 0), normal -z
      {{0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}},  // top, +z
      {{0, 0, 0}, {s, 0, 0}, {s, 0, s}, {0, 0, s}},  // front (y = 0), -y
      {{0, s, 0}, {0, s, s}, {s, s, s}, {s, s, 0}},  // back, +y
      {{0, 0, 0}, {0, 0, s}, {0, s, s}, {0, s, 0}},  // left (x = 0), -x
      {{s, 0, 0}, {s, s, 0}, {s, s, s}, {s, 0, s}},  // right, +x
  };
  std::string obj = "mtllib design.mtl\ng Pot\n";
  int n = 0;
  std::string facesText;
  for (int f = 0; f < 6; ++f) {
    // Skipped before n grows, so the numbering has no gap: five faces leave 20 corners. This also
    // means dropFace wins when both options are set.
    if (o.dropFace && f == 1) continue;
    for (const auto& c : faces[f]) obj += fmt::format("v {} {} {}\n", c[0], c[1], c[2]);
    // OBJ counts vertices from 1: the top face, coming second, finds n = 4 and gets corners 5 to
    // 8.
    const int a = n + 1, b = n + 2, c = n + 3, d = n + 4;
    n += 4;
    // Same corners, opposite winding: the top becomes 5 8 7 and 5 7 6 instead of 5 6 7 and 5 7 8.
    if (o.flipFace && f == 1)
      facesText += fmt::format("f {0}/{0} {3}/{3} {2}/{2}\nf {0}/{0} {2}/{2} {1}/{1}\n", a, b, c, d);
    else
      facesText += fmt::format("f {0}/{0} {1}/{1} {2}/{2}\nf {0}/{0} {2}/{2} {3}/{3}\n", a, b, c, d);
  }
  obj += "\n";
  // One texture coordinate per corner, because the faces use the same index for both, as in 5/5.
  for (int i = 0; i < n; ++i) obj += "vt 0.5 0.5\n";
  obj += "\nusemtl Material_design\n" + facesText;
  return obj;
}

PortalTest::~PortalTest() {
  // The portal must be gone before its database is dropped, as PostgreSQL does not normally drop
  // one with open connections. A process held by a derived class has already been destroyed by
  // now.
  portal.reset();
  if (!databaseName_.empty()) sharedPostgres().dropDatabase(databaseName_);
}

const std::string& PortalTest::database() {
  // Made at the first call and remembered, so a restart or a second process gets the same
  // database.
  if (portalTestsOnPostgres() && databaseAddress_.empty()) {
    PostgresServer& server = sharedPostgres();
    // No silent skip: without a server the PostgreSQL run fails.
    if (!server.running()) ADD_FAILURE() << "no PostgreSQL server for the tests: " << server.error();
    databaseName_ = server.createDatabase();
    // ADD_FAILURE rather than ASSERT, which cannot be used in a function that returns a value. The
    // address stays empty, so a later call tries again.
    if (databaseName_.empty()) ADD_FAILURE() << "no database for the test: " << server.error();
    else databaseAddress_ = server.address(databaseName_);
  }
  return databaseAddress_;
}

PortalProcess::Config PortalTest::portalConfig(std::vector<std::string> extraArgs) {
  PortalProcess::Config c;
  c.dataDir = dir / "data";
  c.settingsFile = dir / "config" / "portal.json";
  c.db = database();
  c.extraArgs = std::move(extraArgs);
  return c;
}

void PortalTest::startPortal(std::vector<std::string> extraArgs) {
  if (portal) portal->stop();
  portal = std::make_unique<PortalProcess>(portalConfig(std::move(extraArgs)));
  // A failed ASSERT leaves only this function; the calling test goes on, already marked as failed.
  ASSERT_TRUE(portal->start()) << portal->log();
}

std::vector<FormPart> PortalTest::uploadParts(const Upload& u) {
  // The hash covers the guid with ".png", the same name the picture is sent under, so changing
  // only the guid still gives a matching upload. A hash set by the test is sent as it stands.
  const std::string hash =
      u.hash.empty() ? portal::uploadHash(kTestSalt, u.guid + ".png", kTestSecondSalt) : u.hash;
  return {
      {"pot", u.png.empty() ? makePng(64, 64, 200, 120, 60) : u.png, u.guid + ".png", "image/png"},
      {"potdata", u.xml.empty() ? potRecordXml(u.guid, 0.6f) : u.xml, u.guid + ".xml", "text/xml"},
      {"facebook_id", u.facebookId, "", ""},
      {"name", u.name, "", ""},
      {"hash", hash, "", ""},
  };
}

HttpAnswer PortalTest::upload(Upload u) { return httpPostMultipart(url("/user/add-pot"), uploadParts(u)); }

}  // namespace glz::test
