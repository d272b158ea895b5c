// The news banner and the public counters against the real portal: the
// operator changes the news on the portal and the next start shows them
// with the unread mark until the news page is opened; a counter raised with
// the key shared with the portal, and refused without it.
#include <gtest/gtest.h>

#include "controls/menu_state.h"
#include "online/news.h"
#include "online/online_fixture.h"
#include "online/online_services.h"
#include "online/web_counters.h"
#include "platform/core/manager.h"
#include "platform/core/scene.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

// Plays the workshop against a portal process started by the test and checks what the news banner
// and the counters make of its answers. News, where a test has any, is set by portal commands
// before the scene loads, since the banner fetches it at start; startNews then runs frames until
// the fetching is over. The mark depends on the portal's version and the last one read, which is
// kept in Prefs and so outlives a scene load. The counter test uses the same portal but none of
// the news helpers.
class NewsBanner : public OnlineTest {
protected:
  std::string picture(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(64 * 32 * 4);
    // One flat opaque colour, so a single pixel is enough to tell which picture the banner
    // received.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
    std::vector<uint8_t> png;
    encodePng(rgba.data(), 64, 32, png);
    const std::string path = (data.path() / name).string();
    writeFileBytes(path, png);
    return path;
  }
  void setNews(const std::string& picturePath, int version, const std::string& link) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(portal->runCommand({"news", "--picture", picturePath, "--version", std::to_string(version), "--link", link}), 0);
  }
  News* startNews() {
    News* news = News::instance;
    // ASSERT cannot be used in a function that returns a value, so a missing banner is recorded
    // here and the null is left for the caller to assert on.
    EXPECT_NE(news, nullptr);
    if (!news) return nullptr;
    // Failed downloads count as finished too: without news the picture and the link answer 404,
    // and the count still reaches 3.
    EXPECT_TRUE(runUntil([&] { return news->finished() == 3; }, 10));
    return news;
  }
  static bool markShown(News& news) {
    // The mark is shown by enabling its renderer; a missing sign or renderer counts as not shown.
    Renderer* r = news.ExclamationSign ? news.ExclamationSign->getComponent<Renderer>() : nullptr;
    return r && r->enabled();
  }
};

TEST_F(NewsBanner, NewsChangedOnThePortalAreSeenAtTheNextStartAndMarkedUntilRead) {
  startPortal();
  setNews(picture("red.png", 220, 30, 30), 3, "https://example.org/first");
  loadWorkshop();
  News* news = startNews();
  ASSERT_TRUE(news);
  EXPECT_TRUE(news->showingNews());
  EXPECT_EQ(news->version, 3);
  EXPECT_EQ(news->linkAddress, "https://example.org/first");
  ASSERT_TRUE(news->texture);
  // The picture's red is 220, and 220 / 255 is about 0.86, so 0.8 leaves room for small losses on
  // the way.
  EXPECT_GT(news->texture->getPixel(1, 1).r, 0.8f);
  EXPECT_TRUE(markShown(*news)) << "version 3 is newer than the 0 last read";

  // Reading the news stores their version; the mark goes.
  menu->HandleButton(Buttons::News);
  settle();
  ASSERT_EQ(menu->menu_state, MenuState::News);
  seconds(1.0f);
  EXPECT_EQ(Prefs::GetInt(News::kVersionKey, 0), 3);
  EXPECT_FALSE(markShown(*news));
  shot("online_news_banner");
  news->EvBtnBannerPressed(news->linkAddress);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "https://example.org/first");

  // The operator's new news; the next start has them.
  setNews(picture("blue.png", 30, 30, 220), 4, "https://example.org/second");
  // Loading the scene again stands for the next start. Prefs still hold 3 as the version read, so
  // version 4 brings the mark back. The menu and the banner are looked up anew because the old
  // pointers belong to the scene that was replaced.
  ASSERT_TRUE(SceneManager::loadSceneNow("Glazely"));
  menu = GameMenu::instance;
  settle();
  news = startNews();
  ASSERT_TRUE(news);
  EXPECT_EQ(news->version, 4);
  EXPECT_EQ(news->linkAddress, "https://example.org/second");
  ASSERT_TRUE(news->texture);
  EXPECT_GT(news->texture->getPixel(1, 1).b, 0.8f);
  EXPECT_TRUE(markShown(*news));
  EXPECT_FALSE(logs->contains(kSecondManagerLine)) << "the next start finds the run's one achievements facade";
}

TEST_F(NewsBanner, WithoutNewsTheDefaultBannerStaysAndStoreLinksNeedAnId) {
  startPortal();  // no news set: picture and link answer 404
  loadWorkshop();
  News* news = startNews();
  ASSERT_TRUE(news);
  EXPECT_FALSE(news->showingNews());
  EXPECT_FALSE(news->texture);
  EXPECT_FALSE(markShown(*news));
  EXPECT_TRUE(logs->contains("www.error = 404")) << "each failed download says why";
  EXPECT_TRUE(logs->contains(portal->url("/news/picture")));
  // Emptied so that the size checked below counts only the addresses opened by these two presses.
  opened.clear();
  news->EvBtnBannerPressed("https://apps.apple.com/app/glazely");
  EXPECT_TRUE(opened.empty()) << "an App Store link without /id is not opened";
  news->EvBtnBannerPressed("https://apps.apple.com/app/glazely/id123456");
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(NewsBanner, CountersRiseWithTheSharedKeyOnly) {
  startPortal();
  loadWorkshop();
  // The portal has to be known as reachable before a counter is raised, and that check needs
  // frames to finish.
  ASSERT_TRUE(runUntil([] { return online::reachable(OnlineService::Portal); }, 5));
  WebCounters* counters = WebCounters::instance;
  ASSERT_NE(counters, nullptr);
  counters->Add(5);
  // The 5 names the counter and is not the amount: one call on a fresh portal gives 1.
  ASSERT_TRUE(runUntil([&] { return counters->lastValue() == 1; }, 5));
  EXPECT_EQ(fetch(portal->url("/counters/counter/5")), "1");
  EXPECT_TRUE(logs->contains("WebCounters: counter 5 = 1"));

  // The key is changed while the game runs, and the next Add is already refused, so no reload is
  // needed.
  Settings::set("counters.key", "WrongKey000000000000");
  counters->Add(5);
  ASSERT_TRUE(runUntil([&] { return logs->contains("www.error = 403"); }, 5));
  // A refusal replaces the last value with -1, while the portal's own count stays at 1.
  EXPECT_EQ(counters->lastValue(), -1);
  EXPECT_EQ(fetch(portal->url("/counters/counter/5")), "1");
  // Neither the right key nor the wrong one may show up in a log line, not even in the report of
  // the refused request.
  for (const std::string& line : logs->lines()) {
    EXPECT_EQ(line.find(kTestCounterKey), std::string::npos) << "the key stays out of the log: " << line;
    EXPECT_EQ(line.find("WrongKey"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace glz::test
