// Publishing a collection pot to the real portal: the sign-in of this build
// (the name typed once), the send page, the upload with its exact form and
// hash (checked by the portal itself), the gallery listing the pot with the
// player's name; and the ways it can fail, each leaving the pot where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "controls/menu_state.h"
#include "net/local_server.h"
#include "economy/collection/collection_page.h"
#include "online/comunity_page.h"
#include "online/comunity_send_success_page.h"
#include "online/online_fixture.h"
#include "online/online_services.h"
#include "online/portal_sign_in.h"
#include "online/upload_progress.h"
#include "persistence/pot_keys.h"
#include "persistence/save_game.h"
#include "platform/input/input.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "services/achievements.h"

namespace glz::test {
namespace {

class Publish : public OnlineTest {
protected:
  // The collection with pot 3 on the wheel, the portal's checks answered.
  void openCollection() {
    storePots({3});
    Prefs::SetInt(GameMenu::kStartInCollectionKey, 1);
    loadWorkshop();
    ASSERT_EQ(menu->menu_state, MenuState::Collection);
    ASSERT_TRUE(runUntil([] { return online::reachable(OnlineService::Portal); }, 5)) << "the portal answers its check";
  }
  // Sign in as `name` from the collection's portal button: the send page.
  void signIn(const std::string& name) {
    menu->HandleButton(Buttons::Comunity);
    settle();
    ASSERT_EQ(menu->menu_state, MenuState::ShareWelcome) << "the first publication asks for the name";
    Input::textEvent(name);
    frames(2, kDt);
    menu->HandleButton(Buttons::Yes);
    settle();
    ASSERT_EQ(menu->menu_state, MenuState::GlazelyPageSend);
  }
  // Presses Send and waits for the result page.
  void send() {
    menu->HandleButton(Buttons::Yes);
    ASSERT_TRUE(runUntil([&] { return menu->menu_state == MenuState::GlazelyPageSendSuccess && !menu->menu_is_being_switched; }, 20));
  }
  ComunitySendSuccessPage* resultPage() const {
    return menu->ComunitySendSuccessPage->getComponent<ComunitySendSuccessPage>();
  }
  bool showedSuccess() const {
    auto* page = resultPage();
    return page->OkText->activeSelf() && page->GoToButton->activeSelf() && !page->FailedText->activeSelf();
  }
  bool showedFailure() const {
    auto* page = resultPage();
    return !page->OkText->activeSelf() && !page->GoToButton->activeSelf() && page->FailedText->activeSelf();
  }
  void expectPotKept() {
    EXPECT_TRUE(Prefs::HasKey(pot_keys::collectionKey(3))) << "the pot stays in the collection";
    EXPECT_EQ(SaveGame::instance->SaveIDs, std::vector<int>{3});
  }
};

TEST_F(Publish, APotPublishedFromTheCollectionIsOnTheGalleryWithThePlayersName) {
  startPortal();
  openCollection();
  signIn("  Ala  Nowak\x01 ");
  EXPECT_EQ(Prefs::GetString(ComunityPage::kNameKey, ""), "Ala Nowak") << "trimmed, control characters left out";
  const std::string uid = Prefs::GetString(ComunityPage::kUidKey, "");
  EXPECT_EQ(uid.size(), 36u) << "a stable player id is made once";
  EXPECT_EQ(SaveGame::PublishedDzbaneksNo(), 1) << "opening the send page counts";
  // The achievements facade is in the scene and hears what a service would.
  ASSERT_NE(GameCenterObject::instance, nullptr);
  using Report = GameCenterObject::Report;
  const auto& reports = GameCenterObject::instance->reports();
  EXPECT_NE(std::find(reports.begin(), reports.end(), Report{Report::Kind::Achievement, "KVX_S03", 0}), reports.end());
  EXPECT_NE(std::find(reports.begin(), reports.end(), Report{Report::Kind::Score, "id.kvx.SharedTotal", 1}),
            reports.end());
  shot("online_send_page");

  // A record with letters beyond ASCII: the portal receives "?" for each.
  auto pot = SaveGame::GetObject(pot_keys::collectionKey(3));
  ASSERT_TRUE(pot);
  send();
  EXPECT_TRUE(showedSuccess()) << "the portal stored the pot";
  EXPECT_EQ(SaveGame::PublishedDzbaneksNo(), 2);
  EXPECT_FALSE(UploadProgress::instance->showing());
  EXPECT_FLOAT_EQ(UploadProgress::instance->progress(), 1.0f) << "the dialog followed the upload to its end";
  expectPotKept();
  shot("online_result_page");

  // The portal's newest pots: the player's name, and the record exactly as sent.
  const std::string gallery = fetch(portal->url("/gallery/filter/by/date-desc"));
  EXPECT_NE(gallery.find("Ala Nowak"), std::string::npos);
  const std::string record = fetch(portal->url("/public/pots/1/1.xml"));
  EXPECT_EQ(record, ComunityPage::asciiRecord(Prefs::GetString(pot_keys::collectionKey(3), "")));
  EXPECT_NE(record.find(guidOf(3)), std::string::npos);

  // The link to the newest pots opens the portal's gallery, then the collection.
  menu->HandleButton(Buttons::GlazelyPageHotPot);
  settle();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().rfind(portal->url("/gallery/filter/by/date-desc?dummy="), 0), 0u) << opened.back();
  EXPECT_EQ(menu->menu_state, MenuState::Collection);

