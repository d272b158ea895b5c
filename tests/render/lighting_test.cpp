// What a player sees, by pixel statistics: lit sides, blending, baked pictures.
#include "render/gl_fixture.h"

#include "platform/core/engine.h"
#include "platform/mesh/primitives.h"
#include "platform/render/render.h"

namespace glz::test {
namespace {

// The screen keeps the fixture's default of 128 by 128 pixels, and all the regions below are
// chosen for that size. Its centre is at 64, 64, with y counted from the bottom.
class RenderDrawing : public GlTest {
protected:
  // A camera at z = 5 looking at the origin.
  Camera& camera(bool ortho = false, Color background = {0, 0, 0, 1}) {
    GameObject& o = GameObject::create("Camera");
    o.transform().setPosition({0, 0, 5});
    auto& c = o.addComponent<Camera>();
    c.orthographic = ortho;
    // This is half the height of the view, so the orthographic picture spans -1 to 1, at 64 pixels
    // a unit. A quad of size 1 at the origin covers pixels 32 to 96, and one of size 2 fills the
    // screen.
    c.orthographicSize = 1;
    c.backgroundColor = background;
    return c;
  }

  MeshRenderer& shape(const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> m, Vector3 pos = {0, 0, 0},
                      int layer = 0) {
    GameObject& o = GameObject::create("Shape");
    o.setLayer(layer);
    o.transform().setPosition(pos);
    o.addComponent<MeshFilter>().sharedMesh = mesh;
    auto& r = o.addComponent<MeshRenderer>();
    // The material is shared with the caller, so a test can change it after a first frame and see
    // the change in the next one.
    r.setSharedMaterial(std::move(m));
    return r;
  }

