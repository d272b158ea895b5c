// The studio's menu: the two kinds of visit, leaving, the collection photo,
// and the pictures saved to the album and shared.
#include <gtest/gtest.h>

#include <fstream>

#include "gallery/gallery_photo_album.h"
#include "gallery/gallery_screen_fader.h"
#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "services/achievements.h"
#include "widgets/fast_gui_texture.h"

namespace glz::test {
namespace {

namespace fs = std::filesystem;

// The outcome of readFileBytes is dropped, so a file that could not be read is not reported here.
// Tests notice it through what they compare afterwards.
std::vector<uint8_t> bytesOf(const fs::path& p) {
  std::vector<uint8_t> b;
  readFileBytes(p.string(), b);
  return b;
}

// Decodes the whole file in one go and ignores whether that worked. Callers therefore compare
// width and height, which is also how they tell a real picture from some other file.
Image pictureAt(const fs::path& p) {
  Image img;
  const auto b = bytesOf(p);
  decodeImage(b.data(), b.size(), img);
  return img;
}

class StudioMenu : public Studio {
protected:
  // Press and release each get a frame of their own, so the studio sees the key go down in one
  // frame and up in the next. A call costs two frames and leaves the key released, ready for
  // another press.
  void escape() {
    Input::keyEvent(Key::Escape, true);
    frames(1);
    Input::keyEvent(Key::Escape, false);
    frames(1);
  }
  // Reads the live colour of the fader's material, so the answer depends on how many frames have
  // run. The menu must be loaded: nothing on the way is checked for null.
  Color faderColour() const { return menu()->FlashFade->getComponent<Renderer>()->material()->color(); }
};

TEST_F(StudioMenu, TheObligatoryPhotoCannotBeLeftWithoutIt) {
  visit(toXml(decoratedPot()), false);
  EXPECT_TRUE(menu()->ObligatoryPhoto);
  EXPECT_FALSE(menu()->ExitButton->activeSelf());
  EXPECT_FALSE(menu()->PhotoShareButton->activeSelf());
  EXPECT_FALSE(menu()->PhotoAlbumButton->activeSelf());
  // The fallback of -1 tells a key that is missing from one that holds 0.
  EXPECT_EQ(Prefs::GetInt("Gallery Mode", -1), 0);
  escape();
  // A departure started by Escape would need time to fade and load the next scene. The wait makes
  // the check of left() below mean that none was started, not that it was still under way.
  frames(120);
  EXPECT_FALSE(menu()->zrobione) << "Escape does nothing while the exit is hidden";
  EXPECT_FALSE(left());
}

TEST_F(StudioMenu, ABrowsingVisitMayBeLeftWithEscapeAndReturnsToTheCollection) {
  visit(toXml(decoratedPot()), true);
  EXPECT_FALSE(menu()->ObligatoryPhoto);
  EXPECT_TRUE(menu()->ExitButton->activeSelf());
  EXPECT_TRUE(menu()->PhotoShareButton->activeSelf());
  EXPECT_FALSE(menu()->PhotoAlbumButton->activeSelf());
  EXPECT_EQ(Prefs::GetInt("Gallery Mode", -1), 0) << "read, then cleared";
  escape();
  EXPECT_TRUE(menu()->zrobione);
  // The fader is looked at before runUntilLeft, because it is reached through the studio's menu
  // and the next scene is an empty one.
  frames(20);
  EXPECT_EQ(faderColour(), Color::black()) << "the screen went fully black";
  ASSERT_TRUE(runUntilLeft(120));
  // SetUp deletes all prefs, so a 1 here can only have been written during this visit.
  EXPECT_EQ(Prefs::GetInt("Start In Collection", 0), 1);
}

TEST_F(StudioMenu, TakingThePhotoInABrowsingVisitReplacesTheThumbnail) {
  std::filesystem::create_directories(dir / "data");
  // The folder has to exist first, as a stream does not create one. The temporary stream closes at
  // the end of the statement, so the text is on disk before the visit starts. Being plain text, it
  // cannot pass for the 256 x 256 picture expected later.
  std::ofstream(dataFile("Dzban5.png")) << "an older thumbnail";
  visit(toXml(decoratedPot()), true);
  // The achievement facade comes along from the workshop.
  build(R"({"objects": [{"name": "Game Center", "components": [{"type": "GameCenterObject"}]}]})");
  // Remembered before the photo, so that a background change pressed afterwards would show up as a
  // different index.
  const int shown = theme()->currentTheme;
  menu()->HandleButton(Buttons::TakePhoto);
  ASSERT_NE(GameCenterObject::instance, nullptr);
  ASSERT_FALSE(GameCenterObject::instance->reports().empty());
  EXPECT_EQ(GameCenterObject::instance->reports().back().ID, "KVX_E02");
  // No frame has run since the button was handled: the report, the end of the visit, the disabled
  // camera and the written thumbnail must all come from the HandleButton call itself.
  EXPECT_TRUE(menu()->zrobione);
  EXPECT_FALSE(menu()->MainCamera->enabled());
  const Image thumb = pictureAt(dataFile("Dzban5.png"));
  EXPECT_EQ(thumb.width, 256);
  EXPECT_EQ(thumb.height, 256);
  EXPECT_TRUE(menu()->ThePhoto->activeSelf()) << "the photo shows while the flash fades";

  menu()->HandleButton(Buttons::ChangeBackground);
  menu()->HandleButton(Buttons::ExitGallery);
  EXPECT_EQ(theme()->currentTheme, shown) << "presses after the photo are dropped";
  // Long enough for the flash to finish, yet still inside the studio, where the fader can be read.
  frames(22);
  EXPECT_EQ(faderColour(), Color::black()) << "the flash ends in black and stays";
  ASSERT_TRUE(runUntilLeft(120));
  EXPECT_EQ(Prefs::GetInt("Start In Collection", 0), 1);
}

TEST_F(StudioMenu, AStudioThatCouldNotShowThePotKeepsItsThumbnail) {
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dataFile("Dzban5.png")) << "the pot's own thumbnail";
  // The record is deliberately not a pot. The slot is still 5, so a thumbnail written by mistake
  // would land on the file prepared above.
  visit("<not a pot", true);
  menu()->HandleButton(Buttons::TakePhoto);
  std::string kept;
  // The prepared text has no line break, so one getline reads the whole file. A picture written
  // over it would give a different string.
  std::getline(std::ifstream(dataFile("Dzban5.png")), kept);
  EXPECT_EQ(kept, "the pot's own thumbnail");
  EXPECT_TRUE(log->contains("its thumbnail is kept"));
  EXPECT_TRUE(runUntilLeft(200)) << "the visit still ends";
}

TEST_F(StudioMenu, SharedAndSavedPicturesAreNumberedAndEndUpOnlyInTheAlbum) {
  visit(toXml(decoratedPot()), true);
  // PictureName holds the number the next picture will get. A missing key counts as 1, hence the
  // fallback, and it moves to 2 and then 3 as the two pictures below are made.
  EXPECT_EQ(Prefs::GetInt("PictureName", 1), 1);

  // Sharing: the picture is written, waited for, copied into the album and
  // the album is opened; the copy in the data folder goes when the game resumes.
  menu()->HandleButton(Buttons::SharePhoto);
  // Unlike the buttons that act at once, sharing is spread over frames, so the results are checked
  // only after these two.
  frames(2);
  EXPECT_EQ(Prefs::GetInt("PictureName", 1), 2);
  EXPECT_TRUE(log->contains("Save photo: " + dataFile("Glazely 1.png").string()));
  EXPECT_TRUE(log->contains("0 - 300"));
  EXPECT_TRUE(fs::exists(dataFile("Glazely 1.png")));
  ASSERT_TRUE(fs::exists(albumFolder() / "Glazely 1.png"));
  EXPECT_EQ(pictureAt(albumFolder() / "Glazely 1.png").height, 720);
  // The width follows the 270 x 480 screen: 720 * 270 / 480 = 405, so the shared picture keeps the
  // screen's proportions.
  EXPECT_EQ(pictureAt(albumFolder() / "Glazely 1.png").width, 720 * 270 / 480);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], albumFolder());
  EXPECT_FALSE(menu()->zrobione) << "sharing does not end the visit";
  // Pausing and resuming plays the part of the player going to the album and coming back. The
  // clean-up hangs on the resume and needs some frames after it.
  world->pause(true);
  world->pause(false);
  frames(40);
  EXPECT_FALSE(fs::exists(dataFile("Glazely 1.png")));
  EXPECT_TRUE(log->contains("FILE DELETED!!"));

  // Saving to the album: numbered on, never left in the data folder.
  menu()->HandleButton(Buttons::TakePhoto2);
  // Checked without running a frame: numbering, writing, copying to the album and removing the
  // copy in the data folder are all done when HandleButton returns.
  EXPECT_EQ(Prefs::GetInt("PictureName", 1), 3);
  ASSERT_TRUE(fs::exists(albumFolder() / "Glazely 2.png"));
  EXPECT_EQ(pictureAt(albumFolder() / "Glazely 2.png").height, 512);
  // Again the screen's proportions at a smaller height: 512 * 270 / 480 = 288.
  EXPECT_EQ(pictureAt(albumFolder() / "Glazely 2.png").width, 512 * 270 / 480);
  EXPECT_FALSE(fs::exists(dataFile("Glazely 2.png")));
  EXPECT_TRUE(log->contains("Toast: Added to gallery."));
  EXPECT_TRUE(menu()->zrobione);
  ASSERT_TRUE(runUntilLeft(120));
  EXPECT_FALSE(fs::exists(dataFile("Dzban5.png"))) << "no thumbnail from an album picture";
}

