// The program itself, headless: a pot just stored in the collection goes to
// the studio for its obligatory photo; a scripted tap on the camera button
// takes it, the studio hands back to the workshop, and the collection keeps
// the pot with its new thumbnail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "platform/render/image.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

TEST(GalleryPlaythrough, TheObligatoryPhotoBecomesTheCollectionThumbnail) {
  const char* env = std::getenv("GLAZELY_BINARY");
  const std::string app = env && *env ? env : GLZ_APP_BINARY;
  if (!std::filesystem::exists(app)) GTEST_SKIP() << "glazely is not built";
  TempDir dir;
  const auto data = dir / "data";
  std::filesystem::create_directories(data);

  // What the photo page leaves behind for a finished pot in slot 5.
  const std::string pot = toXml(decoratedPot());
  Prefs::close();
  ASSERT_TRUE(Prefs::open(data / "prefs.sqlite"));
  Prefs::SetString("Dzban5", pot);
  Prefs::SetInt("SaveID", 6);
  Prefs::SetString("Gallery Dzban", pot);
  Prefs::SetInt("Gallery Dzban ID", 5);
  Prefs::SetInt("Gallery Mode", 0);
  Prefs::Save();
  Prefs::close();

  // The camera button's centre on a 270 x 480 screen (input scripts count from the top).
  std::ofstream(dir / "tap.txt") << "at 1.5 tap 135 400\n";
  const std::string logFile = (dir / "run.log").string();
  const std::string cmd = "MESA_SHADER_CACHE_DISABLE=true DISPLAY= WAYLAND_DISPLAY= " + app +
                          " --headless --scene Galeria --fixed-dt 0.02 --frames 200 --seed 7 --size 270x480"
                          " --render screenshots --data-dir " + data.string() +
                          " --input-script " + (dir / "tap.txt").string() + " > " + logFile + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream log;
  log << std::ifstream(logFile).rdbuf();
  ASSERT_EQ(status, 0) << log.str();

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFileBytes((data / "Dzban5.png").string(), bytes)) << log.str();
  Image thumb;
  ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), thumb));
  EXPECT_EQ(thumb.width, 256);
  EXPECT_EQ(thumb.height, 256);

  ASSERT_TRUE(Prefs::open(data / "prefs.sqlite"));
  EXPECT_EQ(Prefs::GetString("Dzban5"), pot) << "the collection entry is untouched";
  EXPECT_EQ(Prefs::GetInt("LastSaveID", -1), 5);
  EXPECT_EQ(Prefs::GetInt("Gallery Mode", -1), 0);
  Prefs::close();
  // The workshop was running when the program ended: its pot controller says goodbye.
  EXPECT_NE(log.str().find("OnApplicationQuit"), std::string::npos) << log.str();
}

}  // namespace
}  // namespace glz::test
