// One mail: how its text splits into sender, subject and body, the reward in
// the body and replies, and its ordered pot.
#include <gtest/gtest.h>

#include "mail/mail_fixture.h"
#include "mail/mail_parser.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"

namespace glz::test {
namespace {

TEST(MailParserTest, SplitsSenderSubjectAndIndentedParagraphs) {
  struct Case {
    const char* text;
    const char* from;
    const char* topic;
    const char* body;
  };
  const Case cases[] = {
      {"Ann\nHello", "Ann", "Hello", "\n"},                    // exactly two lines: empty body
      {"Ann", "Ann", "", "\n"},
      {"", "", "", "\n"},
      {"Ann\nHello\nOne line.", "Ann", "Hello", "\nOne line.\n"},  // no indented paragraph
      {"Ann\nHello\nFirst.\nSecond.\nThird.", "Ann", "Hello", "\nFirst.\n   Second.\n   Third.\n"},
      {"Ann\r\nHello\r\nFirst.\r\nSecond.", "Ann", "Hello", "\nFirst.\n   Second.\n"},
      {"Ann\nHello\n\nAfter a gap.", "Ann", "Hello", "\n\n   After a gap.\n"},
  };
  for (const Case& c : cases) {
    const ParsedMail p = MailParser::parse(c.text);
    EXPECT_EQ(p.from, c.from) << c.text;
    EXPECT_EQ(p.topic, c.topic) << c.text;
    EXPECT_EQ(p.body, c.body) << c.text;
  }
}

class MailEmailTest : public MailTest {};

TEST_F(MailEmailTest, BodyAndRepliesCarryTheRewardAndMissingRepliesStayEmpty) {
  writeTable({{"T_ORDER", "Bob\nA jug\nI pay {0} coins.\nPromise: {0}!"},
              {"T_ORDER_POS", "Here are {0} coins."},
              {"T_ORDER_NEG", ""},
              {"T_PLAIN", "Ann\nHi"}});
  MailBox* box = buildMailBox({{"mail order", "T_ORDER", true, 75}, {"mail plain", "T_PLAIN"}});
  Email& order = *box->Mails[0];
  EXPECT_EQ(order.getFrom(), "Bob");
  EXPECT_EQ(order.getTopic(), "A jug");
  EXPECT_EQ(order.getTresc(), "\nI pay 75 coins.\n   Promise: 75!\n");
  EXPECT_EQ(order.Tresc, order.getTresc());
  EXPECT_EQ(order.getOdpowiedz(), "Here are 75 coins.");
  EXPECT_EQ(order.getOdpowiedzNegatywna(), "");  // empty in the table
  Email& plain = *box->Mails[1];
  EXPECT_EQ(plain.getTresc(), "\n");
  EXPECT_EQ(plain.getOdpowiedz(), "");  // not in the table
}

TEST_F(MailEmailTest, TheAcceptedReplyFollowsTheJudgedScoreOfTheSentPot) {
  writeTable({{"T_ORDER", "Bob\nA jug\nI pay {0} coins."},
              {"T_ORDER_POS", "Delighted, {0}."},
              {"T_ORDER_POS_GOOD", "Pleased, {0}."},
              {"T_ORDER_POS_FAIR", "Grudging, {0}."},
              {"T_ORDER_NEG", "No."},
              {"T_SHORT", "Ann\nA cup\nBody."},
              {"T_SHORT_POS", "Thanks."}});
  MailBox* box = buildMailBox({{"mail order", "T_ORDER", true, 75}, {"mail short", "T_SHORT", true, 10}});
  Email& order = *box->Mails[0];
  struct Case {
    float judged;  // as sent; -1: never scored (a pot sent before scores were kept)
    const char* reply;
  };
  const Case cases[] = {
      {200, "Delighted, 75."}, {180, "Delighted, 75."}, {179.5f, "Delighted, 75."},  // stored as 180
      {179, "Pleased, 75."},
      {160, "Pleased, 75."},   {159.9f, "Pleased, 75."},  // stored rounded up: 160
      {159, "Grudging, 75."},  {140.1f, "Grudging, 75."}, {-1, "Delighted, 75."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.judged);
    if (c.judged < 0)
      Prefs::DeleteKey(Email::sentScoreKey(order.identifier()));
    else
      order.setSentScore(c.judged);
    EXPECT_EQ(order.getOdpowiedz(), c.reply);
    EXPECT_EQ(order.getOdpowiedzNegatywna(), "No.");
  }
  // 140.1 is stored as 141: above the line exactly when the pot was accepted.
  order.setSentScore(140.1f);
  EXPECT_EQ(order.sentScore(), 141);
  order.setSentScore(140.0f);
  EXPECT_EQ(order.sentScore(), 140);
  // Each mail keeps its own score; a band without a text gets the plain reply.
  Email& shortMail = *box->Mails[1];
  shortMail.setSentScore(150);
  EXPECT_EQ(shortMail.getOdpowiedz(), "Thanks.");
  EXPECT_EQ(order.sentScore(), 140);
}

TEST_F(MailEmailTest, AnOrderSaysWhatItsCustomerJudges) {
  writeTable({{"T_ORDER", "Bob\nA jug\nBody."}});
  MailBox* box = buildMailBox({{"mail order", "T_ORDER", true, 75}});
  Email& order = *box->Mails[0];
  const std::pair<const char*, order::Judges> cases[] = {
      {"both", order::Judges::Both}, {"shape", order::Judges::Shape},
      {"decoration", order::Judges::Decoration}, {"", order::Judges::Both}, {"colour", order::Judges::Both}};
  for (const auto& [word, judges] : cases) {
    order.Judges = word;
    EXPECT_EQ(order.judges(), judges) << word;
  }
}

TEST_F(MailEmailTest, OrderedPotComesFromTheMailsFolderAndIsStoredForTheOrder) {
  writeTable({{"T_ORDER", "Bob\nA jug\nBody."}});
  writePot("mail 07 Jug", samplePot());
  MailBox* box = buildMailBox({{"mail 07 Jug", "T_ORDER", true, 10}, {"mail 08 None", "T_ORDER", true, 10}});
  Email& jug = *box->Mails[0];
  EXPECT_EQ(jug.Dzbanek(), toXml(samplePot()));
  jug.SaveIt();
  auto stored = SaveGame::GetObject(Email::kMailSaveKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, samplePot());
  // A mail without a pot stores the empty text: no ordered pot.
  box->Mails[1]->SaveIt();
  EXPECT_EQ(Prefs::GetString(Email::kMailSaveKey), "");
  EXPECT_FALSE(SaveGame::GetObject(Email::kMailSaveKey));
}

}  // namespace
}  // namespace glz::test
