// The mailbox: the received list built from the catalogue's unlocked flags,
// its lookups and fallbacks, the progression to the next mail, the new-mail
// notice, and the glyphs prepared for the mail page.
#include <gtest/gtest.h>

#include "economy/inventory.h"
#include "mail/mail_fixture.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"
#include "services/achievements.h"
#include "text/text_manager.h"

namespace glz::test {
namespace {

class MailBoxTest : public MailTest {
protected:
  void SetUp() override {
    MailTest::SetUp();
    writeTable({{"T_A", "Ann\nHello\nWelcome {0}."},
                {"T_B", "Bob\nOrder\nMake me a jug for {0} coins."},
                {"T_B_POS", "Thanks, {0} coins!"},
                {"T_B_NEG", "Not quite."},
                {"T_C", "Cid\nNews\nYou are famous."},
                {"T_D", "Dee\nMore\nKeep going."},
                {"T_E", "Eve\nLast\nThe end."}});
  }
  // Five mails: plain, order, plain, plain, plain.
  std::vector<MailRow> five(bool allUnlocked = true) {
    return {{"mail A", "T_A", false, 0, 0, 0, true},
            {"mail B", "T_B", true, 50, 0, 0, true},
            {"mail C", "T_C", false, 0, 1, 1, true},
            {"mail D", "T_D", false, 0, 0, 0, allUnlocked},
            {"mail E", "T_E", false, 0, 0, 0, allUnlocked}};
  }
};

TEST_F(MailBoxTest, FreshGameReceivesTheUnlockedMailsInCatalogueOrder) {
  MailBox* box = buildMailBox(five(false));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Prefs::GetString(MailBox::kUnlockedEmailsKey), "0,1,2,");
  EXPECT_EQ(MailBox::MailsNo(), 3);
  EXPECT_EQ(Prefs::GetInt("mail A"), 1);
  EXPECT_EQ(Prefs::GetInt("mail D"), 0);
  // Built once: a second call and a restart add nothing.
  box->createMailList();
  EXPECT_EQ(MailBox::MailsNo(), 3);
  EXPECT_EQ(box->getMail(2)->identifier(), "mail C");

