// The mail catalogue as shipped: the story's shape, every mail's texts in all
// twelve tables, and every order's pot record, photo and mask.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "decoration/catalogue.h"
#include "decoration/materialy.h"
#include "mail/mail_fixture.h"
#include "mail/order_preview.h"
#include "mail/order_score.h"
#include "persistence/pot_xml.h"
#include "platform/render/texture.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

// Fixture that builds a small scene from the catalogue and mailbox prefabs and keeps plain
// pointers into it; it never deletes them. The tests reach the mails through box->Mails and look
// pattern, clay and handle ids up through catalogue.
class MailCatalogueTest : public MailTest {
protected:
  void SetUp() override {
    MailTest::SetUp();
    build(R"({"objects": [{"id": "catalogue", "prefab": "catalogue/catalogue", "name": "Catalogue"},
                          {"prefab": "mail/mailbox", "name": "MailBox"}]})");
    // One frame runs on the built scene before the mailbox instance and the catalogue component
    // are looked up.
    frames(1);
    box = MailBox::instance;
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a null
    // box.
    ASSERT_NE(box, nullptr);
    catalogue = GameObject::find("Catalogue")->getComponent<Catalogue>();
  }
  // Parsing runs with exceptions off: a missing resource gives a null value and malformed text a
  // discarded one. Neither is an object, so callers catch both cases with a single is_object()
  // check.
  static nlohmann::json table(std::string_view resource) {
    auto asset = Resources::loadText(resource);
    return asset ? nlohmann::json::parse(asset->text, nullptr, false) : nlohmann::json();
  }
  MailBox* box = nullptr;
  Catalogue* catalogue = nullptr;
};

