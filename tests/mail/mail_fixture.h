#pragma once
// A world for the mail tests: a resource root of their own in front of the
// game's (a small English table of test mails and ordered pot records), an
// in-memory store, English as the device language, and a catalogue built
// from a list of mail rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/email.h"
#include "mail/mail_box.h"
#include "persistence/pot_record.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {

struct MailRow {
  std::string name;
  std::string trescId;
  bool order = false;  // isPhoto and isReply
  int reward = 0;
  int sent = 0, sold = 0;  // conditions
  bool unlocked = true;
  bool replyExpected = false;  // isReply without isPhoto
  bool photoOnly = false;      // isPhoto without isReply: an order with one try
};

class MailTest : public WorldTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The test table: ids to texts (English).
  void writeTable(const std::vector<std::pair<std::string, std::string>>& rows);
  // "_emails/English/<mail>/dzbanek.xml" in the test root.
  void writePot(const std::string& mail, const DzbanekSave& pot);
  // A MailBox object with one Email child per row, started (one frame).
  MailBox* buildMailBox(const std::vector<MailRow>& rows);
  // The JSON of such a mailbox object (for scenes built by other fixtures).
  static std::string mailBoxJson(const std::vector<MailRow>& rows);

  TempDir root;
};

// A pot with a recognisable shape and decoration.
DzbanekSave samplePot();

}  // namespace glz::test
