#include "picker/workshop.h"

#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"

namespace glz::test {

void Workshop::SetUp() {
  WorldTest::SetUp();
  Resources::clearRoots();
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
  DataFolder::setOverride(data.path());
  Prefs::DeleteAll();
  Screen::setSize(kWidth, kHeight);
  Input::reset();
  Input::setScreenSize(kWidth, kHeight);
  startRun();
}

void Workshop::TearDown() {
  input_ = {};
  Input::reset();
  Prefs::DeleteAll();
  WorldTest::TearDown();
  DataFolder::setOverride({});
}

void Workshop::startRun(bool crash) {
  if (world && picker && !crash) world->quit();
  input_ = {};
  world.reset();
  world = std::make_unique<World>();
  input_ = Input::attach(*world);
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely")) << ::testing::PrintToString(log->lines());
  picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  frames(1, kDt);
}

Vector2 Workshop::screenOf(const Vector3& p) const {
  const Vector3 s = Camera::main()->worldToScreenPoint(p);
  return {s.x, s.y};
}

}  // namespace glz::test
