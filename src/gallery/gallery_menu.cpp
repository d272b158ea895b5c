/*
 * Runs the photo studio: it turns button presses into pictures and ends the visit by loading the
 * main scene. HandleButton passes a press to the handler of the page on screen, as told by
 * menu_state. Pictures of every kind take the same path, RenderPicture and then WritePicture; the
 * thumbnail stays in the data folder, while saved and shared pictures are also copied to the
 * player's album. Leaving goes through GotoCollection and _GotoCollection, and zrobione, once set,
 * blocks further presses while the fade or flash plays.
 */
#include "gallery/gallery_menu.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "controls/buttons/button_flash.h"
#include "gallery/gallery_loader.h"
#include "gallery/gallery_photo_album.h"
#include "gallery/gallery_screen_fader.h"
#include "gallery/gallery_theme.h"
#include "gallery/gallery_toast.h"
#include "persistence/save_game.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "services/achievements.h"
#include "themes/sounds.h"
#include "widgets/fast_gui_texture.h"

namespace glz {

GLZ_REGISTER(GalleryMenu, MenuController) {
  t.field("ControlPage", &GalleryMenu::ControlPage);
  t.field("PhotoFramePage", &GalleryMenu::PhotoFramePage);
  t.field("ExitButton", &GalleryMenu::ExitButton);
  t.field("PhotoAlbumButton", &GalleryMenu::PhotoAlbumButton);
  t.field("PhotoShareButton", &GalleryMenu::PhotoShareButton);
  t.field("PhotoShootCamera", &GalleryMenu::PhotoShootCamera);
  t.field("ThePhoto", &GalleryMenu::ThePhoto);
  t.field("FlashFade", &GalleryMenu::FlashFade);
  t.field("MainCamera", &GalleryMenu::MainCamera);
  t.field("SuperTutorialTarget", &GalleryMenu::SuperTutorialTarget);
  t.field("PotLoader", &GalleryMenu::PotLoader);
  // invoke is given method names as strings, such as "_GotoCollection", so a renamed method needs
  // the same change here and at its invoke calls.
  t.method("GotoCollection", &GalleryMenu::GotoCollection);
  t.method("_GotoCollection", &GalleryMenu::_GotoCollection);
  t.method("MakePhoto", &GalleryMenu::MakePhoto);
  t.method("saveToPhotoAlbum", &GalleryMenu::saveToPhotoAlbum);
  t.method("_CleanShare", &GalleryMenu::_CleanShare);
}

GalleryMenu::GalleryMenu() : MenuController(MenuControllerKind::GalleryMenu, "GalleryMenu", kFadeInClip, kFadeOutClip) {}

GalleryMenu::~GalleryMenu() = default;

// ------------------------------------------------------------- life cycle

void GalleryMenu::awake() {
  menu_is_being_switched = false;
  zrobione = false;
  super_tutorial_step = Prefs::GetInt(kSuperTutorialStepKey, 0);
  findParts();
}

void GalleryMenu::start() {
  CollectPageMaterials();
  Fade = 0;
  setFade(Fade);
  // The mode is read before it is set back to 0 further down, so browsing holds for one visit:
  // unless the key is set to 1 again, the next visit is an obligatory photo. A missing key counts
  // as 0 too.
  const bool browsing = Prefs::GetInt(kGalleryModeKey, 0) == 1;
  if (!browsing) {
    ObligatoryPhoto = true;
    if (ExitButton) ExitButton->setActive(false);
  }
  if (PhotoAlbumButton) PhotoAlbumButton->setActive(false);
  if (PhotoShareButton) PhotoShareButton->setActive(browsing);
  Prefs::SetInt(kGalleryModeKey, 0);

  TargetMenu = ControlPage;
  next_menu_state = TargetMenu ? TargetMenu->IdentyfikatorMenu : MenuState::None;
  PlayClip(kFadeOutClip);
  MoveGUICamera(ControlPage);
  if (FlashFade) FlashFade->FadeOut(0.4f);
}

void GalleryMenu::update() {
  setFade(Fade);
  // Escape acts as a press of the exit button and works only while that button is visible. Hiding
  // the button for the obligatory photo therefore blocks this way out as well.
  if (Input::getKeyUp(Key::Escape) && ExitButton && ExitButton->activeInHierarchy()) HandleButton(Buttons::ExitGallery);
  // The sine is moved from -1..1 to 0..1, and the factor 6 gives one pulse in about 1.05 seconds
  // (2 pi / 6).
  if (super_tutorial_step == kTutorialPulseStep && SuperTutorialTarget)
    SuperTutorialTarget->UpdateColors(std::sin(6 * Time::time()) * 0.5f + 0.5f);
  PhotoAlbum::reap();
}

void GalleryMenu::onApplicationPause(bool paused) {
  // The share sheet hands the game back: its copy of the picture can go.
  if (!paused) invoke("_CleanShare", 0.5f);
}

void GalleryMenu::onDestroy() {
  // On the desktop the picture is in the player's album once shared, and the
  // window need not lose focus while it is: the copy in the data folder goes
  // with the studio at the latest.
  if (!shared_image_name_.empty() && Files::exists(shared_image_name_)) {
    Log::info("FILE DELETED!!");
    Files::remove(shared_image_name_);
  }
}

// ---------------------------------------------------------------- presses

void GalleryMenu::HandleButton(Buttons id) {
  if (zrobione) return;
  if (menu_state == MenuState::GalleryPhotoFrame) HandlePhotoFrame(id);
  else if (menu_state == MenuState::GalleryControl) HandleControl(id);
}

void GalleryMenu::HandleControl(Buttons b) {
  switch (b) {
    case Buttons::ExitGallery:
      if (FlashFade) FlashFade->FadeIn(0);
      // Two delays add up here: 0.5 seconds until GotoCollection and another 0.5 until it loads
      // the scene, so the fade has about a second.
      invoke("GotoCollection", 0.5f);
      zrobione = true;
      break;
    case Buttons::TakePhoto:
      PlayPhotoSound();
      achievements::CollectionPhotoTaken();
      if (FlashFade) FlashFade->Flash();
      MakePhoto();
      if (MainCamera) MainCamera->setEnabled(false);
      zrobione = true;
      // The flash's end leaves the studio; without a fader nothing else would.
      if (!FlashFade) GotoCollection();
      break;
    case Buttons::ChangeBackground:
      if (Theme2* theme = Theme2::instance) theme->nextTheme();
      break;
    case Buttons::TakePhoto2:
      PlayPhotoSound();
      if (FlashFade) FlashFade->Flash();
      saveToPhotoAlbum();
      if (MainCamera) MainCamera->setEnabled(false);
      zrobione = true;
      if (!FlashFade) GotoCollection();
      break;
    case Buttons::SharePhoto:
      // Sharing leaves zrobione unset, so the visit goes on. It runs as a routine because it may
      // wait over many frames for the file.
      startRoutine("sharePhoto", sharePhoto());
      break;
    default:
      break;
  }
}

void GalleryMenu::HandlePhotoFrame(Buttons b) {
  if (b == Buttons::DiscardPhoto) {
    SwithTo(ControlPage, false);
    if (MainCamera) MainCamera->setEnabled(true);
  } else if (b == Buttons::AcceptPhoto) {
    if (FlashFade) FlashFade->FadeIn(0);
    GotoCollection();
  }
}

// -------------------------------------------------------------- switching

void GalleryMenu::SwithTo(MenuPage* next_menu, bool) {
  if (!switchable(next_menu)) return;
  MenuControllerPort::onToggle();
  // The unnamed second parameter has no effect here; a switch that switchable refuses ends before
  // the toggle notice and changes nothing.
  beginSwitch(next_menu);
  leavePage(next_menu);
}

void GalleryMenu::PlayPhotoSound() {
  if (Sounds* s = Sounds::instance) s->PlaySound("PhotoShot");
}

// ---------------------------------------------------------------- leaving

void GalleryMenu::GotoCollection() {
  // The flag is stored before the scene change is scheduled, so it is already in place when the
  // main scene starts.
  Prefs::SetInt(kStartInCollectionKey, 1);
  invoke("_GotoCollection", 0.5f);
}

void GalleryMenu::_GotoCollection() { SceneManager::loadScene(kMainScene); }

// --------------------------------------------------------------- pictures

int GalleryMenu::PictureWidth(int height) {
  const int w = Screen::width(), h = Screen::height();
  if (w <= 0 || h <= 0) return height;
  // On a 1920 x 1080 screen a height of 512 gives 910.2, cut to 910, and 720 gives 1280. A screen
  // without a size yields a square picture, and a very narrow one still gets a width of 1.
  return std::max(1, int(float(height) * float(w) / float(h)));
}

std::shared_ptr<Texture2D> GalleryMenu::RenderPicture(int width, int height) {
  if (!PhotoShootCamera) {
    Log::error("GalleryMenu: no photo camera");
    return nullptr;
  }
  auto target = std::make_shared<RenderTexture>(width, height, 24);
  if (!target->create()) {
    Log::error(fmt::format("GalleryMenu: no render target of {} x {} for the picture", width, height));
    return nullptr;
  }
  // The camera is only borrowed: its own target is remembered here and put back before the read
  // result is checked, so a failed read leaves it restored as well.
  std::shared_ptr<RenderTexture> previous = PhotoShootCamera->targetTexture;
  PhotoShootCamera->targetTexture = target;
  PhotoShootCamera->Render();
  auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24, false);
  // The pixels have to be read while the new target is still attached to the camera and before it
  // is released.
  const bool read = PhotoShootCamera->readPixels(*picture);
  // The camera lets go of the target, which is released with it.
  PhotoShootCamera->targetTexture = previous;
  target->release();
  if (!read) {
    Log::error("GalleryMenu: the picture could not be read back");
    return nullptr;
  }
  return picture;
}

