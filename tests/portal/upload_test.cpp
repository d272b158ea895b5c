// Publishing pots: the upload's checks, the stored pot read back, and a
// table of malformed requests and paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "portal/picture.h"
#include "portal/portal_fixture.h"
#include "portal/upload_hash.h"

namespace glz::test {
namespace {

// Fixture that starts the portal with no extra arguments before each test. The counts and ids
// expected below, such as "0 pots published" or pot 1/1, hold only if nothing was uploaded
// earlier.
class PortalUpload : public PortalTest {
protected:
  void SetUp() override { startPortal(); }
};

TEST_F(PortalUpload, APotWithTheRightHashIsStoredAndServedBackByteForByte) {
  Upload u;
  u.png = makePng(300, 200, 10, 150, 240);
  u.xml = potRecordXml(u.guid, 0.75f);
  const HttpAnswer a = upload(u);
  // ASSERT and not EXPECT: a refusal need not carry the JSON answer, and parsing it would throw
  // instead of reporting the status.
  ASSERT_EQ(a.status, 200) << a.body;
  const auto answer = nlohmann::json::parse(a.body);
  const std::string user = answer["user"], pot = answer["pot"];

  const HttpAnswer record = httpGet(url("/public/pots/" + user + "/" + pot + ".xml"));
  EXPECT_EQ(record.status, 200);
  EXPECT_EQ(record.body, u.xml);
  EXPECT_EQ(record.contentType, "text/xml");
  EXPECT_TRUE(record.hasHeader("Access-Control-Allow-Origin: *"));

  const HttpAnswer photo = httpGet(url("/public/pots/" + user + "/" + pot + ".png"));
  EXPECT_EQ(photo.body, u.png);

  // The small picture lies in the user's folder, yet its name carries both ids: user 1 and pot 2
  // give 1/1-2-256.jpg. It is a JPEG while the upload was a PNG, so it is checked by decoding and
  // not by comparing bytes.
  const HttpAnswer small = httpGet(url("/public/pots/" + user + "/" + user + "-" + pot + "-256.jpg"));
  ASSERT_EQ(small.status, 200);
  EXPECT_EQ(small.contentType, "image/jpeg");
  EXPECT_TRUE(portal::jpegDecodes(small.body));

  // The same maker keeps the user id; a new pot gets a new pot id.
  const auto second = nlohmann::json::parse(upload(u).body);
  EXPECT_EQ(second["user"], user);
  EXPECT_NE(second["pot"], pot);
}

TEST_F(PortalUpload, RefusedUploadsStoreNothing) {
  Upload good;
  // Takes a fresh copy of the good parts and replaces the content of the part called `name`; a
  // name that matches no part would leave the request good. The hash is not recomputed. It is made
  // from the file name, not the content, so a spoilt picture or record is expected to give 400 or
  // 413 and not 403.
  auto withPart = [&](const std::string& name, std::string content) {
    auto parts = uploadParts(good);
    for (auto& p : parts)
      if (p.name == name) p.content = std::move(content);
    return parts;
  };
  std::string cutPng = makePng(64, 64, 1, 2, 3);
  // The first half still begins as a PNG does, so a look at the signature alone would accept it.
  cutPng.resize(cutPng.size() / 2);
  // 9 << 20 is 9437184 bytes of filler. It is no PNG either, so expecting 413 and not 400 means
  // that size is checked before content.
  std::string bigPng(9u << 20, 'x');
  auto twice = uploadParts(good);
  twice.push_back(twice.back());
  auto noHash = uploadParts(good);
  // Drops whatever part comes last, so the "no hash" case depends on uploadParts putting the hash
  // there.
  noHash.pop_back();
  struct Case {
    const char* what;
    std::vector<FormPart> parts;
    long status;
  };
  const Case cases[] = {
      {"wrong hash", withPart("hash", std::string(40, 'a')), 403},
      {"hash of another file name", withPart("hash", portal::uploadHash(kTestSalt, "other.png", kTestSecondSalt)), 403},
      {"damaged record", withPart("potdata", "<DzbanekSave><height>tall</height></DzbanekSave>"), 400},
      {"record that is not XML", withPart("potdata", "hello"), 400},
      {"picture cut short", withPart("pot", cutPng), 400},
      {"picture that is not PNG", withPart("pot", makeJpeg(16, 16, 1, 2, 3)), 400},
      {"oversized picture", withPart("pot", bigPng), 413},
      {"oversized record", withPart("potdata", std::string(2u << 20, ' ')), 413},
      {"oversized name", withPart("name", std::string(300, 'n')), 413},
      {"name with a control character", withPart("name", "Ala\x01"), 400},
      {"name that is not UTF-8", withPart("name", "Ala\xff"), 400},
      {"a part sent twice", twice, 400},
      {"no hash", noHash, 400},
  };
  for (const Case& c : cases) {
    const HttpAnswer a = httpPostMultipart(url("/user/add-pot"), c.parts);
    EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
  }
  // A whole request over the limit is refused from its length.
  const std::string huge = rawHttp(portal->port(),
                                   "POST /user/add-pot HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
                                   "boundary=x\r\nContent-Length: 13631488\r\n\r\n");
  // Only headers were sent, announcing 13 * 1048576 bytes, so the answer cannot wait for a body.
  // rfind at position 0 tests for a prefix.
  EXPECT_EQ(huge.rfind("HTTP/1.1 413", 0), 0u) << huge;
  EXPECT_EQ(httpPostForm(url("/user/add-pot"), {{"hash", "x"}}).status, 400);

  EXPECT_NE(httpGet(url("/gallery/filter/by/date-desc")).body.find("0 pots published"), std::string::npos);
  // Even the folder must be absent, so it may not be created before an upload has passed its
  // checks.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "files" / "pots"));
  EXPECT_NE(portal->log().find("refused: wrong hash"), std::string::npos);
}

TEST_F(PortalUpload, MalformedBodiesAndPathsAreAnsweredWithoutHarm) {
  ASSERT_EQ(upload({}).status, 200);  // pot 1/1
  struct Body {
    const char* what;
    std::string body;
    std::string type;
  };
  // The garbage body starts with a zero byte, so its length is given: 3 control bytes and the 5
  // characters --x-- make 8. From the bare literal the string would be empty.
  const Body bodies[] = {
      {"no boundary", "--x\r\nContent-Disposition: form-data; name=\"pot\"\r\n\r\nabc\r\n--x--\r\n",
       "multipart/form-data"},
      {"unterminated", "--x\r\nContent-Disposition: form-data; name=\"pot\"\r\n\r\nabc", "multipart/form-data; boundary=x"},
      {"no headers", "--x\r\n\r\n\r\n--x--\r\n", "multipart/form-data; boundary=x"},
      {"garbage", std::string("\x00\x01\x02--x--", 8), "multipart/form-data; boundary=x"},
      {"empty", "", "multipart/form-data; boundary=x"},
      {"boundary only", "--x--\r\n", "multipart/form-data; boundary=x"},
      {"path in the file name",
       "--x\r\nContent-Disposition: form-data; name=\"pot\"; filename=\"../../etc/passwd\"\r\n\r\nabc\r\n--x--\r\n",
       "multipart/form-data; boundary=x"},
  };
  for (const Body& b : bodies) {
    const HttpAnswer a = httpRequest("POST", url("/user/add-pot"), b.body, b.type);
    // The exact 4xx is left open, as several checks could catch a body first; a 5xx would mean the
    // portal itself failed.
    EXPECT_GE(a.status, 400) << b.what;
    EXPECT_LT(a.status, 500) << b.what;
  }
  // With only pot 1/1 stored, 1/2.xml has a wrong pot and 2/1.xml a wrong user. The run of nines
  // exceeds 64 bits (about 1.8e19) and must not wrap round to an existing user.
  const char* paths[] = {
      "/public/pots/1/2.xml",  "/public/pots/2/1.xml", "/public/pots/1/..%2f..%2fportal.sqlite",
      "/public/pots/../portal.sqlite", "/public/pots/1/1-2-256.jpg", "/public/pots/2/2-1-256.jpg",
      "/public/pots/1/abc.xml", "/public/pots/1/1.xml%00", "/public/pots/99999999999999999999/1.xml",
      "/gallery/pot/1/9", "/files/pots/1/1.xml", "/portal.sqlite", "/quests/getquest/abc",
      "/print/gallery/design/ext/../../portal.sqlite",
  };
  for (const char* p : paths) {
    const HttpAnswer a = httpGet(url(p));
    EXPECT_EQ(a.status, 404) << p << ": " << a.body;
  }
  EXPECT_EQ(httpGet(url("/public/pots/1/1.xml")).status, 200);
  EXPECT_EQ(httpGet(url("/health")).body, "ok\n");
}

TEST_F(PortalUpload, UploadsFromOneAddressAreLimited) {
  // SetUp has already started a portal with the default settings; this call lowers the limit to
  // two a minute, so the third upload trips it.
  startPortal({"--set", "portal.upload_rate_per_minute=2"});
  EXPECT_EQ(upload({}).status, 200);
  EXPECT_EQ(upload({}).status, 200);
  const HttpAnswer third = upload({});
  EXPECT_EQ(third.status, 429);
  EXPECT_TRUE(third.hasHeader("Retry-After: 60"));
}

}  // namespace
}  // namespace glz::test
