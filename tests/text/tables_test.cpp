// The twelve localisation tables as shipped: every table has every id the
// English one has, with the same placeholders, and every character of every
// text has a glyph in the game's font chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "platform/text/shaper.h"
#include "platform/text/utf8.h"
#include "text_fixture.h"

namespace glz::test {
namespace {

using Tables = TextTest;

// Failure is reported through the JSON value, not by throwing: a missing resource gives null and a
// syntax error gives a discarded value. Neither is an object, so callers check is_object() before
// they read any key.
nlohmann::json table(std::string_view resource) {
  auto asset = Resources::loadText(resource);
  if (!asset) return nullptr;
  return nlohmann::json::parse(asset->text, nullptr, false);
}

// A multiset ignores order, which translations may change, but keeps repeats: a text with {0}
// twice does not match one with {0} once.
std::multiset<std::string> placeholders(const std::string& text) {
  // Matches a brace followed by digits and anything up to the closing brace, so {0} and {1:N0}
  // count while {name} does not.
  static const std::regex re(R"(\{[0-9]+[^}]*\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::string hex(char32_t c) {
  // The longest result is "U+", eight hex digits and the terminator, 11 bytes in all.
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
  return buf;
}

TEST_F(Tables, EveryTableHasEveryEnglishIdWithTheSamePlaceholders) {
  const nlohmann::json english = table(TextManager::kEnglishTable);
  ASSERT_TRUE(english.is_object());
  ASSERT_GT(english.size(), 0u);
  for (const char* fixed : {"ID_GUI_COLORS", "ID_GUI_ORNAM_2", "ID_GUI_MATERIALS_2", "ID_COLLECTION_FULL"})
    EXPECT_TRUE(english.contains(fixed)) << fixed;

  for (auto& row : TextManager::languages()) {
    SCOPED_TRACE(std::string(row.resource));
    const nlohmann::json t = table(row.resource);
    ASSERT_TRUE(t.is_object()) << "missing or not a JSON object";
    for (auto it = english.begin(); it != english.end(); ++it) {
      const std::string& id = it.key();
      // This must be an assertion that stops the test, since the conversion to a string on the
      // next line needs a string value.
      ASSERT_TRUE(t.contains(id) && t[id].is_string()) << "lacks " << id;
      const std::string text = t[id].get<std::string>();
      EXPECT_FALSE(text.empty()) << id;
      EXPECT_EQ(placeholders(text), placeholders(it.value().get<std::string>())) << id;
      // Mails keep their sender / subject / body lines.
      if (id.rfind("ID_MAIL_", 0) == 0 && id.find("_POS") == std::string::npos &&
          id.find("_NEG") == std::string::npos) {
        // Two line breaks are the least that separate sender, subject and body. Ids with _POS or
        // _NEG are exempt from this rule.
        EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 2) << id;
      }
    }
    // The loop above finds ids a table lacks; this one finds ids it has in excess. Together they
    // make the key sets equal.
    for (auto it = t.begin(); it != t.end(); ++it)
      EXPECT_TRUE(english.contains(it.key())) << "has " << it.key() << ", which English lacks";
  }
}

// Text ids that scene and prefab files name (captions, catalogue categories,
// mails, quest replies) must be in the English table.
void collectIds(const nlohmann::json& j, std::set<std::string>& out) {
  // A listed field may hold one id or an array of ids, and both forms are collected. Other strings
  // in the document are ignored.
  static const std::set<std::string> kFields = {"textID", "NazwaKategori", "TrescID", "ReplyPositive",
                                                "ReplyNegative"};
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (kFields.count(it.key())) {
        if (it.value().is_string()) out.insert(it.value().get<std::string>());
        if (it.value().is_array())
          for (auto& e : it.value())
            if (e.is_string()) out.insert(e.get<std::string>());
      }
      // Descends into every value, including those of listed fields, so ids are found at any
      // depth. Plain strings and numbers end the recursion.
      collectIds(it.value(), out);
    }
  } else if (j.is_array()) {
    for (auto& e : j) collectIds(e, out);
  }
}

TEST_F(Tables, EveryTextIdTheScenesNameIsInTheEnglishTable) {
  const nlohmann::json english = table(TextManager::kEnglishTable);
  ASSERT_TRUE(english.is_object());
  std::set<std::string> used;
  const std::filesystem::path root = std::filesystem::path(GLZ_SOURCE_DIR) / "assets";
  for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // The tables use ids as keys, so they are the side checked against and not a source of
    // references.
    if (entry.path().parent_path().filename() == "_localization") continue;
    std::ifstream in(entry.path());
    // Parsing without exceptions lets the walk go on past a file that is not valid JSON.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_discarded()) collectIds(doc, used);
  }
  // Erasing a value the set does not hold does nothing, so no lookup is needed first.
  used.erase("Unknown Text ID");
  used.erase("");
  for (const std::string& id : used) EXPECT_TRUE(english.contains(id)) << id << " is named by a scene or prefab";
}

TEST_F(Tables, EveryCharacterOfEveryTextHasAGlyph) {
  auto font = Font::getDefault();
  ASSERT_TRUE(font);
  // A face that cannot be opened is dropped from the chain with just a log message, so the count
  // is checked before the glyphs.
  EXPECT_EQ(font->faceCount(), 3u);
  for (auto& row : TextManager::languages()) {
    const nlohmann::json t = table(row.resource);
    ASSERT_TRUE(t.is_object()) << row.resource;
    for (auto it = t.begin(); it != t.end(); ++it) {
      std::string text = it.value().get<std::string>();
      // Arabic is drawn in its shaped (presentation) forms.
      if (row.id == TextManager::kArabicId) text = TextShaper::shapeRightToLeft(text);
      // Each gap is a separate non-fatal failure, so a single run lists all missing characters
      // with their table and id.
      for (char32_t c : font->missingCharacters(text))
        ADD_FAILURE() << row.resource << " " << it.key() << ": no glyph for " << hex(c);
    }
  }
}

}  // namespace
}  // namespace glz::test
