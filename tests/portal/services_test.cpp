// The gallery and pot pages, counters, the quests service and the news.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "portal/portal_fixture.h"
#include "portal/portal_server.h"
#include "portal/portal_store.h"

namespace glz::test {
namespace {

class PortalServices : public PortalTest {
protected:
  // Two pots to a page let three published pots reach a second page.
  void SetUp() override { startPortal({"--set", "portal.gallery_page_size=2"}); }
  // Uploads a pot under the given name and returns the user and pot ids from the answer, in the
  // order the paths use them. The facebookId is derived from the name, so different names upload
  // under different ids.
  std::pair<std::string, std::string> publish(const std::string& name) {
    Upload u;
    u.name = name;
    u.facebookId = "fb-" + name;
    const auto a = nlohmann::json::parse(upload(u).body);
    return {a["user"], a["pot"]};
  }
};

TEST_F(PortalServices, TheGalleryListsNewestPotsWithTheirMakersNamesAsText) {
  // The name holds tags, quotes and an ampersand, so the pages must escape all of these. Published
  // first, it is the oldest and falls on the second page.
  const auto first = publish("<script>alert('x')</script> & Co");
  publish("Zoë");
  const auto newest = publish("Анна");

  // The extra dummy parameter must not disturb the request.
  const HttpAnswer page1 = httpGet(url("/gallery/filter/by/date-desc?dummy=12"));
  ASSERT_EQ(page1.status, 200);
  EXPECT_EQ(page1.contentType, "text/html; charset=utf-8");
  EXPECT_TRUE(page1.hasHeader("Content-Security-Policy: default-src 'none'"));
  EXPECT_NE(page1.body.find("3 pots published"), std::string::npos);
  EXPECT_NE(page1.body.find("Анна"), std::string::npos);
  EXPECT_NE(page1.body.find("Zoë"), std::string::npos);
  // The thumbnail's path names the user twice, once as the folder and once as the start of the
  // file name, followed by the pot and the size.
  EXPECT_NE(page1.body.find("/public/pots/" + newest.first + "/" + newest.first + "-" + newest.second + "-256.jpg"),
            std::string::npos);
  // Three pots at two to a page make two pages, so page 1 links to page 2 and page 2 must not link
  // to a third.
  EXPECT_NE(page1.body.find("?page=2"), std::string::npos);

  const HttpAnswer page2 = httpGet(url("/gallery/filter/by/date-desc?page=2"));
  // The escaped form must be there and the raw tag must not; either check alone would miss a page
  // that shows both or neither.
  EXPECT_NE(page2.body.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; Co"), std::string::npos);
  EXPECT_EQ(page2.body.find("<script>"), std::string::npos);
  EXPECT_EQ(page2.body.find("?page=3"), std::string::npos);

  const HttpAnswer pot = httpGet(url("/gallery/pot/" + first.first + "/" + first.second));
  ASSERT_EQ(pot.status, 200);
  EXPECT_EQ(pot.body.find("<script>"), std::string::npos);
  EXPECT_NE(pot.body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(pot.body.find("/public/pots/" + first.first + "/" + first.second + ".xml"), std::string::npos);
}

TEST_F(PortalServices, WithTheWebBuildAPotsPageEmbedsTheViewerAndLinksTheWebPrintShop) {
  const auto pot = publish("Ala");
  const std::string page = "/gallery/pot/" + pot.first + "/" + pot.second;
  const std::string viewer = "/viewer/?pot=" + pot.first + "/" + pot.second;
  // The portal from SetUp() has no web_dir, so this is the page without a viewer: only the
  // picture, and /viewer/ is not found.
  const HttpAnswer plain = httpGet(url(page));
  EXPECT_EQ(plain.body.find("<iframe"), std::string::npos) << "no web build, no viewer";
  EXPECT_NE(plain.body.find("/public/pots/" + pot.first + "/" + pot.second + ".png"), std::string::npos);
  EXPECT_EQ(httpGet(url("/viewer/")).status, 404);

  const std::filesystem::path site = dir / "site";
  std::filesystem::create_directories(site);
  // Each file contains its own name, so a response body tells which file was served. The temporary
  // stream is closed at the end of its statement, before the portal starts.
  for (const char* f : {"viewer.html", "glazely_viewer.js", "secret.txt"}) std::ofstream(site / f) << f;
  // The pot published before this restart is still found, as the data folder is kept.
  startPortal({"--set", "portal.web_dir=" + site.string()});
  const HttpAnswer embedded = httpGet(url(page));
  ASSERT_EQ(embedded.status, 200);
  EXPECT_NE(embedded.body.find("<iframe class=\"viewer\" src=\"" + viewer + "\""), std::string::npos) << embedded.body;
  // Inside an HTML attribute the ampersand of the query has to be written as an entity.
  EXPECT_NE(embedded.body.find("href=\"" + viewer + "&amp;print=1\">Print this pot"), std::string::npos);
  // The whole policy is compared: with default-src 'none' and no script-src, the browser runs no
  // script on this page, and frame-src 'self' lets the viewer's frame load.
  EXPECT_TRUE(embedded.hasHeader("Content-Security-Policy: default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
                                 "frame-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"))
      << embedded.headers;
  EXPECT_EQ(embedded.body.find("<script"), std::string::npos) << "the pot's page runs no script";

  const HttpAnswer v = httpGet(url("/viewer/"));
  ASSERT_EQ(v.status, 200);
  EXPECT_EQ(v.body, "viewer.html");
  // The viewer's own policy is wider, because compiling WebAssembly needs 'wasm-unsafe-eval'.
  EXPECT_NE(v.headers.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos);
  EXPECT_NE(v.headers.find("frame-ancestors 'self'"), std::string::npos) << "only the portal's own pages embed it";
  EXPECT_EQ(httpGet(url("/viewer/glazely_viewer.js")).body, "glazely_viewer.js");
  // secret.txt does exist in web_dir, so the first 404 shows that being in the folder is not
  // enough to be served. The others try to climb out of it, plainly and percent-encoded.
  for (const char* p : {"/viewer/secret.txt", "/viewer/../portal.json", "/viewer/%2e%2e/secret.txt"})
    EXPECT_EQ(httpGet(url(p)).status, 404) << p;
}

TEST_F(PortalServices, CountersAreRaisedWithTheKeyAndRead) {
  const std::string raise = "/counters/raise/counter/7/key/";
  // Each raise answers with the new value, so the bodies run 1, 2, 3.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(httpPostForm(url(raise + kTestCounterKey), {{"dummy", "dummy"}}).body, std::to_string(i));
  // The wrong key is as long as the real one, 20 characters, so its length cannot be the reason
  // for the 403. The next line shows that the counter was not raised by it.
  EXPECT_EQ(httpPostForm(url(raise + "WrongKey012345678901"), {{"dummy", "dummy"}}).status, 403);
  EXPECT_EQ(httpGet(url("/counters/counter/7")).body, "3");
  // A counter that was never raised reads as 0, not as an error.
  EXPECT_EQ(httpGet(url("/counters/counter/8")).body, "0");
  // The key never reaches the log.
  EXPECT_EQ(portal->log().find(kTestCounterKey), std::string::npos);
  // Proves that the requests were logged at all; without it, the missing key above could simply
  // mean an empty log.
  EXPECT_NE(portal->log().find("/key/<hidden>"), std::string::npos);

  const std::string accepted = "quest:4903:accepted_counter";
  // Raising takes one of the known key forms, a quest number with its counter name. The accepted
  // and successful counters of a quest are separate, so the second still reads 0.
  EXPECT_EQ(httpPostForm(url("/quests/messagereceiver/"), {{"key", accepted}}).body, "1");
  EXPECT_EQ(httpPostForm(url("/quests/messagereceiver/"), {{"key", accepted}}).body, "2");
  EXPECT_EQ(httpGet(url("/quests/getcounter/" + accepted)).body, "2");
  EXPECT_EQ(httpGet(url("/quests/getcounter/quest:4903:successful_counter")).body, "0");
  // Free text and a missing key are both refused, so callers cannot create counters of their own
  // naming.
  EXPECT_EQ(httpPostForm(url("/quests/messagereceiver/"), {{"key", "anything at all"}}).status, 400);
  EXPECT_EQ(httpPostForm(url("/quests/messagereceiver/"), {}).status, 400);
}

TEST_F(PortalServices, CounterRaisesFromOneAddressAreLimited) {
  // Restarts with a limit low enough to reach: three raises pass and the fourth gets 429.
  startPortal({"--set", "portal.counter_rate_per_minute=3"});
  const std::string raise = url(std::string("/counters/raise/counter/1/key/") + kTestCounterKey);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(httpPostForm(raise, {{"dummy", "dummy"}}).status, 200);
  EXPECT_EQ(httpPostForm(raise, {{"dummy", "dummy"}}).status, 429);
  // Another counter on another service is refused too, so the two share one allowance for the
  // address.
  EXPECT_EQ(httpPostForm(url("/quests/messagereceiver/"), {{"key", "quest:1:accepted_counter"}}).status, 429);
}

TEST_F(PortalServices, TheQuestOfADayIsStableAcrossRestartsAndTheOperatorCanSetIt) {
  // Uses the portal's own day calculation, so the test and the program agree on the day number.
  const std::int64_t today = portal::questDayOf(portal::nowSeconds());
  const std::string tomorrow = std::to_string(today + 1);
  // Pots published today can be the quest from tomorrow on, not today.
  EXPECT_EQ(httpGet(url("/quests/getquest/" + tomorrow)).status, 404);
  std::vector<std::pair<std::string, std::string>> pots;
  for (const char* n : {"A", "B", "C", "D"}) pots.push_back(publish(n));
  // There are four pots now, yet today still has no quest because all of them were published
  // today.
  EXPECT_EQ(httpGet(url("/quests/getquest/" + std::to_string(today))).status, 404);

  const HttpAnswer first = httpGet(url("/quests/getquest/" + tomorrow));
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.contentType, "application/json");
  const auto quest = nlohmann::json::parse(first.body);
  // p1 is used as the user and p2 as the pot in the file's path, and the pot's XML must really be
  // there.
  ASSERT_TRUE(quest["p1"].is_string());
  ASSERT_TRUE(quest["p2"].is_string());
  EXPECT_EQ(httpGet(url("/public/pots/" + quest["p1"].get<std::string>() + "/" + quest["p2"].get<std::string>() + ".xml")).status, 200);

  publish("E");  // a newer pot does not change a day already chosen
  // After both a newer pot and a restart the whole answer must be the same, so the choice has to
  // be stored and not worked out anew from the list of pots.
  startPortal({"--set", "portal.gallery_page_size=2"});
  EXPECT_EQ(httpGet(url("/quests/getquest/" + tomorrow)).body, first.body);

  // Picks a pot that is not the current quest; otherwise the operator's change could not be told
  // from no change at all.
  const auto& other = pots[0].second == quest["p2"] ? pots[1] : pots[0];
  // The command is a second process on the same data folder, and the running portal must show its
  // effect without a restart.
  EXPECT_EQ(portal->runCommand({"quest", tomorrow, other.first, other.second}), 0);
  EXPECT_EQ(nlohmann::json::parse(httpGet(url("/quests/getquest/" + tomorrow)).body)["p2"], other.second);
  // A pot that does not exist makes the command exit with 1. Clearing the operator's choice must
  // still leave a quest for the day.
  EXPECT_EQ(portal->runCommand({"quest", tomorrow, "999", "999"}), 1);
  EXPECT_EQ(portal->runCommand({"quest", tomorrow, "--clear"}), 0);
  EXPECT_EQ(httpGet(url("/quests/getquest/" + tomorrow)).status, 200);

  // Zero, negative days and the day after tomorrow have no quest, so tomorrow is as far ahead as a
  // client can look.
  for (const std::string& day : std::vector<std::string>{"0", "-3", std::to_string(today + 2), "100001"})
    EXPECT_EQ(httpGet(url("/quests/getquest/" + day)).status, 404) << day;
}

TEST_F(PortalServices, NewsSetByTheOperatorIsServed) {
  // Before the operator sets anything, picture and link are not found, while the version has a
  // default of 0.
  EXPECT_EQ(httpGet(url("/news/picture")).status, 404);
  EXPECT_EQ(httpGet(url("/news/link.txt")).status, 404);
  EXPECT_EQ(httpGet(url("/news/version.txt")).body, "0");

  const std::string png = makePng(120, 40, 250, 200, 10);
  const auto file = dir / "banner.png";
  {
    // The temporary stream is flushed and closed at the end of the statement, so the command reads
    // a complete file.
    std::ofstream(file, std::ios::binary) << png;
  }
  // Sets all three values in one call; the running portal serves them without a restart.
  EXPECT_EQ(portal->runCommand({"news", "--picture", file.string(), "--version", "3", "--link",
                                "https://example.org/new-clays"}),
            0);
  const HttpAnswer picture = httpGet(url("/news/picture?dummy=5"));
  // The picture must come back byte for byte, not encoded again.
  EXPECT_EQ(picture.body, png);
  EXPECT_EQ(picture.contentType, "image/png");
  EXPECT_EQ(httpGet(url("/news/version.txt?dummy=5")).body, "3");
  EXPECT_EQ(httpGet(url("/news/link.txt")).body, "https://example.org/new-clays");

  // Bad values are refused and change nothing.
  {
    std::ofstream(dir / "bad.png", std::ios::binary) << "not a picture";
  }
  // Three separate refusals: a file that is no picture despite its name, a link with a script
  // scheme, and a version that is not a number.
  EXPECT_NE(portal->runCommand({"news", "--picture", (dir / "bad.png").string()}), 0);
  EXPECT_NE(portal->runCommand({"news", "--link", "javascript:alert(1)"}), 0);
  EXPECT_NE(portal->runCommand({"news", "--version", "x"}), 0);
  // Picture and version are read again to show that the refused commands did not overwrite them.
  EXPECT_EQ(httpGet(url("/news/picture")).body, png);
  EXPECT_EQ(httpGet(url("/news/version.txt")).body, "3");
}

TEST_F(PortalServices, TheWebBuildMayCallFromAnotherOrigin) {
  // This is the preflight a browser sends before some cross-origin requests; it must be answered
  // without a body and name the allowed methods.
  const HttpAnswer pre = httpRequest("OPTIONS", url("/GlazelyShop/upload_sculpteo.php"), "", "");
  EXPECT_EQ(pre.status, 204);
  EXPECT_TRUE(pre.hasHeader("Access-Control-Allow-Origin: *"));
  EXPECT_TRUE(pre.hasHeader("Access-Control-Allow-Methods: GET, POST, OPTIONS"));
  // The origin header is needed on the ordinary answer as well, since the browser checks it there
  // before it lets the page read the response.
  EXPECT_TRUE(httpGet(url("/news/version.txt")).hasHeader("Access-Control-Allow-Origin: *"));
  EXPECT_TRUE(httpGet(url("/news/version.txt")).hasHeader("X-Content-Type-Options: nosniff"));
}

}  // namespace
}  // namespace glz::test