// Collects the numbered placeholders of a text, including any format part before the closing
// brace. A multiset ignores their order but counts repeats: "{1} of {0}" equals "{0}, {1}", while
// "{0} {0}" does not equal "{0}". Braces that don't start with a digit are skipped.
std::multiset<std::string> placeholders(const std::string& text) {
  static const std::regex re(R"(\{[0-9]+[^}]*\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST_F(MailCatalogueTest, TheStoryRunsFromPlainMailsThroughOrdersOfRisingReward) {
  const std::vector<Email*>& mails = box->Mails;
  ASSERT_GE(mails.size(), 20u);
  std::set<std::string> names, ids;
  // Starting at 0 with a strict comparison below means the first order must pay something and two
  // orders in a row can't pay the same.
  int lastReward = 0, orders = 0;
  for (Email* m : mails) {
    ASSERT_NE(m, nullptr);
    // insert() reports false in second for a value already held, so a repeated identifier or text
    // id fails on the later mail.
    EXPECT_TRUE(names.insert(m->identifier()).second) << m->identifier();
    EXPECT_TRUE(ids.insert(m->TrescID).second) << m->TrescID;
    EXPECT_TRUE(m->Unlocked) << m->identifier();
    EXPECT_GE(m->WarunekWyslanychDzbankow, 0);
    EXPECT_GE(m->WarunekSprzedanychDzbankow, 0);
    if (m->isPhoto) {
      ++orders;
      EXPECT_TRUE(m->isReply) << m->identifier() << " waits for its pot";
      EXPECT_GE(m->WarunekWyslanychDzbankow, 1) << m->identifier();
      EXPECT_GT(m->KasaZaZamowienie, lastReward) << m->identifier() << " pays more than the order before it";
      lastReward = m->KasaZaZamowienie;
    } else {
      EXPECT_EQ(m->KasaZaZamowienie, 0) << m->identifier();
    }
  }
  EXPECT_GE(orders, 10);
  EXPECT_FALSE(mails.front()->isPhoto);
  EXPECT_FALSE(mails[1]->isPhoto);
  EXPECT_FALSE(mails.back()->isPhoto);
  // The debug console's fallback pot names this mail's folder.
  const int picnic = box->FindMailIndexByName("mail 20 MedievalPicnic");
  // Must be fatal: a negative index cast to size_t on the next line would become a huge one.
  ASSERT_GE(picnic, 0);
  EXPECT_TRUE(mails[size_t(picnic)]->isPhoto);
  // A fresh game receives every mail.
  EXPECT_EQ(MailBox::MailsNo(), int(mails.size()));
}

TEST_F(MailCatalogueTest, EveryMailTextIsInAllTwelveTablesWithItsLinesAndPlaceholders) {
  const nlohmann::json english = table(TextManager::kEnglishTable);
  ASSERT_TRUE(english.is_object());
  for (auto& row : TextManager::languages()) {
    SCOPED_TRACE(std::string(row.resource));
    const nlohmann::json t = table(row.resource);
    ASSERT_TRUE(t.is_object());
    for (Email* m : box->Mails) {
      // A mail that takes a reply needs five texts, its own and one for each reply band, whose id
      // is the mail's id plus the band's suffix. Other mails need just their own.
      std::vector<std::string> ids = {m->TrescID};
      if (m->isReply) {
        ids.clear();
        ids.push_back(m->TrescID);
        for (order::ReplyBand band : {order::ReplyBand::Delighted, order::ReplyBand::Pleased,
                                      order::ReplyBand::Grudging, order::ReplyBand::Rejected})
          ids.push_back(m->TrescID + std::string(order::replySuffix(band)));
      }
      for (const std::string& id : ids) {
        // The table is const, so operator[] can't add a missing key; the key has to be there
        // before it is read.
        ASSERT_TRUE(t.contains(id) && t[id].is_string()) << id;
        const std::string text = t[id].get<std::string>();
        EXPECT_FALSE(text.empty()) << id;
        // A translation may move placeholders around but may not drop, repeat or reformat one.
        EXPECT_EQ(placeholders(text), placeholders(english[id].get<std::string>())) << id;
      }
      const std::string mail = t[m->TrescID].get<std::string>();
      EXPECT_GE(std::count(mail.begin(), mail.end(), '\n'), 3) << m->TrescID << ": sender, subject, body";
      if (m->isPhoto) {
        // Looks for the bare form, so a reward written with a format part, such as "{0:N0}", would
        // not count.
        EXPECT_NE(mail.find("{0}"), std::string::npos) << m->TrescID << " names its reward";
      }
    }
    EXPECT_TRUE(t.contains("ID_MAILBOX_MESSAGE"));
    for (order::Judges j : {order::Judges::Both, order::Judges::Shape, order::Judges::Decoration}) {
      const char* id = OrderPreview::scoreTextId(j);
      ASSERT_TRUE(t.contains(id) && t[id].is_string()) << id;
      EXPECT_EQ(placeholders(t[id].get<std::string>()), std::multiset<std::string>{"{0}"}) << id;
    }
  }
}

// The colour an unpainted band has in the workshop (the pot controller's
// ClearColor in the scene): an order's unpainted bands must hold it, or a
// pot left unpainted where the order is unpainted would not match.
glm::vec4 workshopClearColor() {
  std::ifstream in(GLZ_SOURCE_DIR "/assets/scenes/Glazely.json");
  // If the scene can't be read or parsed, the result is neither object nor array, scan visits
  // nothing and the default opaque white is returned.
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  glm::vec4 clear(1, 1, 1, 1);
  // Held in a std::function so that the lambda can call itself. It walks the whole tree, and if
  // several pickers carry a ClearColor, the last one visited wins.
  std::function<void(const nlohmann::json&)> scan = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "Picker" && j.contains("ClearColor")) {
        const auto& c = j["ClearColor"];
        clear = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
      }
      for (auto& [k, v] : j.items()) scan(v);
    } else if (j.is_array()) {
      for (auto& v : j) scan(v);
    }
  };
  scan(scene);
  return clear;
}

