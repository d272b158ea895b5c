#include "decoration_wire/workshop_fixture.h"

#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "shell/menu/game_menu.h"

namespace glz::test {

void WorkshopDecoration::SetUp() {
  GlWorldTest::SetUp();
  if (IsSkipped()) return;
  Prefs::DeleteAll();
  Input::reset();
  Input::setScreenSize(screenWidth(), screenHeight());
  input_ = Input::attach(*world);
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely")) << ::testing::PrintToString(log->lines());
  openPaintingPage();
  picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  // A round belly and a narrow neck.
  const float radii[7] = {0.85f, 1.2f, 1.38f, 1.25f, 0.92f, 0.72f, 0.86f};
  for (int i = 0; i < 7; ++i) picker->setScale(size_t(i), {radii[i], 1, radii[i]});
  picker->setHeight(kHeight);
  picker->UpdateHeight();
  frames(1);
}

void WorkshopDecoration::TearDown() {
  input_ = {};
  Input::reset();
  Prefs::DeleteAll();
  GlWorldTest::TearDown();
}

void WorkshopDecoration::openPaintingPage() {
  // The menu opens its first page; then it switches to painting as it does
  // after the kiln: the painting room, the camera flown in to the pot.
  frames(60);
  GameMenu* menu = GameMenu::instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->PaintingPage, nullptr);
  menu->SwithTo(menu->PaintingPage, Themes::Malowanie, false);
  for (int i = 0; i < 600 && (menu->menu_is_being_switched || menu->AktywneMenu != menu->PaintingPage); ++i) frames(1);
  ASSERT_EQ(menu->AktywneMenu, menu->PaintingPage);
  // The room brightens into the painting theme for a second.
  frames(90);
}

Vector2 WorkshopDecoration::screenOf(const Vector3& p) const {
  const Vector3 s = Camera::main()->worldToScreenPoint(p);
  return {s.x, s.y};
}

Vector3 WorkshopDecoration::frontAt(float y) const {
  // Straight at the axis from in front, on the painting layer: the pot's own surface.
  RaycastHit hit;
  const Ray ray{{0, y, 20}, {0, 0, -1}};
  if (!Physics::Raycast(ray, hit, kInfiniteDistance, 1 << Picker::kPaintLayer)) return {0, y, 0};
  return hit.point;
}

void WorkshopDecoration::fireAndPaint(int clay) {
  picker->SetGlinka(item(clay));
  picker->LosujBumpa();
  picker->Wypal(true);
  picker->ActivateMode(ToolMode::Malowanie);
  frames(2);
}

void WorkshopDecoration::select(MalowanieMode mode, int id) {
  picker->setPaintMode(mode);
  picker->onSelectorButton(item(id));
}

void WorkshopDecoration::hold(Vector2 s, int n) {
  finger_ = s;
  Input::pointerDown(0, s);
  frames(n);
}

void WorkshopDecoration::release() {
  Input::pointerUp(0, finger_);
  frames(1);
}

std::vector<Color32> WorkshopDecoration::bakedPixels(int& side) {
  side = 0;
  BakeCamera* bake = BakeCamera::instance;
  if (!bake || !bake->BakeCam || !bake->BakeCam->targetTexture) return {};
  side = bake->BakeCam->targetTexture->width();
  Texture2D read(side, side);
  bake->Bake();
  if (!bake->BakeCam->readPixels(read)) return {};
  return read.getPixels32();
}

}  // namespace glz::test