  // The newest mail stays the first until it has been read (the read mark
  // reads 0 before any mail was shown, so the first view counts too).
  box->MailProgression();
  EXPECT_EQ(SaveGame::MaxMail(), 0);
  SaveGame::ReadedMail(0);
  SaveGame::FirstEmail(1);
  EXPECT_TRUE(box->MailProgression());
  EXPECT_EQ(SaveGame::MaxMail(), 1);
  EXPECT_TRUE(log->contains("Mail odblokowany 1"));
}

TEST_F(MailBoxTest, LookupsFallBackAndClamp) {
  MailBox* box = buildMailBox(five());
  struct Case {
    const char* list;
    int position;
    const char* expected;
  };
  const Case cases[] = {
      {"", 3, "mail A"},          // no list: the first mail
      {"4,2,", 0, "mail E"},      // received order, not catalogue order
      {"4,2,", 1, "mail C"},
      {"4,2,", 3, "mail D"},      // past the list: the position as an index
      {"4,2,", 9, "mail E"},      // clamped to the catalogue
      {"4,2,", -2, "mail A"},
      {"4,x7,", 1, "mail A"},     // a damaged entry: the first mail
      {"1,99,", 1, "mail E"},     // an entry past the catalogue, clamped
  };
  for (const Case& c : cases) {
    Prefs::SetString(MailBox::kUnlockedEmailsKey, c.list);
    ASSERT_NE(box->getMail(c.position), nullptr);
    EXPECT_EQ(box->getMail(c.position)->identifier(), c.expected) << c.list << " @" << c.position;
  }
  EXPECT_EQ(box->FindMailIndexByName("mail C"), 2);
  EXPECT_EQ(box->FindMailIndexByName("nobody"), -1);
}

TEST_F(MailBoxTest, AddAndInsertIgnoreUnknownNamesAndOnlyAddMarksTheKey) {
  MailBox* box = buildMailBox(five(false));
  box->AddMail("nobody");
  box->InsertAfterCurrentMail("nobody");
  EXPECT_EQ(Prefs::GetString(MailBox::kUnlockedEmailsKey), "0,1,2,");
  box->InsertAfterCurrentMail("mail E");
  EXPECT_EQ(Prefs::GetString(MailBox::kUnlockedEmailsKey), "0,1,2,4,");
  EXPECT_EQ(MailBox::MailsNo(), 4);
  EXPECT_EQ(Prefs::GetInt("mail E"), 0);
  EXPECT_TRUE(box->Mails[4]->Unlocked);
  box->AddMail("mail D");
  EXPECT_EQ(Prefs::GetString(MailBox::kUnlockedEmailsKey), "0,1,2,4,3,");
  EXPECT_EQ(Prefs::GetInt("mail D"), 1);

  // With no list yet, an insert only sets the flag.
  Prefs::SetString(MailBox::kUnlockedEmailsKey, "");
  MailBox::MailsNo(0);
  box->InsertAfterCurrentMail("mail D");
  EXPECT_EQ(Prefs::GetString(MailBox::kUnlockedEmailsKey), "");

  // The console's reset puts the designed flags back; the stored keys stay.
  box->ResetAll();
  EXPECT_FALSE(box->Mails[3]->Unlocked);
  EXPECT_FALSE(box->Mails[4]->Unlocked);
  EXPECT_TRUE(box->Mails[3]->isUnlocked());  // its key is 1
  EXPECT_FALSE(box->Mails[4]->isUnlocked());
}

TEST_F(MailBoxTest, ProgressionNeedsTheReadMarkTheConditionsAndAnAcceptedOrder) {
  MailBox* box = buildMailBox(five());
  struct Case {
    const char* what;
    int at;  // max_mail: 0 plain (0/0), 1 order (0/0), 2 plain needing 1 sent and 1 sold
    int read, sent, sold, replied;
    bool advances;
  };
  const Case cases[] = {
      {"plain, read", 0, 0, 0, 0, 0, true},
      {"plain, unread", 0, -1, 0, 0, 0, false},
      {"order, open", 1, 1, 5, 5, 0, false},
      {"order, rejected", 1, 1, 5, 5, -1, false},
      {"order, accepted", 1, 1, 0, 0, 1, true},
      {"order, accepted, unread", 1, 0, 0, 0, 1, false},
      {"conditions, none met", 2, 2, 0, 0, 0, false},
      {"conditions, sold only", 2, 2, 0, 1, 0, false},
      {"conditions, sent only", 2, 2, 1, 0, 0, false},
      {"conditions, both met", 2, 2, 1, 1, 0, true},
      {"conditions, exceeded", 2, 2, 3, 2, -1, true},
  };
  SaveGame::FirstEmail(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveGame::MaxMail(c.at);
    SaveGame::ReadedMail(c.read);
    SaveGame::SentDzbaneksNo(c.sent);
    SaveGame::SoldDzbaneksNo(c.sold);
    SaveGame::isMailReplied(c.replied);
    EXPECT_EQ(box->MailProgression(), c.advances);
    EXPECT_EQ(SaveGame::MaxMail(), c.at + (c.advances ? 1 : 0));
    if (c.advances) {
      EXPECT_EQ(SaveGame::SentDzbaneksNo(), 0);
      EXPECT_EQ(SaveGame::SoldDzbaneksNo(), 0);
      EXPECT_EQ(SaveGame::isMailReplied(), 0);
    } else {
      EXPECT_EQ(SaveGame::SentDzbaneksNo(), c.sent);
      EXPECT_EQ(SaveGame::isMailReplied(), c.replied);
    }
  }
}

TEST_F(MailBoxTest, ProgressionStopsAtTheLastReceivedMail) {
  // Only three mails received: the third is as far as the story can go, and
  // its outcome is never cleared by a step that has nowhere to go.
  MailBox* box = buildMailBox(five(false));
  SaveGame::MaxMail(2);
  SaveGame::ReadedMail(2);
  SaveGame::SentDzbaneksNo(1);
  SaveGame::SoldDzbaneksNo(1);
  SaveGame::isMailReplied(1);
  EXPECT_FALSE(box->MailProgression());
  EXPECT_EQ(SaveGame::MaxMail(), 2);
  EXPECT_EQ(SaveGame::isMailReplied(), 1);
  EXPECT_EQ(SaveGame::SentDzbaneksNo(), 1);
}

TEST_F(MailBoxTest, TheLastMailSubmitsTheAllMailsAchievementAtEveryArrival) {
  build(R"({"objects": [{"name": "GC", "components": [{"type": "GameCenterObject"}]}]})");
  MailBox* box = buildMailBox(five());
  auto submitted = [] {
    int n = 0;
    for (auto& r : GameCenterObject::instance->reports()) n += r.ID == achievements::kAllMails;
    return n;
  };
  SaveGame::MaxMail(3);
  SaveGame::ReadedMail(3);
  EXPECT_TRUE(box->MailProgression());  // reaches the last mail
  SaveGame::ReadedMail(4);
  EXPECT_EQ(submitted(), 0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(box->MailProgression());
    EXPECT_EQ(submitted(), i);
  }
  EXPECT_EQ(SaveGame::MaxMail(), 4);
}

TEST_F(MailBoxTest, ProgressionBringsTheInventorysCurrentMailUpToDate) {
  build(R"({"objects": [{"name": "Inventory", "components": [{"type": "Inventory"}]}]})");
  MailBox* box = buildMailBox(five());
  ASSERT_NE(Inventory::instance, nullptr);
  SaveGame::ReadedMail(0);
  SaveGame::FirstEmail(1);
  box->MailProgression();
  ASSERT_NE(Inventory::instance->current_mail, nullptr);
  EXPECT_EQ(Inventory::instance->current_mail->identifier(), "mail B");
  EXPECT_EQ(Inventory::instance->getMailNo(), 5);
  EXPECT_EQ(Inventory::instance->getMail(99)->identifier(), "mail E");
}

// The notice and the badge's count: mails since the newest one viewed (the
// first while none was viewed), and one more while a reply waits.
TEST_F(MailBoxTest, NewMailNoticeRuleAndBadgeCount) {
  struct Case {
    int max, read, first, reply;
    int count;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0},  // everything read
      {1, 0, 1, 0, 1},  // a mail arrived
      {0, 0, 0, 0, 1},  // a fresh game: the first mail
      {2, 2, 1, 1, 1},  // read, but the customer's reply waits
      {3, 2, 1, 1, 2},  // a new mail and a reply
      {3, 1, 1, 0, 2},  // two mails since the newest one viewed
  };
  for (const Case& c : cases) {
    SaveGame::MaxMail(c.max);
    SaveGame::ReadedMail(c.read);
    SaveGame::FirstEmail(c.first);
    SaveGame::ReplyEmail(c.reply);
    EXPECT_EQ(MailBox::newMailCount(), c.count) << c.max << c.read << c.first << c.reply;
    EXPECT_EQ(MailBox::isNewMailSignalled(), c.count > 0) << c.max << c.read << c.first << c.reply;
  }
}

