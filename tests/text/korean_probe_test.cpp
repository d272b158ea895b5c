// The language page's one-time Korean probe and the Korean button.
#include <gtest/gtest.h>

#include "text/select_language_page.h"
#include "text_fixture.h"

namespace glz::test {
namespace {

// Runs the probe with a chosen font and checks what it leaves behind: the stored "Korean
// Available" flag and the selected language. Creating the probe decides nothing yet; the tests run
// a frame before they look.
class KoreanProbe : public TextTest {
protected:
  // A probe drawing with the given font (null: the game's font chain).
  GameObject& probe(std::shared_ptr<Font> font) {
    GameObject& o = GameObject::create("KoreanDetection");
    o.addComponent<KoreanDetection>().font = std::move(font);
    return o;
  }
  static std::shared_ptr<Font> latinOnly() {
    return Font::fromFiles({std::string(GLZ_BINARY_DIR) + "/assets/fonts/NotoSans-Regular.ttf"});
  }
};

TEST_F(KoreanProbe, NoKoreanGlyphsTurnAKoreanChoiceIntoEnglishAndHideTheButton) {
  TextManager::SelectLanguage("Korean");
  probe(latinOnly());
  frames(1);
  EXPECT_EQ(TextManager::getSelectedLanguage(), "English");
  EXPECT_EQ(Prefs::GetString("SelectedLanguage"), "English");
  // The default of -1 tells a stored 0 apart from a flag that was never written.
  EXPECT_EQ(Prefs::GetInt("Korean Available", -1), 0);
  EXPECT_EQ(GameObject::find("KoreanDetection"), nullptr);  // the probe is gone
}

// The flag is still stored as 0, but only a Korean choice is replaced.
TEST_F(KoreanProbe, NoKoreanGlyphsLeaveOtherChoicesAlone) {
  TextManager::SelectLanguage("French");
  probe(latinOnly());
  frames(1);
  EXPECT_EQ(TextManager::getSelectedLanguage(), "French");
  EXPECT_EQ(Prefs::GetInt("Korean Available", -1), 0);
}

TEST_F(KoreanProbe, TheGameFontDrawsKoreanSoTheChoiceStays) {
  TextManager::SelectLanguage("Korean");
  probe(nullptr);
  frames(1);
  EXPECT_EQ(TextManager::getSelectedLanguage(), "Korean");
  EXPECT_EQ(Prefs::GetInt("Korean Available", -1), 1);
}

TEST_F(KoreanProbe, WithoutASelectionTheManagerStartsFirst) {
  // Only the device language is Korean here, with no choice made. The probe has to get the manager
  // started before it can see that Korean is selected and turn it into English.
  SystemLanguage::setOverride("Korean");
  probe(latinOnly());
  frames(1);
  EXPECT_TRUE(TextManager::initialized());
  EXPECT_EQ(TextManager::getSelectedLanguage(), "English");
}

TEST_F(KoreanProbe, TheLanguagePageMakesOneProbeAndShowsTheButtonOnlyWhereKoreanRenders) {
  GameObject& button = GameObject::create("KoreanButton");
  GameObject& page = GameObject::create("SelectLanguagePage");
  auto& p = page.addComponent<SelectLanguagePage>();
  p.KoreanButton = &button;
  frames(1);  // the page starts and creates the probe
  frames(1);  // the probe runs
  page.sendMessage("onWlotStart");
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(Prefs::GetInt("Korean Available"), 1);

  // Overwriting the flag by hand shows that the page reads it again on each onWlotStart. The
  // button hides and no second probe object appears.
  Prefs::SetInt("Korean Available", 0);
  page.sendMessage("onWlotStart");
  EXPECT_FALSE(button.activeSelf());
  EXPECT_EQ(GameObject::find("KoreanDetection"), nullptr);
}

TEST_F(KoreanProbe, LanguageButtonsSelectTheirLanguage) {
  EXPECT_TRUE(SelectLanguagePage::SelectByButton("LanguageButtonCN"));
  EXPECT_EQ(TextManager::getSelectedLanguage(), "Chinese");
  EXPECT_TRUE(SelectLanguagePage::SelectByButton("LanguageButtonAR"));
  EXPECT_EQ(TextManager::selectedLanguageId(), 11);
  // An unknown button name returns false and leaves the last selection, id 11, in place.
  EXPECT_FALSE(SelectLanguagePage::SelectByButton("LanguageButton10"));
  EXPECT_EQ(TextManager::selectedLanguageId(), 11);
}

}  // namespace
}  // namespace glz::test