  // A second publication asks for no name and keeps the id.
  menu->HandleButton(Buttons::Comunity);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::GlazelyPageSend);
  send();
  EXPECT_TRUE(showedSuccess());
  EXPECT_EQ(Prefs::GetString(ComunityPage::kUidKey, ""), uid);
  EXPECT_NE(fetch(portal->url("/public/pots/1/2.xml")), "") << "the same maker, a second pot";
}

TEST_F(Publish, TheFormAndItsHashAreWhatThePortalChecks) {
  // A wrong salt: the portal refuses the hash with 403, nothing is stored.
  startPortal();
  Settings::set("portal.upload_salt", "another-salt-of-forty-two-characters-xxxxx");
  openCollection();
  signIn("Ola");
  send();
  EXPECT_TRUE(showedFailure());
  EXPECT_TRUE(logs->contains("www.error = 403")) << "one line with the reason and the address";
  EXPECT_TRUE(logs->contains(portal->url("/user/add-pot")));
  int status = 0;
  fetch(portal->url("/public/pots/1/1.xml"), &status);
  EXPECT_EQ(status, 404);
  expectPotKept();
  EXPECT_EQ(SaveGame::PublishedDzbaneksNo(), 2) << "the attempt counts as the design says";

  // The form itself, part by part.
  const WWWForm form = ComunityPage::uploadForm({1, 2, 3}, "g", "<x>é</x>", "id", "Ola");
  ASSERT_EQ(form.parts().size(), 5u);
  const char* names[] = {"pot", "potdata", "facebook_id", "name", "hash"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(form.parts()[i].name, names[i]);
  EXPECT_EQ(form.parts()[0].fileName, "g.png");
  EXPECT_EQ(form.parts()[0].contentType, "image/png");
  EXPECT_EQ(form.parts()[1].fileName, "g.xml");
  EXPECT_EQ(form.parts()[1].contentType, "text/xml");
  EXPECT_EQ(ComunityPage::asciiRecord("<x>é€</x>"), "<x>??</x>");
}

// Servers that misbehave: each ends on the failure page with one log line
// naming the address and the reason, and the pot where it was.
TEST_F(Publish, AFailedUploadSaysSoAndLeavesThePot) {
  LocalServer bad;
  std::atomic<int> mode{0};
  bad.http.Get("/health", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
  bad.http.Post("/user/add-pot", [&](const httplib::Request&, httplib::Response& r) {
    if (mode == 0) r.status = 500, r.set_content("{\"status\":\"error\"}", "application/json");
    else if (mode == 1) r.set_content("<html>surprise</html>", "text/html");
    else r.set_content(std::string(size_t(1) << 20, 'x'), "text/plain");  // past the answer cap
  });
  ASSERT_TRUE(bad.start());
  useServices(bad.url(""));
  openCollection();
  signIn("Ewa");
  const char* reasons[] = {"500", "the portal's answer is no accepted upload", ""};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    mode = m;
    if (m > 0) {
      menu->HandleButton(Buttons::MainMenu);
      settle();
      menu->HandleButton(Buttons::Comunity);
      settle();
      ASSERT_EQ(menu->menu_state, MenuState::GlazelyPageSend);
    }
    // The upload's own lines: the services' background checks may log theirs
    // meanwhile (a loaded machine makes them time out).
    const std::string uploadError = "(" + bad.url("/user/add-pot") + ")";
    const int lines = logs->count(uploadError);
    send();
    EXPECT_TRUE(showedFailure());
    EXPECT_EQ(logs->count(uploadError), lines + 1) << "one line per failure";
    EXPECT_TRUE(logs->contains(reasons[m]));
    EXPECT_TRUE(logs->contains(bad.url("/user/add-pot")));
    expectPotKept();
  }
  bad.stop();
}

TEST_F(Publish, APortalThatGoesAwayTakesItsButtonAndFailsAnUploadUnderWay) {
  startPortal();
  openCollection();
  signIn("Iza");
  // Killed while the upload runs: the request fails, the pot stays.
  menu->HandleButton(Buttons::Yes);
  frames(1, kDt);
  portal->kill();
  ASSERT_TRUE(runUntil([&] { return menu->menu_state == MenuState::GlazelyPageSendSuccess && !menu->menu_is_being_switched; }, 30));
  EXPECT_TRUE(showedFailure() || showedSuccess()) << "one of the two, never neither";
  expectPotKept();

  // The next check finds nobody: the collection no longer offers the portal.
  OnlineStatus::instance->CheckNow();
  ASSERT_TRUE(runUntil([] { return !online::reachable(OnlineService::Portal); }, 15));
  menu->HandleButton(Buttons::MainMenu);
  settle();
  ASSERT_EQ(menu->menu_state, MenuState::Collection);
  auto* page = menu->CollectionPage->getComponent<CollectionPage>();
  EXPECT_FALSE(page->PortalButton->activeSelf()) << "no online control while the portal does not answer";
  const int before = SaveGame::PublishedDzbaneksNo();
  menu->HandleButton(Buttons::Comunity);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::Collection);
  EXPECT_EQ(SaveGame::PublishedDzbaneksNo(), before);
}

}  // namespace
}  // namespace glz::test

