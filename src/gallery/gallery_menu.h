#pragma once
// GalleryMenu: the photo studio's menu controller. Two pages — the control
// page (exit, take the photo, next background, save or share a picture) and
// the photo frame page — switched with the workshop's page protocol
// (MenuController) in a reduced form: the overlay clips "Gallery Fade In" /
// "Gallery Fade Out", no themes, no scene camera moves, no input blocking.
//
// A visit is either browsing (the collection's Gallery button; "Gallery Mode"
// was 1: the player may leave and share) or the obligatory photo of a pot just
// finished (the exit is hidden: the player must take the pot's collection
// photo, which becomes its thumbnail "Dzban<id>.png"). Either way it ends by
// loading "Glazely" with "Start In Collection" = 1. Once the visit is ending
// (zrobione) every press is dropped.
//
// Pictures: the thumbnail is 256 x 256; a saved picture is 512 pixels high and
// a shared one 720, as wide as the screen's shape makes them. Saved and shared
// pictures are numbered from "PictureName" ("Glazely <n>.png") and go to the
// player's Pictures/Glazely folder (gallery_photo_album.h).
#include <memory>
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "controls/menu_controller.h"
#include "controls/menu_page.h"
#include "controls/menu_state.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace glz {

class Camera;
class FastGUITextureC;
class GalleryScreenFader;
class LoaderGalerii;
class Material;

class GalleryMenu : public MenuController, public Manager<GalleryMenu> {
  GLZ_COMPONENT(GalleryMenu)
public:
  static constexpr const char* kFadeInClip = "Gallery Fade In";
  static constexpr const char* kFadeOutClip = "Gallery Fade Out";
  static constexpr const char* kGalleryModeKey = "Gallery Mode";
  static constexpr const char* kPictureNameKey = "PictureName";
  static constexpr const char* kSuperTutorialStepKey = "SuperTutorialStep";
  static constexpr const char* kStartInCollectionKey = "Start In Collection";
  static constexpr const char* kMainScene = "Glazely";
  static constexpr int kThumbnailSize = 256;
  static constexpr int kAlbumHeight = 512;
  static constexpr int kShareHeight = 720;
  static constexpr int kShareWaitFrames = 300;
  static constexpr int kTutorialPulseStep = 5;
  // Text ids of the toasts.
  static constexpr const char* kAddedToast = "ID_GALLERY_ADDED";
  static constexpr const char* kNotSavedToast = "ID_GALLERY_NOT_SAVED";

  GalleryMenu();
  ~GalleryMenu() override;

  // ---- scene fields, in declaration order (the overlay, the page on
  // screen and the GUI camera are MenuController's) ----
  MenuPage* ControlPage = nullptr;
  MenuPage* PhotoFramePage = nullptr;
  GameObject* ExitButton = nullptr;
  GameObject* PhotoAlbumButton = nullptr;
  GameObject* PhotoShareButton = nullptr;
  Camera* PhotoShootCamera = nullptr;
  GameObject* ThePhoto = nullptr;
  bool ObligatoryPhoto = false;
  GalleryScreenFader* FlashFade = nullptr;
  Camera* MainCamera = nullptr;
  int super_tutorial_step = 0;
  FastGUITextureC* SuperTutorialTarget = nullptr;
  std::string shared_image_path;
  bool zrobione = false;
  // The pot loader: a studio that could not rebuild the stored pot shows a
  // stand-in, whose photo must not become that pot's thumbnail.
  LoaderGalerii* PotLoader = nullptr;

  // ---- the page protocol ----
  void HandleButton(Buttons id) override;
  void SwithTo(MenuPage* next_menu, bool podmien);

  // ---- leaving and pictures ----
  void GotoCollection();
  void _GotoCollection();
  // The collection thumbnail; false (logged) when it was not written.
  bool MakePhoto();
  // A picture into the player's album; false (logged) when it did not get there.
  bool saveToPhotoAlbum();
  // Runs across frames (routine "sharePhoto").
  Routine sharePhoto();
  void _CleanShare();

  // The photo camera's picture at this size; null (logged) when it could not be rendered.
  std::shared_ptr<Texture2D> RenderPicture(int width, int height);
  // Width of a picture `height` pixels high with the screen's shape.
  static int PictureWidth(int height);

  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

private:
  void HandleControl(Buttons b);
  void HandlePhotoFrame(Buttons b);
  void PlayPhotoSound();
  std::vector<MenuPage*> fadedPages() const override { return {ControlPage, PhotoFramePage}; }
  // The photo itself keeps its look while the pages fade.
  const GameObject* keptOutOfFade() const override { return ThePhoto; }
  // Numbers and names the next picture: "Glazely <n>.png", "PictureName" = n + 1.
  static std::string NextPictureName();
  static bool WritePicture(const std::string& name, const Texture2D& picture);

  std::string shared_image_name_;  // shared_image_path inside the data folder
};

}  // namespace glz
