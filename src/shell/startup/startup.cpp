#include "shell/startup/startup.h"

#include <fmt/format.h>

#include "controls/buttons/commons.h"
#include "controls/buttons/control_hit.h"
#include "controls/input/touch_input.h"
#include "gallery/thumbnail_mender.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/compile_ahead.h"
#include "platform/render/picture_prefetch.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/render/screen.h"
#include "services/ad_manager.h"
#include "widgets/icon_glue.h"

namespace glz {

GLZ_REGISTER(Loader, Component) {
  t.field("SplashCamera", &Loader::SplashCamera);
  t.field("PrefetchPictures", &Loader::PrefetchPictures);
  t.method("_load", &Loader::_load);
}

GLZ_REGISTER(LoadSceneBtn, Component) {
  t.field("loadScene", &LoadSceneBtn::loadScene);
  t.method("OnClick", &LoadSceneBtn::OnClick);
}

GLZ_REGISTER(OrientationStuff, Component) { t.method("setOrientation", &OrientationStuff::setOrientation); }

GLZ_REGISTER(AutoResolutionGUI, Component) {
  t.field("Root", &AutoResolutionGUI::Root);
  t.field("StrechX", &AutoResolutionGUI::StrechX);
  t.method("UpdatePos", &AutoResolutionGUI::UpdatePos);
}

GLZ_REGISTER(LogoTempScale, Component) {}

// ------------------------------------------------------------------ Loader

void Loader::awake() {
  m_bIsPortrait = Screen::width() < Screen::height();
  // The splash draws in a stand-in context from its first frame on, so that
  // the main one can be lent to a worker to build the workshop's drawing code.
  CompileAhead::lend();
}

void Loader::start() {}

void Loader::update() {
  const bool portrait = Screen::width() < Screen::height();
  if (portrait != m_bIsPortrait) m_bIsPortrait = portrait;
  const float now = Time::time();
  if (shownAt_ < 0) {
    // The first frame shows the splash; the workshop loads after it, its
    // pictures decoded meanwhile.
    shownAt_ = now;
    PicturePrefetch::scene(kMainSceneName, PrefetchPictures);
    return;
  }
  if (!loadAsked_) {
    if (Time::realClock()) {
      if (PicturePrefetch::busy() && now - shownAt_ < kLongestPrefetch) return;
    } else {
      PicturePrefetch::finish();
    }
    _load();
    return;
  }
  if (!covering_) return;
  if (ThumbnailMender::busy()) {
    // The studio is drawing pictures behind the splash; the workshop comes after.
    warm_ = false;
    return;
  }
  // Nothing of the workshop to get ready before it is there (the warm-up
  // would find nothing to draw and call it done).
  if (SceneManager::activeSceneName() != kMainSceneName) {
    warm_ = false;
    if (now - shownAt_ < kLongestSplash) return;
  }
  // Frame by frame, within a share of the frame, so that no frame stalls.
  if (!warm_) warm_ = RenderSystem::warmUp(kWarmUpSeconds);
  const float shown = now - shownAt_;
  if (shown >= kLoadDelay && (warm_ || shown >= kLongestSplash)) uncover();
}

void Loader::_load() {
  if (loadAsked_) return;
  loadAsked_ = true;
  // The splash (this object and its camera) stays over the workshop while it
  // gets ready: the workshop's cameras do not draw until it goes.
  GameObject* root = &gameObject();
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  GameObject::dontDestroyOnLoad(root);
  if (SplashCamera) {
    GameObject::dontDestroyOnLoad(&SplashCamera->gameObject());
    RenderSystem::setOnlyCamera(SplashCamera);
    covering_ = true;
  }
  const std::vector<int> unpictured = ThumbnailMender::slotsToMend();
  if (!unpictured.empty() && SceneManager::sceneExists(ThumbnailMender::kStudioScene)) {
    Log::info(fmt::format("Loader: {} collection pot(s) without a picture; the studio draws them first",
                          unpictured.size()));
    ThumbnailMender::request(unpictured);
    SceneManager::loadSceneAsync(ThumbnailMender::kStudioScene);
    return;
  }
  SceneManager::loadSceneAsync(kMainSceneName);
}

void Loader::uncover() {
  if (!covering_) return;
  covering_ = false;
  CompileAhead::stop();  // the workshop draws in the main context
  PicturePrefetch::release();  // the workshop holds what it took
  // What the workshop shows is uploaded by now; pictures of pages not shown
  // yet are read from their files again when first drawn.
  const size_t dropped = Texture2D::dropUndrawnFileCopies();
  if (dropped > 0) Log::info(fmt::format("Loader: {:.1f} MB of pictures not drawn yet wait in their files", dropped / 1e6));
  RenderSystem::setOnlyCamera(nullptr);
  // Hidden, not destroyed: the workshop's pages keep the splash's glue among
  // theirs; the next scene load takes both away.
  GameObject* root = &gameObject();
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  GameObject::destroyOnLoad(root);
  if (SplashCamera) {
    GameObject::destroyOnLoad(&SplashCamera->gameObject());
    SplashCamera->gameObject().setActive(false);
  }
  root->setActive(false);
}

// ------------------------------------------------------------ LoadSceneBtn

void LoadSceneBtn::awake() { collider_ = getComponent<Collider>(); }

void LoadSceneBtn::update() {
  // The last Began and the last Ended touch of the frame are kept. Began is tested first, so a tap
  // that starts and ends within one frame still clicks.
  const sTouch* began = nullptr;
  const sTouch* ended = nullptr;
  for (const sTouch& t : Input3::touches) {
    if (t.phase == TouchPhase::Began) began = &t;
    if (t.phase == TouchPhase::Ended) ended = &t;
  }
  Camera* camera = Commons::guiCamera();
  if (began && controlHit(camera, collider_, began->position, kInfiniteDistance, hit_)) in_focus_ = true;
  if (ended && in_focus_) {
    // Focus is dropped before the second test, so a release outside the button cancels the press.
    in_focus_ = false;
    if (controlHit(camera, collider_, ended->position, kInfiniteDistance, hit_)) OnClick();
  }
}

void LoadSceneBtn::OnClick() {
  ADManager::ShowAD(ADManager::ADName::StartAD);
  if (loadScene.empty()) {
    Log::warning("LoadSceneBtn '" + gameObject().name() + "' names no scene");
    return;
  }
  SceneManager::loadScene(loadScene);
}

// -------------------------------------------------------- OrientationStuff

ScreenOrientation OrientationStuff::WindowOrientation(int width, int height) {
  return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

OrientationPolicy OrientationStuff::Decide(int width, int height, float dpi, ScreenOrientation current) {
  OrientationPolicy p;
  p.orientation = current;
  p.autorotateToPortrait = p.autorotateToPortraitUpsideDown = true;
  // The limit is exclusive: a diagonal of exactly 4.1 inches is no phone. A phone in LandscapeLeft
  // is turned to Portrait; a larger screen keeps the orientation passed in.
  const bool phone = ScreenDiagonalInches(width, height, dpi) < kPhoneDiagonal;
  p.autorotateToLandscapeLeft = p.autorotateToLandscapeRight = !phone;
  if (phone && current == ScreenOrientation::LandscapeLeft) p.orientation = ScreenOrientation::Portrait;
  return p;
}

OrientationPolicy OrientationStuff::Paused(ScreenOrientation current) {
  OrientationPolicy p;
  p.autorotateToPortrait = p.autorotateToPortraitUpsideDown = false;
  p.autorotateToLandscapeLeft = p.autorotateToLandscapeRight = false;
  p.orientation = current;
  return p;
}

void OrientationStuff::setOrientation() {
  const int w = Screen::width(), h = Screen::height();
  applied = Decide(w, h, Screen::dpi(), WindowOrientation(w, h));
}

void OrientationStuff::start() { setOrientation(); }

void OrientationStuff::onApplicationPause(bool paused) {
  // The pause freezes the orientation recorded last. The resume does not bring back the old flags
  // but decides afresh from the window's size.
  if (paused) applied = Paused(applied.orientation);
  else setOrientation();
}

// ------------------------------------------------------- AutoResolutionGUI

void AutoResolutionGUI::awake() {
  orginal_position = transform().position();
  if (Screen::width() == 320) StrechX = 0.9f;
  UpdatePos();
}

void AutoResolutionGUI::update() { UpdatePos(); }

void AutoResolutionGUI::UpdatePos() {
  const Vector3 root = Root ? Root->position() : Vector3(0);
  // The offset is added to the position noted in awake, not to the present one, so repeated calls
  // do not drift. The ratio set below serves the next call: 512 pixels give 0.5.
  const Vector3 p = root + (orginal_position - root) + Vector3(StrechX, 0, 0);
  if (p != transform().position()) transform().setPosition(p);
  StrechX = float(Screen::width()) / 1024.0f;
}

// ----------------------------------------------------------- LogoTempScale

bool LogoTempScale::KeepsFullSize(std::string_view deviceName) {
  return deviceName.find("iPad") != std::string_view::npos;
}

void LogoTempScale::awake() {
  // The factor applies to the scale set in the scene, so 2 becomes 1.8.
  if (!KeepsFullSize(kDeviceName)) transform().setLocalScale(transform().localScale() * kScale);
}

}  // namespace glz