bool GalleryMenu::WritePicture(const std::string& name, const Texture2D& picture) {
  const std::vector<uint8_t> png = picture.encodeToPNG();
  if (png.empty()) {
    Log::error("GalleryMenu: \"" + name + "\" could not be encoded");
    return false;
  }
  return Files::writeBytes(name, png);
}

bool GalleryMenu::MakePhoto() {
  auto picture = RenderPicture(kThumbnailSize, kThumbnailSize);
  if (!picture) return false;
  if (ThePhoto) {
    if (auto* r = ThePhoto->getComponent<Renderer>())
      if (auto m = r->material(0)) m->setMainTexture(picture);
    ThePhoto->setActive(true);
  }
  const int id = SaveGame::GalleryDzbanID();
  // The studio photo object already shows the picture at this point; the check below only decides
  // whether it may replace the stored thumbnail. Without a linked loader the check is skipped.
  if (PotLoader && !PotLoader->record()) {
    Log::error(fmt::format("GalleryMenu: the studio could not show pot {}; its thumbnail is kept", id));
    return false;
  }
  const std::string name = SaveGame::thumbnailName(id) + ".png";
  if (!WritePicture(name, *picture)) {
    Log::error("GalleryMenu: the thumbnail \"" + name + "\" was not written");
    return false;
  }
  return true;
}