TEST_F(StudioMenu, APictureTheAlbumCannotTakeIsKeptAndNotReportedAsSaved) {
  fs::create_directories(dir / "pictures");
  // A regular file now holds the album's path, so no folder of that name can be created and the
  // copy has to fail. Only the parent folder is made beforehand.
  std::ofstream(albumFolder()) << "a file where the album folder would be";
  visit(toXml(decoratedPot()), true);
  menu()->HandleButton(Buttons::TakePhoto2);
  EXPECT_FALSE(log->contains("Toast: Added to gallery."));
  EXPECT_TRUE(log->contains("Toast: The picture could not be saved."));
  EXPECT_TRUE(fs::exists(dataFile("Glazely 1.png"))) << "the picture stays where it was written";
}

TEST_F(StudioMenu, ChangeBackgroundStepsThroughTheSevenBackgroundsAndWraps) {
  visit(toXml(decoratedPot()), true);
  Theme2& t = *theme();
  EXPECT_EQ(t.currentTheme, Theme2::kPlain);
  auto texture = [](GameObject* wall) { return wall->getComponent<Renderer>()->material()->mainTexture(); };
  const char* names[7] = {"cottage_", "gallery_", "hall_", "hangings_", "japan_", "neandertal_", ""};
  // Eight presses cover one full round and the first step of the next.
  for (int press = 1; press <= 8; ++press) {
    menu()->HandleButton(Buttons::ChangeBackground);
    // Press 1 shows index 0, press 6 index 5, press 7 index 6, and press 8 is back at 0.
    const int bg = press % 7 == 0 ? 6 : (press - 1) % 7;
    // This one is fatal because the texture names below are built from the same index; going on
    // would only repeat the failure for each wall.
    ASSERT_EQ(t.currentTheme, bg) << press;
    const std::string base = std::string("_photothemes/bkg_") + names[bg] + "preview";
    // The walls come in pairs: 2 and 4 carry the base picture, 1 and 3 its "_blue" variant, while
    // the ground has a texture of its own.
    EXPECT_EQ(texture(t.wall2), Resources::load<Texture2D>(base)) << press;
    EXPECT_EQ(texture(t.wall4), Resources::load<Texture2D>(base)) << press;
    EXPECT_EQ(texture(t.wall1), Resources::load<Texture2D>(base + "_blue")) << press;
    EXPECT_EQ(texture(t.wall3), Resources::load<Texture2D>(base + "_blue")) << press;
    EXPECT_EQ(texture(t.ground), Resources::load<Texture2D>(base + "_ground")) << press;
  }
  t.setWallTextures(42);
  EXPECT_EQ(texture(t.wall2), Resources::load<Texture2D>("_photothemes/bkg_preview")) << "any other index: the plain studio";
}

