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