std::string GalleryMenu::NextPictureName() {
  // The number is used up at once, whether or not a picture follows: with 7 stored, the name is
  // "Glazely 7.png" and 8 is stored. saveToPhotoAlbum counts on only after a successful write.
  const int n = Prefs::GetInt(kPictureNameKey, 1);
  Prefs::SetInt(kPictureNameKey, n + 1);
  return fmt::format("Glazely {}.png", n);
}

bool GalleryMenu::saveToPhotoAlbum() {
  const int n = Prefs::GetInt(kPictureNameKey, 1);
  const std::string name = fmt::format("Glazely {}.png", n);
  auto picture = RenderPicture(PictureWidth(kAlbumHeight), kAlbumHeight);
  bool added = false;
  if (picture && WritePicture(name, *picture)) {
    // The count moves on once the file is written, even if the album then refuses it. The file
    // stays in the data folder in that case, and the next picture must not overwrite it.
    Prefs::SetInt(kPictureNameKey, n + 1);
    const auto file = Files::resolve(name);
    const auto copy = file ? PhotoAlbum::add(*file) : std::nullopt;
    if (copy) {
      added = true;
      Log::info("Added to gallery: " + copy->string());
      Files::remove(name);
    } else {
      // The picture stays where it was written rather than being thrown away.
      Log::error("GalleryMenu: the picture is not in the album; it stays in " + (file ? file->string() : name));
    }
  } else {
    Log::error("GalleryMenu: \"" + name + "\" could not be made");
  }
  if (added) GalleryToast::Show(kAddedToast, "Added to gallery.");
  else GalleryToast::Show(kNotSavedToast, "The picture could not be saved.");
  return added;
}

Routine GalleryMenu::sharePhoto() {
  const std::string name = NextPictureName();
  auto picture = RenderPicture(PictureWidth(kShareHeight), kShareHeight);
  shared_image_path = (DataFolder::path() / name).string();
  // Remembered before the file is written, so that _CleanShare and onDestroy can find it even if
  // the routine does not reach its end.
  shared_image_name_ = name;
  Log::info("Save photo: " + shared_image_path);
  if (!picture || !WritePicture(name, *picture)) Log::error("sharePhoto exception: the picture could not be written");

  int frames = 0;
  // Waits one frame at a time for the file to appear, for at most 300 frames, which is 5 seconds
  // at 60 frames per second. If the write failed, the wait runs out and the existence check below
  // skips the album.
  while (!Files::exists(name) && frames < kShareWaitFrames) {
    ++frames;
    co_await nextFrame();
  }
  Log::info(fmt::format("{} - {}", frames, kShareWaitFrames));

  // The desktop's share sheet: the picture joins the player's album and the
  // album opens, so it can be sent on from there.
  if (const auto file = Files::resolve(name); file && Files::exists(name)) {
    if (const auto copy = PhotoAlbum::add(*file)) {
      Log::info("Shared: " + copy->string());
      PhotoAlbum::openFolder(copy->parent_path());
    }
  }
}

void GalleryMenu::_CleanShare() {
  // The name is kept after the removal, so a later call, or onDestroy, relies on the existence
  // check to do nothing.
  if (shared_image_name_.empty() || !Files::exists(shared_image_name_)) return;
  Log::info("FILE DELETED!!");
  Files::remove(shared_image_name_);
}

}  // namespace glz
