// The localisation manager and captions: language fallback, the Arabic
// table's shaping, missing ids, formatting, the start language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/text/shaper.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "support/temp_dir.h"
#include "text/text_format.h"
#include "text/text_justify.h"
#include "text/text_settings.h"
#include "text_fixture.h"

namespace glz::test {
namespace {

using Localisation = TextTest;

TEST_F(Localisation, DeviceLanguageOutsideTheTablesShowsEnglishAndStoresNothing) {
  struct Case {
    const char* device;
    const char* stored;  // null: no stored choice
    int id;
    const char* paints;
  };
  const Case cases[] = {
      {"Dutch", nullptr, 0, "Paints"},     {"Unknown", nullptr, 0, "Paints"},
      {"German", nullptr, 4, "Farben"},    {"Dutch", "Russian", 8, "Краски"},
      {"German", "Klingon", 0, "Paints"},  {"English", "Chinese", 6, "颜料"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " / " + (c.stored ? c.stored : "-"));
    TextManager::Reset();
    Prefs::DeleteAll();
    SystemLanguage::setOverride(c.device);
    if (c.stored) Prefs::SetString("SelectedLanguage", c.stored);
    // The first lookup loads the table.
    EXPECT_EQ(TextManager::GetStringByID("ID_GUI_COLORS").value_or("<none>"), c.paints);
    EXPECT_EQ(TextManager::selectedLanguageId(), c.id);
    EXPECT_TRUE(TextManager::initialized());
    EXPECT_EQ(Prefs::HasKey("SelectedLanguage"), c.stored != nullptr);
  }
}

TEST_F(Localisation, MissingTableFallsBackToEnglishAndADamagedOneIsIgnored) {
  TempDir dir;
  std::filesystem::create_directories(dir / "_localization");
  std::ofstream(dir / "_localization/loc_EN.json") << R"({"ID_A": "Hello"})";
  std::ofstream(dir / "_localization/loc_FR.json") << R"({"ID_A": "Bonjour"})";
  std::ofstream(dir / "_localization/loc_DE.json") << R"({"ID_A": "Hallo", )";  // cut short
  std::ofstream(dir / "_localization/loc_AR.json") << R"({"ID_A": 5})";
  Resources::clearRoots();
  Resources::clearCache();
  Resources::addRoot(dir.path());

  TextManager::SelectLanguage("Italian");  // no table: English
  EXPECT_EQ(TextManager::selectedLanguageId(), 0);
  EXPECT_EQ(*TextManager::GetStringByID("ID_A"), "Hello");
  EXPECT_EQ(Prefs::GetString("SelectedLanguage"), "Italian");

  TextManager::SelectLanguage("French");
  EXPECT_EQ(*TextManager::GetStringByID("ID_A"), "Bonjour");

  // A table that does not parse leaves the previous one and its language.
  TextManager::SelectLanguage("German");
  EXPECT_EQ(*TextManager::GetStringByID("ID_A"), "Bonjour");
  EXPECT_EQ(TextManager::selectedLanguageId(), 1);
  EXPECT_TRUE(log->contains("TextManager: the table \"_localization/loc_DE\" is not a JSON object"));

  // With nothing loaded before, English stands in.
  TextManager::Reset();
  TextManager::SelectLanguage("German");
  EXPECT_EQ(*TextManager::GetStringByID("ID_A"), "Hello");

  // Entries that are not texts are left out, the rest of the table loads.
  TextManager::SelectLanguage("Arabic");
  EXPECT_EQ(TextManager::selectedLanguageId(), 11);
  EXPECT_FALSE(TextManager::GetStringByID("ID_A").has_value());
  Resources::clearCache();
}

TEST_F(Localisation, ArabicIsShapedOncePerLoadAndUnshapedAfterSwitchingBack) {
  const std::string raw = rawText("AR", "ID_COLLECTION_FULL");
  const std::string shapedOnce = TextShaper::shapeRightToLeft(raw);
  ASSERT_NE(raw, shapedOnce);

  const long before = TextShaper::shapedCount();
  TextManager::SelectLanguage("Arabic");
  const auto tableSize = long(TextManager::table().size());
  EXPECT_EQ(TextShaper::shapedCount() - before, tableSize);
  EXPECT_EQ(*TextManager::GetStringByID("ID_COLLECTION_FULL"), shapedOnce);

  TextManager::SelectLanguage("English");
  EXPECT_EQ(*TextManager::GetStringByID("ID_COLLECTION_FULL"), "Collection full!");
  EXPECT_EQ(TextShaper::shapedCount() - before, tableSize);

  // Loading Arabic again shapes the fresh table, never the shaped one.
  TextManager::SelectLanguage("Arabic");
  TextManager::SelectLanguage("Arabic");
  EXPECT_EQ(*TextManager::GetStringByID("ID_COLLECTION_FULL"), shapedOnce);
  EXPECT_EQ(TextShaper::shapedCount() - before, 3 * tableSize);
}

TEST_F(Localisation, OnlyJapaneseAndChineseAreAsian) {
  for (auto& row : TextManager::languages()) {
    TextManager::SelectLanguage(row.name);
    EXPECT_EQ(TextManager::selectedLanguageId(), row.id) << row.name;
    EXPECT_EQ(TextManager::isAsian(), row.name == "Japanese" || row.name == "Chinese") << row.name;
  }
}

TEST_F(Localisation, EveryLoadIsAnnounced) {
  int loads = 0;
  int id = TextManager::onLanguageLoaded().connect([&] { ++loads; });
  TextManager::SelectLanguage("Polish");
  TextManager::SelectLanguage("Korean");
  TextManager::onLanguageLoaded().disconnect(id);
  EXPECT_EQ(loads, 2);
}

// A listener of the load (the mailbox preparing its glyphs) looks texts up
// while the first load is still being announced: it reads the loaded table,
// and neither the load nor the announcement starts again inside it.
TEST_F(Localisation, ListenersOfTheFirstLoadReadTheLoadedTableWithoutStartingItAgain) {
  struct Case {
    const char* start;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a first lookup", [] { (void)TextManager::GetStringByID("ID_GUI_COLORS"); }},
      {"Init", [] { TextManager::Init(); }},
      {"a bare load", [] { TextManager::LoadLanguage(); }},
      {"SelectLanguage", [] { TextManager::SelectLanguage("German"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TextManager::Reset();
    SystemLanguage::setOverride("German");
    int calls = 0, depth = 0, deepest = 0;
    std::string seen = "<none>";
    int id = TextManager::onLanguageLoaded().connect([&] {
      ++calls;
      deepest = std::max(deepest, ++depth);
      if (depth == 1) seen = TextManager::GetStringByID("ID_GUI_COLORS").value_or("<none>");
      --depth;
    });
    c.run();
    TextManager::onLanguageLoaded().disconnect(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(deepest, 1);
    // A bare load has no selection yet: English, until the first lookup asks.
    EXPECT_EQ(seen, std::string(c.start) == "a bare load" ? "Paints" : "Farben");
  }
}

TEST_F(Localisation, ALoadAskedForByAListenerInstallsItsTableWithoutAnnouncingInsideTheAnnouncement) {
  int calls = 0;
  int id = TextManager::onLanguageLoaded().connect([&] {
    if (++calls == 1) TextManager::SelectLanguage("Polish");
  });
  TextManager::SelectLanguage("German");
  TextManager::onLanguageLoaded().disconnect(id);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TextManager::getSelectedLanguage(), "Polish");
  EXPECT_EQ(TextManager::selectedLanguageId(), 3);
  EXPECT_EQ(TextManager::GetStringByID("ID_GUI_COLORS").value_or("<none>"), "Farby");
  // The next load is announced again.
  calls = 0;
  id = TextManager::onLanguageLoaded().connect([&] { ++calls; });
  TextManager::SelectLanguage("English");
  TextManager::onLanguageLoaded().disconnect(id);
  EXPECT_EQ(calls, 1);
}

// --- captions ---

class Captions : public TextTest {
protected:
  TextSettings& caption(const std::string& id, const std::string& designText) {
    // Built inactive, as a scene builds it: fields are set before it wakes.
    GameObject& o = GameObject::create("Caption");
    o.setActive(false);
    auto& mesh = o.addComponent<TextMesh>();
    mesh.text = designText;
    auto& ts = o.addComponent<TextSettings>();
    ts.textID = id;
    o.setActive(true);
    return ts;
  }
};

TEST_F(Captions, MissingIdsKeepTheDesignText) {
  TextManager::SelectLanguage("German");
  auto& unknown = caption("Unknown Text ID", "Design A");
  auto& absent = caption("ID_NOT_IN_ANY_TABLE", "Design B");
  auto& known = caption("ID_GUI_ORNAM_2", "Design C");
  frames(1);
  EXPECT_EQ(unknown.getComponent<TextMesh>()->text, "Design A");
  EXPECT_EQ(absent.getComponent<TextMesh>()->text, "Design B");
  EXPECT_EQ(known.getComponent<TextMesh>()->text, "Henkel");

  TextManager::SelectLanguage("Spanish");
  EXPECT_EQ(unknown.getComponent<TextMesh>()->text, "Design A");
  EXPECT_EQ(absent.getComponent<TextMesh>()->text, "Design B");
  EXPECT_EQ(known.getComponent<TextMesh>()->text, "Asas");
}

TEST_F(Captions, TextIdsSwapAndReturnAndFormatWithOneArgument) {
  auto& ts = caption("ID_GUI_CREATE", "");
  frames(1);
  EXPECT_EQ(ts.oTextID, "ID_GUI_CREATE");
  ts.setNewTextID("ID_COLLECTION_FULL");
  EXPECT_EQ(ts.getComponent<TextMesh>()->text, "Collection full!");
  ts.setOriginalTextID();
  EXPECT_EQ(ts.getComponent<TextMesh>()->text, "Make a pot");

  ts.setNewTextID("ID_MAIL_ORDER_VASE_POS");
  ts.FormatText("120");
  EXPECT_EQ(ts.getComponent<TextMesh>()->text,
            "It is perfect! The tulips stood up straight the moment I put them in. Here are your 120 coins, "
            "with my warmest thanks.");
  // The format stays the table text, so a second argument replaces the first.
  ts.FormatText("7");
  EXPECT_NE(ts.getComponent<TextMesh>()->text.find("your 7 coins"), std::string::npos);
}

// Arabic texts are shaped for display when their table loads; a caption with
// an argument is filled in the table's order and shaped after, so a score
// reads "186/200" and not "200/186".
TEST_F(Captions, RightToLeftTextIsFilledBeforeItIsShaped) {
  TextManager::SelectLanguage("Arabic");
  auto& score = caption("ID_ORDER_SCORE_SHAPE", "");
  frames(1);
  const std::string logical = *TextManager::GetLogicalStringByID("ID_ORDER_SCORE_SHAPE");
  ASSERT_NE(logical.find("{0}/200"), std::string::npos);
  score.FormatText("186");
  EXPECT_EQ(score.getComponent<TextMesh>()->text, TextShaper::shapeRightToLeft(formatText(logical, "186")));
  EXPECT_NE(score.getComponent<TextMesh>()->text.find("186/200"), std::string::npos);

  // A language written left to right has no separate table text.
  TextManager::SelectLanguage("French");
  EXPECT_EQ(TextManager::GetLogicalStringByID("ID_ORDER_SCORE_SHAPE"), TextManager::GetStringByID("ID_ORDER_SCORE_SHAPE"));
  score.FormatText("186");
  EXPECT_NE(score.getComponent<TextMesh>()->text.find("186/200"), std::string::npos);
}

TEST(FormatText, NumberedPlaceholdersAndEscapedBraces) {
  EXPECT_EQ(formatText("Pay {0} coins", "120"), "Pay 120 coins");
  EXPECT_EQ(formatText("{0} of {1}", "3", "7", 2), "3 of 7");
  EXPECT_EQ(formatText("{0} of {1}", "3"), "3 of {1}");  // no second argument: kept
  EXPECT_EQ(formatText("{{0}} and {0:N0}", "5"), "{0} and 5");
  EXPECT_EQ(formatText("{0", "5"), "{0");
  EXPECT_EQ(formatText("", "5"), "");
}

TEST_F(Captions, MailCaptionSizeAndAlignmentFollowTheScript) {
  struct Case {
    const char* language;
    float size;
    TextAlignment alignment;
  };
  const Case cases[] = {{"French", 1.2f, TextAlignment::Left},
                        {"Japanese", 1.0f, TextAlignment::Left},
                        {"Arabic", 0.7f, TextAlignment::Right}};  // Arabic keeps the design
  auto& ts = caption("ID_MAIL_WELCOME", "");
  ts.mIsEmailScale = true;
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    auto* mesh = ts.getComponent<TextMesh>();
    mesh->characterSize = 0.7f;
    mesh->alignment = TextAlignment::Right;
    TextManager::SelectLanguage(c.language);
    EXPECT_FLOAT_EQ(mesh->characterSize, c.size);
    EXPECT_EQ(mesh->alignment, c.alignment);
  }
}

// A caption designed centred keeps its lines centred through language
// changes and a page shown again (a wrapped two-line caption would otherwise
// set its lines flush left); in Arabic the mesh keeps its own alignment.
TEST_F(Captions, ACentredCaptionStaysCentredAfterItStarted) {
  auto& ts = caption("ID_MENU_MAIL", "");
  ts.mAlignment = TextAlignment::Center;
  auto* mesh = ts.getComponent<TextMesh>();
  mesh->alignment = TextAlignment::Center;
  frames(1);  // started
  TextManager::SelectLanguage("Russian");
  EXPECT_EQ(mesh->alignment, TextAlignment::Center);
  ts.gameObject().setActive(false);
  ts.gameObject().setActive(true);
  EXPECT_EQ(mesh->alignment, TextAlignment::Center);
  mesh->alignment = TextAlignment::Right;
  TextManager::SelectLanguage("Arabic");
  EXPECT_EQ(mesh->alignment, TextAlignment::Right);
}

// A caption with a width limit: a language whose text is too wide gets a
// smaller character size that just fits, a language that fits gets the
// designed size back (never more), a formatted text is fitted too, and the
// limit is in the parent's units (the caption's own scale counts).
TEST_F(Captions, ATextWiderThanMaxWidthIsDrawnSmallerUntilALanguageFitsAgain) {
  const float design = 0.068f;
  auto& ts = caption("ID_MENU_MAIL", "");
  auto* mesh = ts.getComponent<TextMesh>();
  ts.transform().setLocalScale({2, 2, 1});
  mesh->characterSize = design;
  auto widthIn = [&](const char* language) {
    TextManager::SelectLanguage(language);
    return mesh->bounds().size.x * 2;
  };
  const float english = widthIn("English"), french = widthIn("French");  // "Mail", "Courrier"
  ASSERT_GT(french, english * 1.5f);
  ts.MaxWidth = (english + french) / 2;

  struct Step {
    const char* language;
    bool shrinks;
  } steps[] = {{"French", true}, {"English", false}, {"French", true}, {"German", false}, {"French", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.language);
    const float width = widthIn(s.language);
    EXPECT_LE(width, ts.MaxWidth * 1.0001f);
    if (s.shrinks) {
      EXPECT_GT(width, ts.MaxWidth * 0.999f);  // as large as still fits
      EXPECT_NEAR(mesh->characterSize, design * ts.MaxWidth / french, 1e-5f);
    } else {
      EXPECT_FLOAT_EQ(mesh->characterSize, design);
    }
  }

  // A size set from outside is the new design.
  TextManager::SelectLanguage("English");
  mesh->characterSize = 0.05f;
  TextManager::SelectLanguage("German");
  EXPECT_FLOAT_EQ(mesh->characterSize, 0.05f);

  // Formatted texts are fitted as they are filled.
  ts.org_text = "{0}";
  ts.FormatText("1234567890123456789012345");
  EXPECT_LE(mesh->bounds().size.x * 2, ts.MaxWidth * 1.0001f);
  EXPECT_LT(mesh->characterSize, 0.05f);
  ts.FormatText("1");
  EXPECT_FLOAT_EQ(mesh->characterSize, 0.05f);
}

// Mail texts choose their own size per script and justified texts wrap in
// their box: a width limit leaves both alone.
TEST_F(Captions, MailAndJustifiedTextsIgnoreMaxWidth) {
  auto& mail = caption("ID_MAIL_WELCOME", "");
  mail.mIsEmailScale = true;
  mail.MaxWidth = 0.5f;
  GameObject& boxObject = GameObject::create("Box");
  boxObject.setActive(false);
  auto& boxMesh = boxObject.addComponent<TextMesh>();
  boxObject.addComponent<TextJustify>()._Bounds.setMinMax({0, -20, 0}, {40, 0, 0});
  auto& box = boxObject.addComponent<TextSettings>();
  box.textID = "ID_MAIL_WELCOME";
  box.MaxWidth = 0.5f;
  boxObject.setActive(true);
  frames(1);
  TextManager::SelectLanguage("French");
  EXPECT_FLOAT_EQ(mail.getComponent<TextMesh>()->characterSize, 1.2f);
  EXPECT_FLOAT_EQ(boxMesh.characterSize, 1.0f);
  EXPECT_GT(boxMesh.bounds().size.x, 0.5f);
}

TEST_F(Captions, ColourIsAppliedEveryFrameWhenAsked) {
  auto& ts = caption("ID_GUI_COLORS", "");
  ts.mColor = {0.2f, 0.4f, 0.6f, 1};
  frames(1);
  auto* renderer = ts.getComponent<TextMesh>()->meshRenderer();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->sharedMaterial()->color(), Color::white());
  ts.mSetColor = true;
  frames(1);
  EXPECT_EQ(renderer->material()->color(), ts.mColor);
  // The caption's own copy: the font's shared material stays white.
  EXPECT_EQ(ts.getComponent<TextMesh>()->font->material()->color(), Color::white());
}

// --- the language the main scene starts in ---

TEST_F(Localisation, StartLanguageKeepsThePlayersChoiceUnlessTheBuildForcesOne) {
  // A player who chose Polish comes back from the gallery: the main scene
  // starts again and must not overwrite the choice.
  TextManager::SelectLanguage("Polish");
  TextManager::ApplyStartLanguage();
  TextManager::ApplyStartLanguage();
  EXPECT_EQ(TextManager::getSelectedLanguage(), "Polish");
  EXPECT_EQ(Prefs::GetString("SelectedLanguage"), "Polish");
  EXPECT_EQ(*TextManager::GetStringByID("ID_GUI_COLORS"), "Farby");

  // Without a choice: the device's language, stored nowhere.
  TextManager::Reset();
  Prefs::DeleteAll();
  SystemLanguage::setOverride("Italian");
  TextManager::ApplyStartLanguage();
  EXPECT_EQ(TextManager::selectedLanguageId(), 2);
  EXPECT_FALSE(Prefs::HasKey("SelectedLanguage"));

  // A device language outside the tables: English.
  TextManager::Reset();
  SystemLanguage::setOverride("Swedish");
  TextManager::ApplyStartLanguage();
  EXPECT_EQ(TextManager::selectedLanguageId(), 0);

  // A build that forces a language selects it, as a choice would.
  Settings::set("start_language", "Chinese");
  TextManager::ApplyStartLanguage();
  EXPECT_EQ(TextManager::selectedLanguageId(), 6);
  EXPECT_EQ(Prefs::GetString("SelectedLanguage"), "Chinese");

  // A forced name that is no language is ignored.
  Settings::set("start_language", "Klingon");
  Prefs::SetString("SelectedLanguage", "German");
  TextManager::ApplyStartLanguage();
  EXPECT_EQ(TextManager::getSelectedLanguage(), "German");
  EXPECT_TRUE(log->contains("TextManager: start_language \"Klingon\" is not one of the languages; it is ignored"));
}

TEST_F(Localisation, StartLanguageRefreshesCaptionsWhenTheLanguageChanges) {
  TextManager::SelectLanguage("English");
  GameObject& o = GameObject::create("Caption");
  o.setActive(false);
  o.addComponent<TextMesh>();
  o.addComponent<TextSettings>().textID = "ID_GUI_MATERIALS_2";
  o.setActive(true);
  frames(1);
  EXPECT_EQ(o.getComponent<TextMesh>()->text, "Clays");
  Prefs::SetString("SelectedLanguage", "Portuguese");  // e.g. restored from another session
  TextManager::ApplyStartLanguage();
  EXPECT_EQ(o.getComponent<TextMesh>()->text, "Argilas");
}

}  // namespace
}  // namespace glz::test