  static std::shared_ptr<Material> colored(const char* shader, Color c) {
    auto m = std::make_shared<Material>(shader);
    m->setColor(c);
    return m;
  }
};

TEST_F(RenderDrawing, LitSideOfASphereIsBrighterThanTheOther) {
  camera();
  RenderSettings::setAmbientLight({0.1f, 0.1f, 0.1f, 1});
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setEulerAngles({0, 90, 0});  // shines along -X: lit from +X
  sun.addComponent<Light>();
  shape(makeSphere(2.0f, 32, 24), colored("Diffuse", Color::white()));
  drawFrame();
  // The two rectangles mirror each other about the centre column: both lie 16 to 36 pixels from
  // 64. Without a light from the side they would be equally bright.
  RegionStats lit = region(80, 54, 100, 74), dark = region(28, 54, 48, 74), background = region(0, 0, 10, 10);
  EXPECT_GT(lit.luminance(), 0.6f);
  EXPECT_LT(dark.luminance(), 0.4f);
  EXPECT_GT(dark.luminance(), background.luminance()) << "ambient still shows the shadowed side";
  EXPECT_NEAR(background.luminance(), 0.0f, 0.01f);
}

TEST_F(RenderDrawing, BumpedSpecularPotShowsAHighlightTowardsTheLight) {
  camera();
  RenderSettings::setAmbientLight({0.05f, 0.05f, 0.05f, 1});
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setEulerAngles({-30, 20, 0});
  sun.addComponent<Light>();
  auto m = colored("Bumped Specular", {0.4f, 0.2f, 0.1f, 1});
  m->setColor("_SpecColor", Color::white());
  m->setFloat("_Shininess", 0.3f);
  shape(makeSphere(2.0f, 48, 32), m);
  drawFrame();
  // The brightest pixel is near-white highlight over a dark red-brown body.
  float best = 0;
  // The highlight's exact place depends on the light and the mesh, so the whole middle of the
  // sphere is searched instead of one fixed pixel.
  for (int y = 30; y < 98; ++y)
    for (int x = 30; x < 98; ++x) {
      Color32 p = pixel(x, y);
      // 765 is 3 * 255, which brings the sum of the channels to 0..1.
      best = std::max(best, (p.r + p.g + p.b) / 765.0f);
    }
  EXPECT_GT(best, 0.8f);
  // Guards against a sphere that is bright all over, which would also pass the check for a bright
  // pixel.
  EXPECT_LT(region(60, 60, 68, 68).b, 0.5f);
}

TEST_F(RenderDrawing, TransparentQuadBlendsWithWhatIsBehind) {
  camera(true, {1, 0, 0, 1});
  shape(makeQuad(1, 1), colored("Unlit/Transparent", {0, 0, 1, 0.5f}));
  drawFrame();
  RegionStats mid = region(56, 56, 72, 72), edge = region(0, 0, 8, 8);
  // Blue at alpha 0.5 over red gives 0.5 of each. The edge region lies outside the quad and shows
  // the red background alone.
  EXPECT_NEAR(mid.r, 0.5f, 0.03f);
  EXPECT_NEAR(mid.b, 0.5f, 0.03f);
  EXPECT_NEAR(edge.r, 1.0f, 0.01f);
  EXPECT_NEAR(edge.b, 0.0f, 0.01f);
}

TEST_F(RenderDrawing, TransparentQuadsDrawBackToFrontWhateverTheirOrder) {
  camera(true, {0, 0, 0, 1});
  // The near quad is created first; sorting must still draw it last.
  shape(makeQuad(1, 1), colored("Unlit/Transparent", {0, 1, 0, 0.5f}), {0, 0, 1});
  shape(makeQuad(1, 1), colored("Unlit/Transparent", {1, 0, 0, 1.0f}), {0, 0, 0});
  drawFrame();
  RegionStats mid = region(56, 56, 72, 72);
  // Red is opaque and farther away, so drawing it first and green over it gives 0.5 and 0.5. Drawn
  // in the order of creation, red would cover the green and give 1 and 0.
  EXPECT_NEAR(mid.r, 0.5f, 0.03f);
  EXPECT_NEAR(mid.g, 0.5f, 0.03f);
}

TEST_F(RenderDrawing, CameraDrawsOnlyTheLayersOfItsMask) {
  Camera& c = camera(true, {0, 0, 0, 1});
  c.cullingMask = 1 << 5;
  shape(makeQuad(1, 1), colored("Unlit/Texture", {0, 1, 0, 1}), {0, 0, 0}, 5);
  // This quad fills the view behind the smaller one, so the pixels at 20 to 28, outside the green,
  // would turn red if the mask were ignored.
  shape(makeQuad(2, 2), colored("Unlit/Texture", {1, 0, 0, 1}), {0, 0, -1}, 0);
  drawFrame();
  EXPECT_NEAR(region(60, 60, 68, 68).g, 1.0f, 0.01f);
  EXPECT_NEAR(region(20, 20, 28, 28).r, 0.0f, 0.01f) << "layer 0 is not in the mask";
}

TEST_F(RenderDrawing, OverlayCameraDrawsOverTheSceneCamera) {
  camera(true, {0, 0, 0, 1});
  GameObject& o = GameObject::create("Overlay");
  o.transform().setPosition({0, 0, 50});
  auto& ui = o.addComponent<Camera>();
  ui.orthographic = true;
  ui.orthographicSize = 1;
  ui.depth = 1;
  // Clearing depth alone keeps the scene's colours while letting the overlay draw over them.
  // Clearing colour as well would wipe out the red quad.
  ui.clearFlags = CameraClearFlags::Depth;
  ui.cullingMask = 1 << 5;
  // Takes layer 5 away from the scene camera, so the blue quad can reach the screen only through
  // the overlay.
  Camera::main()->cullingMask = ~(1 << 5);
  shape(makeQuad(2, 2), colored("Unlit/Texture", {1, 0, 0, 1}));
  // The overlay camera stands at z = 50, so this quad is 5 units in front of it, and behind the
  // scene camera at z = 5. It covers pixels 48 to 80.
  shape(makeQuad(0.5f, 0.5f), colored("Unlit/Transparent", {0, 0, 1, 1}), {0, 0, 45}, 5);
  drawFrame();
  EXPECT_NEAR(region(60, 60, 68, 68).b, 1.0f, 0.01f);
  EXPECT_NEAR(region(20, 20, 28, 28).r, 1.0f, 0.01f) << "the overlay clears depth only";
}

TEST_F(RenderDrawing, RenderTextureBakedOnceFeedsTheMainPass) {
  // The bake camera sees layer 8 only and draws when asked.
  auto target = std::make_shared<RenderTexture>(32, 32, 16);
  GameObject& bakeObject = GameObject::create("Bake");
  bakeObject.transform().setPosition({100, 0, 5});
  auto& bake = bakeObject.addComponent<Camera>();
  bake.orthographic = true;
  bake.orthographicSize = 1;
  bake.cullingMask = 1 << 8;
  bake.targetTexture = target;
  bake.backgroundColor = {0, 0, 0, 1};
  // A disabled camera is left out of the normal frame, so the target changes only on an explicit
  // Render().
  bake.setEnabled(false);
  // Centred at y = 0.5 and 1 high, the strip covers 0 to 1, the upper half of the bake view; 4
  // units of width are more than the view shows. The x of 100 matches the bake camera.
  MeshRenderer& pattern = shape(makeQuad(4, 1), colored("Unlit/Texture", {0, 1, 0, 1}), {100, 0.5f, 0}, 8);

  Camera& main = camera(true, {0.2f, 0.2f, 0.2f, 1});
  main.cullingMask = ~(1 << 8);
  auto shown = std::make_shared<Material>("Unlit/Texture");
  shown->setMainTexture(target);
  shape(makeQuad(2, 2), shown);

  // The bake has to come before the frame, since the main pass samples the picture it leaves in
  // the target.
  bake.Render();
  drawFrame();
  // Top half of the picture is the green strip, bottom half the bake's black.
  EXPECT_NEAR(region(40, 84, 88, 120).g, 1.0f, 0.02f);
  EXPECT_NEAR(region(40, 8, 88, 44).g, 0.0f, 0.02f);

  // Without a new bake the picture stays, whatever the bake layer does.
  pattern.sharedMaterial()->setColor({1, 0, 0, 1});
  drawFrame();
  // The strip is red by now, so green here proves that the frame used the stored picture and did
  // not bake again.
  EXPECT_NEAR(region(40, 84, 88, 120).g, 1.0f, 0.02f);
  bake.Render();
  drawFrame();
  EXPECT_NEAR(region(40, 84, 88, 120).r, 1.0f, 0.02f);
  EXPECT_NEAR(region(40, 84, 88, 120).g, 0.0f, 0.02f);

  // Read back the target as the collection photo does.
  Texture2D photo(32, 32);
  ASSERT_TRUE(bake.readPixels(photo));
  // Of 32 rows, 28 lies in the upper half and 4 in the lower, so a picture read back upside down
  // would fail both checks.
  EXPECT_NEAR(photo.getPixel(16, 28).r, 1.0f, 0.02f);
  EXPECT_NEAR(photo.getPixel(16, 4).r, 0.0f, 0.02f);
}

TEST_F(RenderDrawing, TextureScaleAndOffsetMoveThePicture) {
  camera(true);
  auto tex = std::make_shared<Texture2D>(2, 1);
  // With two texels, smooth filtering would mix red into the blue near their border and spoil the
  // exact colours expected below.
  tex->setFilterMode(FilterMode::Point);
  tex->setPixel(0, 0, {1, 0, 0, 1});
  tex->setPixel(1, 0, {0, 0, 1, 1});
  tex->apply();
  auto m = std::make_shared<Material>("Unlit/Texture");
  m->setMainTexture(tex);
  // Half the picture, shifted to its right half: all blue.
  m->setMainTextureScale({0.5f, 1});
  m->setMainTextureOffset({0.5f, 0});
  shape(makeQuad(2, 2), m);
  drawFrame();
  // Coordinates 0 to 1 become 0.5 to 1 after scale and offset, which is the second texel only.
  EXPECT_NEAR(region(8, 8, 120, 120).b, 1.0f, 0.01f);
  EXPECT_NEAR(region(8, 8, 120, 120).r, 0.0f, 0.01f);
}

TEST_F(RenderDrawing, SelectorEntryBlendsTowardsItsHighlight) {
  camera(true);
  auto m = std::make_shared<Material>("Glazely/SelectorItem");
  auto tex = std::make_shared<Texture2D>(1, 1);
  tex->setPixel(0, 0, {0, 0, 1, 1});
  tex->apply();
  m->setMainTexture(tex);
  m->setColor("_Blend", {1, 1, 1, 0.5f});
  shape(makeQuad(2, 2), m);
  drawFrame();
  RegionStats s = region(40, 40, 88, 88);
  // The blend's alpha is the share of the highlight: red goes from 0 halfway to 1, giving 0.5,
  // while blue is 1 in both colours and stays there.
  EXPECT_NEAR(s.r, 0.5f, 0.03f);
  EXPECT_NEAR(s.b, 1.0f, 0.02f);
  // A dimmed entry (tint alpha 0.2) lets the background through.
  m->setColor("_Color", {1, 1, 1, 0.2f});
  drawFrame();
  // Over the black background, 0.2 of full blue remains.
  EXPECT_NEAR(region(40, 40, 88, 88).b, 0.2f, 0.03f);
}

TEST_F(RenderDrawing, MaskedPhotoTakesItsAlphaFromTheMask) {
  camera(true, {0, 0, 0, 1});
  auto photo = std::make_shared<Texture2D>(1, 1);
  photo->setPixel(0, 0, {1, 1, 0, 1});
  photo->apply();
  auto mask = std::make_shared<Texture2D>(2, 1);
  mask->setFilterMode(FilterMode::Point);
  // Both mask texels have alpha 1 and differ only in colour, so the test fails if the shader takes
  // the mask's alpha channel instead of its brightness.
  mask->setPixel(0, 0, {0, 0, 0, 1});
  mask->setPixel(1, 0, {1, 1, 1, 1});
  mask->apply();
  auto m = std::make_shared<Material>("Glazely/MaskedPhoto");
  m->setMainTexture(photo);
  m->setTexture("_AlphaTex", mask);
  shape(makeQuad(2, 2), m);
  drawFrame();
  // The border between the texels falls at column 64; both regions stop 8 pixels short of it.
  EXPECT_NEAR(region(8, 40, 56, 88).r, 0.0f, 0.01f) << "masked out";
  EXPECT_NEAR(region(72, 40, 120, 88).r, 1.0f, 0.01f);
  EXPECT_NEAR(region(72, 40, 120, 88).g, 1.0f, 0.01f);
}

TEST_F(RenderDrawing, AdditiveFlameBrightensWhatIsBehind) {
  camera(true, {0.1f, 0.1f, 0.1f, 1});
  GameObject& o = GameObject::create("Flame");
  o.transform().setPosition({0, -0.5f, 0});
  auto& ps = o.addComponent<ParticleSystem>();
  ps.emissionRate = 200;
  ps.startSpeed = {0.5f, 0.5f};
  ps.startSize = {0.4f, 0.4f};
  ps.startColor = {1, 0.5f, 0.1f, 1};
  // Both ends of the colour range are equal, as with speed and size above, so chance does not
  // change how the flame looks. The fixed seed makes the remaining randomness repeat.
  ps.startColor2 = ps.startColor;
  ps.seed = 3;
  ps.setSharedMaterial(std::make_shared<Material>("Particles/Additive"));
  // Particles appear and move only as frames pass; drawing alone would show an empty system.
  frames(30);
  EXPECT_GT(ps.particleCount(), 20);
  drawFrame();
  RegionStats fire = region(54, 40, 74, 80), side = region(0, 100, 10, 110);
  EXPECT_GT(fire.r, side.r + 0.3f);
  EXPECT_GT(fire.r, fire.b);
  ps.stop();
  // Stopping ends the emission but leaves living particles to run out, so enough frames must pass
  // for the last of them.
  frames(90);
  EXPECT_EQ(ps.particleCount(), 0) << "stopped systems die out";
}

TEST_F(RenderDrawing, LineRendererDrawsItsPoints) {
  camera(true, {0, 0, 0, 1});
  GameObject& o = GameObject::create("Line");
  auto& line = o.addComponent<LineRenderer>();
  line.positions = {{-0.9f, 0, 0}, {0.9f, 0, 0}};
  line.setWidth(0.2f, 0.2f);
  auto m = std::make_shared<Material>("Particles/Alpha Blended");
  m->setTexture("_MainTex", Texture2D::builtin("white"));
  m->setColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
  line.setSharedMaterial(m);
  drawFrame();
  // The line is 0.2 units thick, about 13 pixels around row 64, so rows 62 to 66 lie well inside
  // it. The half-grey tint at half alpha is neutral for this shader, which is why full white is
  // expected and not a quarter.
  EXPECT_NEAR(region(20, 62, 108, 66).luminance(), 1.0f, 0.02f);
  EXPECT_NEAR(region(20, 90, 108, 100).luminance(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

// The web build will run the same shader text on WebGL2 (GLSL ES 3.00).
class RenderGles : public GlTest {
protected:
  // Repeats the base fixture's steps instead of calling them, because that version would create a
  // desktop context. The last argument of create asks for OpenGL ES. Teardown is inherited
  // unchanged.
  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    WorldTest::SetUp();
    Resources::addRoot(GLZ_SOURCE_DIR "/assets");
    std::string error;
    if (!gl.create(64, 64, &error, true)) GTEST_SKIP() << "no headless OpenGL ES: " << error;
  }
};

TEST_F(RenderGles, EveryShaderCompilesAndDrawsOnOpenGlEs3) {
  // Without this check the test could pass on desktop OpenGL and say nothing about the ES shaders.
  ASSERT_TRUE(Graphics::gles());
  auto names = Shader::names();
  // An empty list would make the loop below pass without testing a single shader.
  ASSERT_GE(names.size(), 8u);
  for (auto& n : names) EXPECT_TRUE(Shader::find(n)->isSupported()) << n;
  EXPECT_FALSE(log->contains("does not"));
  GameObject& c = GameObject::create("Camera");
  c.transform().setPosition({0, 0, 3});
  c.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
  GameObject& sun = GameObject::create("Sun");
  sun.addComponent<Light>();
  GameObject& o = GameObject::create("Ball");
  o.addComponent<MeshFilter>().sharedMesh = makeSphere(1, 24, 16);
  o.addComponent<MeshRenderer>().setSharedMaterial(std::make_shared<Material>("Bumped Specular"));
  drawFrame();
  // Compiling is not enough: the ball must also come out lit at the centre of the 64 by 64 screen,
  // against a black background.
  EXPECT_GT(region(28, 28, 36, 36).luminance(), 0.3f);
}

}  // namespace
}  // namespace glz::test
