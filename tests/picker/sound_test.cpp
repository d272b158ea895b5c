// The workshop's sounds on their events, in the scene as the game loads it:
// each event raises its cue and the room's Sounds plays the source linked for
// it; the wheel's hum follows the wheel's speed; the silent driver decodes
// none of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/button.h"
#include "controls/buttons/commons.h"
#include "controls/sound_cues.h"
#include "economy/auction/sell.h"
#include "mail/mail_box.h"
#include "persistence/save_game.h"
#include "picker/workshop.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "pot/potter_wheel.h"
#include "themes/sounds.h"

namespace glz::test {
namespace {

class WorkshopSounds : public Workshop {
protected:
  void SetUp() override {
    Workshop::SetUp();
    if (HasFatalFailure()) return;
    enterShaping();
    sounds = Sounds::instance;
    ASSERT_NE(sounds, nullptr);
    connection = Connection<SoundCue>(SoundCues::onCue, [this](SoundCue c) { heard.push_back(c); });
  }
  template <class T>
  T* find() {
    for (auto& o : world->objects())
      if (T* c = o->getComponent<T>()) return c;
    return nullptr;
  }
  // A finger on the pot's belly, moved a little every frame, then lifted.
  void shapeFor(int frameCount) {
    const float y = picker->controlPoints()[3]->position().y;
    const Vector2 at = screenOf({1.0f, y, 0}), end = screenOf({1.3f, y, 0});
    Input::pointerDown(0, at);
    frames(1, kDt);
    for (int k = 1; k <= frameCount; ++k) {
      Input::pointerMove(0, at + (end - at) * (float(k) / float(frameCount)));
      frames(1, kDt);
    }
    Input::pointerUp(0, end);
    frames(1, kDt);
  }

  Sounds* sounds = nullptr;
  std::vector<SoundCue> heard;
  Connection<SoundCue> connection;
};

TEST_F(WorkshopSounds, EachEventRaisesItsCueAndTheRoomPlaysItsSound) {
  // Mails 0 and 1 received, the first read: the next visit delivers the second.
  Prefs::SetString(MailBox::kUnlockedEmailsKey, "0,1,");
  MailBox::MailsNo(2);
  SaveGame::FirstEmail(1);
  SaveGame::MaxMail(0);
  SaveGame::ReadedMail(0);
  Button* button = nullptr;
  for (auto& o : world->objects())
    if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled() && b->has_collider &&
                                              b->ButtonID == Buttons::Undo)
      button = b;
  ASSERT_NE(button, nullptr) << "the shaping page has its undo button";
  Sell* sell = find<Sell>();
  ASSERT_NE(sell, nullptr);

  const struct Case {
    const char* what;
    std::function<void()> event;
    std::vector<SoundCue> cues;
    AudioSource* plays;
  } cases[] = {
      {"a tap on a control",
       [&] {
         const Vector3 s = Commons::guiCamera()->worldToScreenPoint(button->transform().position());
         Input::pointerDown(0, {s.x, s.y});
         frames(1, kDt);
         Input::pointerUp(0, {s.x, s.y});
         frames(1, kDt);
       },
       {SoundCue::Tap}, sounds->Tap},
      {"the finger on the clay", [&] { shapeFor(20); }, {SoundCue::ClayTouch, SoundCue::ClayRelease}, sounds->Clay},
      {"the third knock", [&] { sell->AuctionFinish1(); }, {SoundCue::Sale}, sounds->Sale},
      {"the sale's coin shower", [&] { sell->AuctionFinish2(); }, {SoundCue::Coins}, sounds->Coins},
      {"a new mail", [&] { EXPECT_TRUE(MailBox::instance->MailProgression()); }, {SoundCue::Mail}, sounds->Mail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.plays, nullptr) << "linked in the scene";
    c.plays->stop();
    heard.clear();
    c.event();
    EXPECT_EQ(heard, c.cues);
    EXPECT_TRUE(c.plays->isPlaying());
    EXPECT_FALSE(c.plays->clip->decoded()) << "nothing is decoded with the silent driver";
  }
  // The clay loop fades out after the finger and stops.
  run(1);
  EXPECT_FALSE(sounds->Clay->isPlaying());
}

TEST_F(WorkshopSounds, TheHumFollowsTheWheelAndTheWhirrComesInAtSpeed) {
  PotterWheel& wheel = *PotterWheel::instance;
  ASSERT_NE(wheel.Hum, nullptr);
  ASSERT_NE(wheel.Whirr, nullptr);
  run(2);  // shaping: speed 16
  EXPECT_TRUE(wheel.Hum->isPlaying());
  EXPECT_NEAR(wheel.Hum->volume, wheel.HumVolume, 0.01f);
  const float whirrAtShaping = wheel.Whirr->volume;
  EXPECT_GT(whirrAtShaping, 0.2f * wheel.WhirrVolume);
  EXPECT_LT(whirrAtShaping, wheel.WhirrVolume);
  wheel.PredkoscObrotu = 48;  // a swipe's push: faster still, and brighter
  frames(1, kDt);
  EXPECT_NEAR(wheel.Whirr->volume, wheel.WhirrVolume, 0.01f);
  picker->ActivateMode(ToolMode::None);  // idle: speed 1
  run(3);
  EXPECT_TRUE(wheel.Hum->isPlaying());
  EXPECT_LT(wheel.Hum->volume, 0.2f * wheel.HumVolume);
  EXPECT_FALSE(wheel.Whirr->isPlaying()) << "silent at a slow turn";
  EXPECT_FALSE(wheel.Hum->clip->decoded());
}

}  // namespace
}  // namespace glz::test