TEST_F(MailBoxTest, GlyphsOfEveryMailAreInTheFontBeforeAnyLayoutAndAfterALanguageLoad) {
  MailBox* box = buildMailBox(five());
  const std::string all = box->GetAllMailsString();
  EXPECT_EQ(all.rfind("0123456789", 0), 0u);
  EXPECT_NE(all.find("Make me a jug for {0} coins."), std::string::npos);  // the raw text
  EXPECT_NE(all.find("Thanks, 50 coins!"), std::string::npos);             // replies formatted
  EXPECT_NE(all.find("Not quite."), std::string::npos);

  auto font = Font::getDefault();
  ASSERT_TRUE(font);
  CharacterInfo info;
  const uint64_t before = font->atlasVersion();
  for (char32_t c : std::u32string(U"AnnHelloWelcomeBobjug!")) EXPECT_TRUE(font->GetCharacterInfo(c, info));
  EXPECT_EQ(font->atlasVersion(), before) << "every glyph was there already";

  // A table load asks again (the new language's glyphs).
  writeTable({{"T_A", "Ann\nHallo\nWillkommen ß ü."}});
  TextManager::Init();
  TextManager::LoadLanguage();
  font = Font::getDefault();  // the cache was emptied with the new table
  const uint64_t afterLoad = font->atlasVersion();
  for (char32_t c : std::u32string(U"ßü")) EXPECT_TRUE(font->GetCharacterInfo(c, info));
  EXPECT_EQ(font->atlasVersion(), afterLoad);
}

}  // namespace
}  // namespace glz::test
