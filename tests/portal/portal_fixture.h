#pragma once
// What the portal tests share: a started portal in a fresh folder, pot
// uploads as the game sends them, and small pictures, records and models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "portal/http_client.h"
#include "portal/portal_process.h"
#include "portal/postgres_server.h"
#include "support/temp_dir.h"

namespace glz::test {

// A w x h PNG of one colour (RGBA).
std::string makePng(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255);
// A JPEG of one colour.
std::string makeJpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b);
// The XML text of a pot record with a guid and a height that tell pots apart.
std::string potRecordXml(const std::string& guid, float height);

// An axis-aligned cube of side `side` as OBJ text, the way the game writes
// models: every face has its own four corners (texture seams). Options break it.
struct CubeOptions {
  double side = 2.0;
  bool dropFace = false;  // leaves a hole
  bool flipFace = false;  // one face turned inside out
};
std::string cubeObj(const CubeOptions& options = {});

struct Upload {
  std::string guid = "5b3c2c3e-1f6e-4bb0-a0c4-7d1c9c3e0a11";
  std::string name = "Ala";
  std::string facebookId = "1000123";
  std::string png;
  std::string xml;
  std::string hash;  // empty: the right one for guid + ".png" and the test salts
};

// Each test has its own data: a folder, and on the PostgreSQL run of the
// suite (portalTestsOnPostgres) a database of its own on the program's server.
class PortalTest : public ::testing::Test {
protected:
  ~PortalTest() override;
  // Starts (or restarts) the portal on this test's data.
  void startPortal(std::vector<std::string> extraArgs = {});
  // The settings of a portal on this test's data (for a second process).
  PortalProcess::Config portalConfig(std::vector<std::string> extraArgs = {});
  // The portal's --db: empty for SQLite, else this test's database.
  const std::string& database();
  HttpAnswer upload(Upload u);
  // The form of an upload, for tests that change its parts.
  static std::vector<FormPart> uploadParts(const Upload& u);
  std::string url(const std::string& path) const { return portal->url(path); }

  TempDir dir;
  std::unique_ptr<PortalProcess> portal;
  std::string databaseName_, databaseAddress_;
};

}  // namespace glz::test