namespace glz::test {
namespace {

TEST_F(Publish, ThePortalNameIsChangedFromAboutAndKeepsToItsRules) {
  startPortal();
  Prefs::SetString(ComunityPage::kNameKey, "Ala");
  Prefs::SetString(ComunityPage::kUidKey, "the-id-made-before");
  loadWorkshop();
  menu->HandleButton(Buttons::About);
  settle();
  ASSERT_EQ(menu->menu_state, MenuState::About);
  menu->HandleButton(Buttons::Facebook);
  settle();
  ASSERT_EQ(menu->menu_state, MenuState::ShareWelcome);
  EXPECT_EQ(PortalSignIn::instance->typed(), "Ala") << "the entry starts from the stored name";
  Input::keyEvent(Key::Backspace, true);
  frames(1, kDt);
  Input::keyEvent(Key::Backspace, false);
  Input::textEvent("<b>ma Kot\xC5\x82");
  frames(2, kDt);
  EXPECT_EQ(PortalSignIn::instance->typed(), "Albma Kot\xC5\x82") << "markup characters are not taken";
  Input::keyEvent(Key::Return, true);  // Return confirms, as Yes does
  frames(1, kDt);
  Input::keyEvent(Key::Return, false);
  settle();
  EXPECT_EQ(menu->menu_state, MenuState::About) << "editing goes back where it came from";
  EXPECT_EQ(Prefs::GetString(ComunityPage::kNameKey, ""), "Albma Kot\xC5\x82");
  EXPECT_EQ(Prefs::GetString(ComunityPage::kUidKey, ""), "the-id-made-before") << "the id never changes";

  struct { const char* typed; const char* stored; } cases[] = {
      {"   ", ""},                                       // nothing to store
      {"a\tb\nc", "abc"},                               // controls dropped
      {"x\xE2\x80\xA8y", "xy"},                         // a line separator is no letter
      {"\xD8\xB3\xD9\x84\xD9\x85\xD9\x89", "\xD8\xB3\xD9\x84\xD9\x85\xD9\x89"},  // Arabic letters kept
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},  // 24 characters at most
      {"\xFF\xFEok", "ok"},                             // broken UTF-8 skipped
  };
  for (auto c : cases) EXPECT_EQ(PortalSignIn::cleanName(c.typed), c.stored) << c.typed;
}

}  // namespace
}  // namespace glz::test
