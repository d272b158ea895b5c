// The program itself, headless: the demo scene's screenshot shows the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/image.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

float luminanceAt(const Image& img, int x, int yFromTop) {
  const uint8_t* p = &img.rgba[(size_t(yFromTop) * size_t(img.width) + size_t(x)) * 4];
  return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
}

TEST(RenderAppScreenshot, HeadlessDemoSceneWritesWhatAPlayerWouldSee) {
  const char* env = std::getenv("GLAZELY_BINARY");  // another build of the program
  std::string app = env && *env ? env : GLZ_APP_BINARY;
  if (!std::filesystem::exists(app)) GTEST_SKIP() << "glazely is not built";
  TempDir dir;
  std::string shot = (dir.path() / "shot.png").string(), logFile = (dir.path() / "run.txt").string();
  std::string cmd = "MESA_SHADER_CACHE_DISABLE=true " + app +
                    " --headless --scene RenderDemo --frames 4 --fixed-dt 0.05 --size 90x160 --render screenshots"
                    " --screenshot " + shot + " --data-dir " + (dir.path() / "data").string() + " > " + logFile +
                    " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream in(logFile);
  std::stringstream log;
  log << in.rdbuf();
  ASSERT_EQ(status, 0) << log.str();
  EXPECT_NE(log.str().find("Running headless (software OpenGL)"), std::string::npos) << log.str();

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFileBytes(shot, bytes));
  Image img;
  ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), img));
  ASSERT_EQ(img.width, 90);
  ASSERT_EQ(img.height, 160);
  // The blue glaze of the vase fills the middle; the room around is warm.
  const uint8_t* mid = &img.rgba[(size_t(62) * 90 + 45) * 4];
  EXPECT_GT(mid[2], mid[0]) << "glaze is blue";
  const uint8_t* wall = &img.rgba[(size_t(40) * 90 + 10) * 4];
  EXPECT_GT(wall[0], wall[2]) << "wall is warm";
  // The translucent title bar darkens the wall behind it.
  EXPECT_LT(luminanceAt(img, 45, 8), luminanceAt(img, 45, 30));
}

}  // namespace
}  // namespace glz::test