TEST_F(MailCatalogueTest, EveryOrderCarriesAPotRecordThePlayerCanMakeAndItsPhoto) {
  const glm::vec4 clear = workshopClearColor();
  for (Email* m : box->Mails) {
    if (!m->isPhoto) continue;
    SCOPED_TRACE(m->identifier());
    const std::string text = m->Dzbanek();
    ASSERT_FALSE(text.empty()) << "no " << Email::kResourceFolder << m->identifier() << "/dzbanek";
    const std::optional<DzbanekSave> pot = fromXml(text);
    ASSERT_TRUE(pot) << "not a pot record";
    // Parsing and writing again must give the same text to the character, so a hand-edited record
    // with different spacing or number formatting fails here.
    EXPECT_EQ(toXml(*pot), text) << "written as the game writes records";
    EXPECT_EQ(pot->version, kPotRecordVersion);
    EXPECT_EQ(pot->Skale.size(), 7u);
    ASSERT_TRUE(pot->save_farby);
    EXPECT_EQ(pot->save_farby->size(), 32u);
    // Fatal because the strip loop further down indexes this list up to 31.
    ASSERT_EQ(pot->save_wzorkow.size(), 32u);
    int unpainted = 0;
    for (const glm::vec4& band : *pot->save_farby)
      if (band.r == 1 && band.g == 1 && band.b == 1) {
        EXPECT_EQ(band, clear) << "an unpainted band is the workshop's clear colour";
        ++unpainted;
      }
    EXPECT_GT(unpainted, 0);
    // What the customer judges is in the data, and a customer who judges the
    // decoration ordered one.
    bool known = false;
    const order::Judges judges = order::judgesFromName(m->Judges, &known);
    EXPECT_TRUE(known) << m->Judges;
    int decorated = 32 - unpainted;
    // Adds strips holding a pattern to the painted bands. A band with both counts twice, which
    // does no harm as only zero matters: 30 unpainted bands and 3 patterned strips give 2 + 3 = 5.
    for (const PasekWzorkow& strip : pot->save_wzorkow) decorated += strip.material_id != -1;
    if (judges != order::Judges::Shape) EXPECT_GT(decorated, 0) << "judges a decoration it never ordered";
    EXPECT_GT(pot->height, 0.2f);
    EXPECT_LE(pot->height, 1.0f);
    for (const auto& s : pot->Skale) {
      EXPECT_GE(s.x, 0.2f);  // a finger can shape every ring
      EXPECT_LE(s.x, 2.3f);
    }
    // Clay, handle and every pattern are catalogue items; each pattern is
    // stamped whole, its rows in order.
    Materialy* clay = catalogue->getItemByID(pot->glinka_id);
    EXPECT_TRUE(clay && clay->isClay()) << pot->glinka_id;
    Materialy* shape = catalogue->getItemByID(pot->ornament_id);
    EXPECT_TRUE(shape && shape->ornament()) << pot->ornament_id;
    // Rounds down: a height of 0.7 shows 22 of the 32 strips, so a pattern 4 rows high may start
    // at strip 18 but not at 19.
    const int visible = int(32 * pot->height);
    // Walks from stamp to stamp. A pattern of height 3 found at strip 5 must fill strips 5, 6 and
    // 7 with rows 0, 1 and 2, and the walk resumes at 8. A stamp that is cut short or starts at a
    // later row fails the comparison.
    for (int k = 0; k < 32;) {
      const PasekWzorkow& strip = pot->save_wzorkow[size_t(k)];
      if (strip.material_id == -1) {
        ++k;
        continue;
      }
      Materialy* pattern = catalogue->getItemByID(strip.material_id);
      ASSERT_TRUE(pattern && pattern->isPattern()) << strip.material_id;
      for (int r = 0; r < pattern->Height; ++r) {
        ASSERT_LT(k + r, 32);
        EXPECT_EQ(pot->save_wzorkow[size_t(k + r)], (PasekWzorkow{strip.material_id, r})) << "strip " << k + r;
      }
      EXPECT_LE(k + pattern->Height, visible) << "stamped where the pot shows it";
      k += pattern->Height;
    }
    // The photo and its mask, rendered from the record by the build.
    const std::string base = "_emails/" + m->PictureName;
    auto photo = Resources::load<Texture2D>(base);
    auto mask = Resources::load<Texture2D>(base + "_a");
    ASSERT_TRUE(photo && mask) << base;
    EXPECT_EQ(photo->width(), mask->width());
    EXPECT_EQ(photo->height(), mask->height());
    int covered = 0;
    // Samples every fourth pixel in both directions; a red value above one half counts as pot.
    for (int y = 0; y < mask->height(); y += 4)
      for (int x = 0; x < mask->width(); x += 4) covered += mask->getPixel(x, y).r > 0.5f;
    // For a 256 by 256 mask this is 64 * 64 = 4096 samples, so the covered count must lie above
    // 204 and below 3072.
    const int samples = (mask->width() / 4) * (mask->height() / 4);
    EXPECT_GT(covered, samples / 20) << "the pot shows";
    EXPECT_LT(covered, samples * 3 / 4) << "with a background around it";
  }
}

}  // namespace
}  // namespace glz::test