TEST_F(StudioMenu, ThePhotoFramePageIsLeftByKeepingOrDiscardingThePhoto) {
  visit(toXml(decoratedPot()), true);
  // Switched off by hand, as taking a photo does, so that the check after DiscardPhoto proves the
  // button turns the camera on again.
  menu()->MainCamera->setEnabled(false);
  // SwithTo only starts the change of page. menu_state keeps its old value until the change is
  // over, and buttons are judged by that state.
  menu()->SwithTo(menu()->PhotoFramePage, false);
  menu()->HandleButton(Buttons::AcceptPhoto);  // still the control page until the switch ends
  EXPECT_FALSE(menu()->zrobione);
  // Waits for the state instead of a fixed time. The bound of 60 frames turns a switch that never
  // ends into a failed check instead of an endless loop.
  for (int i = 0; i < 60 && menu()->menu_state != MenuState::GalleryPhotoFrame; ++i) frames(1);
  ASSERT_EQ(menu()->menu_state, MenuState::GalleryPhotoFrame);
  menu()->HandleButton(Buttons::DiscardPhoto);
  EXPECT_TRUE(menu()->MainCamera->enabled());
  for (int i = 0; i < 60 && menu()->menu_state != MenuState::GalleryControl; ++i) frames(1);
  ASSERT_EQ(menu()->menu_state, MenuState::GalleryControl);
  menu()->SwithTo(menu()->PhotoFramePage, false);
  for (int i = 0; i < 60 && menu()->menu_state != MenuState::GalleryPhotoFrame; ++i) frames(1);
  // The same press that was ignored during the first switch now counts, since the photo frame page
  // is the current state.
  menu()->HandleButton(Buttons::AcceptPhoto);
  ASSERT_TRUE(runUntilLeft(120));
}

TEST_F(StudioMenu, InTheButtonGuidesFifthStepTheCameraButtonPulses) {
  // Stored before the visit, so the step is already there when the scene loads.
  Prefs::SetInt("SuperTutorialStep", 5);
  visit(toXml(decoratedPot()), false);
  auto* target = menu()->SuperTutorialTarget;
  ASSERT_NE(target, nullptr);
  // The two start at opposite ends, so the samples alone decide where they finish.
  float lo = 1, hi = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lo = std::min(lo, target->_alpha);
    hi = std::max(hi, target->_alpha);
  }
  // Both limits must be passed within the 60 frames. A steady alpha, whatever its value, fails at
  // least one of them.
  EXPECT_LT(lo, 0.1f);
  EXPECT_GT(hi, 0.9f);
}

}  // namespace
}  // namespace glz::test
