/*
 * Checks when the bake camera renders, and that its picture stays put in between. The first group
 * of tests counts bakes through bakeCount() while frames, screen size and pause state change, so
 * it needs no drawn picture. The last test renders into a real texture and reads a pixel back. In
 * both, BakeCam is assigned after the component is added and before the first frame is stepped.
 */
#include <gtest/gtest.h>

#include "decoration/bake_camera.h"
#include "gallery/gl_world.h"
#include "platform/mesh/primitives.h"
#include "platform/render/render.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class BakeCameraTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::setSize(640, 360);
    GameObject& camObj = GameObject::create("BakeCam");
    cam = &camObj.addComponent<Camera>();
    GameObject& obj = GameObject::create("Bake");
    bake = &obj.addComponent<BakeCamera>();
    bake->BakeCam = cam;
  }
  Camera* cam = nullptr;
  BakeCamera* bake = nullptr;
};

TEST_F(BakeCameraTest, RendersOnlyWhenAskedOrWhenTheScreenWidthChanges) {
  EXPECT_EQ(BakeCamera::instance, bake);
  frames(5);
  EXPECT_FALSE(cam->enabled()) << "the bake camera must not draw with the frame";
  EXPECT_EQ(bake->bakeCount(), 0);
  bake->Bake();
  // Counts as a bake of its own, straight after Bake() and with no frame between them.
  bake->ForceRender();
  EXPECT_EQ(bake->bakeCount(), 2);
  // Turning the device: exactly one extra bake, on the next frame.
  Screen::setSize(360, 640);
  frames(1);
  EXPECT_EQ(bake->bakeCount(), 3);
  frames(10);
  EXPECT_EQ(bake->bakeCount(), 3);
  // A height change alone does not discard anything.
  Screen::setSize(360, 700);
  frames(3);
  EXPECT_EQ(bake->bakeCount(), 3);
}

// Pausing and resuming each bake on the next frame, and a delayed bake follows. The counts rely on
// frames of 1/60 s.
TEST_F(BakeCameraTest, ResumingBakesOnTheNextFrameAndAgainAfterAFifthOfASecond) {
  frames(1);
  world->pause(true);
  frames(1);
  EXPECT_EQ(bake->bakeCount(), 1) << "the frame after a pause re-renders";
  world->pause(false);
  frames(1);
  EXPECT_EQ(bake->bakeCount(), 2);
  frames(10);  // 1/6 s
  EXPECT_EQ(bake->bakeCount(), 2);
  // Now 13 frames after the resume bake, about 0.217 s, so the 0.2 s delay has passed; at 10
  // frames, 0.167 s, it had not.
  frames(3);
  EXPECT_EQ(bake->bakeCount(), 3);
  // The delayed bake happens once and does not repeat.
  frames(30);
  EXPECT_EQ(bake->bakeCount(), 3);
}

TEST_F(BakeCameraTest, WithoutACameraNothingIsBakedAndKillMeRemovesTheObject) {
  bake->BakeCam = nullptr;
  bake->Bake();
  EXPECT_EQ(bake->bakeCount(), 0);
  EXPECT_EQ(bake->getBakedTexture(), nullptr);
  bake->KillMe();
  // The object is looked for after a frame, which gives the removal time to take effect.
  frames(1);
  EXPECT_EQ(BakeCamera::instance, nullptr);
  EXPECT_EQ(GameObject::find("Bake"), nullptr);
}

// The baked picture changes only when a bake is asked for, however many
// frames are drawn in between.
class BakeCameraGl : public GlWorldTest {};

TEST_F(BakeCameraGl, TheTargetKeepsTheLastBakeUntilTheNextOne) {
  auto target = std::make_shared<RenderTexture>(32, 32, 0);
  GameObject& camObj = GameObject::create("BakeCam");
  camObj.setLayer(9);
  camObj.transform().setPosition({0, 0, 5});
  Camera& cam = camObj.addComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 1;
  // Mask 1 << 9 matches layer 9, which the quad is on, so nothing from other layers gets into the
  // picture.
  cam.cullingMask = 1 << 9;
  cam.targetTexture = target;
  cam.backgroundColor = {0, 0, 0, 1};
  GameObject& quad = GameObject::create("Band");
  quad.setLayer(9);
  quad.transform().setLocalScale({4, 4, 1});
  quad.addComponent<MeshFilter>().sharedMesh = makeQuad();
  auto& renderer = quad.addComponent<MeshRenderer>();
  auto material = std::make_shared<Material>("Unlit/Texture");
  material->setColor({1, 0, 0, 1});
  renderer.setSharedMaterial(material);
  BakeCamera& bake = GameObject::create("Bake").addComponent<BakeCamera>();
  bake.BakeCam = &cam;
  frames(1);

  // Reads the target back without baking, so it shows whatever the last bake left there.
  auto bakedCentre = [&] {
    Texture2D read(32, 32);
    EXPECT_TRUE(cam.readPixels(read));
    return read.getPixel(16, 16);
  };
  bake.Bake();
  EXPECT_EQ(bake.getBakedTexture(), target);
  EXPECT_GT(bakedCentre().r, 0.9f);
  // The renderer shares this material, so the next bake will be blue while the target still holds
  // red. That makes an unwanted bake visible in the centre pixel.
  material->setColor({0, 0, 1, 1});
  for (int i = 0; i < 3; ++i) {
    frames(1);
    RenderSystem::renderFrame();
  }
  EXPECT_GT(bakedCentre().r, 0.9f) << "drawn frames must not re-bake";
  bake.Bake();
  Color c = bakedCentre();
  EXPECT_LT(c.r, 0.1f);
  EXPECT_GT(c.b, 0.9f);
}

}  // namespace
}  // namespace glz::test
