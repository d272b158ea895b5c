// The About page tells the version the build declares and credits every font
// and library with its licence, in a window that scrolls and cuts its lines
// at its edges; its button shows the data folder. The language page marks
// the language in use, and only that one, whenever it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "shell/pages/about_credits.h"
#include "shell/pages/about_page.h"
#include "support/file_bytes.h"
#include "support/workshop_playthrough.h"
#include "text/select_language_page.h"
#include "text/text_settings.h"

namespace glz::test {
namespace {

// Runs on the loaded workshop, not on a small scene: SetUp opens the About page through its menu
// button and each test starts there. Whatever would be opened on the desktop is collected in
// opened instead.
class AboutPages : public WorkshopPlaythrough {
protected:
  void SetUp() override {
    WorkshopPlaythrough::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before it touches a workshop that was not loaded.
    if (IsSkipped()) return;
    // Returning true tells the caller that the target was shown. The sink captures the fixture, so
    // TearDown must remove it before the fixture is gone.
    Desktop::setSink([this](const std::string& target) {
      opened.push_back(target);
      return true;
    });
    // Stored before the workshop loads, so that the pages come up in English whatever the
    // machine's language is.
    Prefs::SetString(TextManager::kSelectedLanguageKey, "English");
    ASSERT_NO_FATAL_FAILURE(loadWorkshop());
    settle();
    seconds(0.5f);
    menu->HandleButton(Buttons::About);
    settle();
    page = menu->AboutPage->gameObject().getComponent<AboutPage>();
    credits = menu->AboutPage->gameObject().getComponentInChildren<AboutCredits>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(credits, nullptr);
  }
  void TearDown() override {
    Desktop::setSink({});
    WorkshopPlaythrough::TearDown();
  }

  std::vector<std::string> opened;
  AboutPage* page = nullptr;
  AboutCredits* credits = nullptr;
};

TEST_F(AboutPages, ShowsTheBuildsVersionInEveryLanguage) {
  ASSERT_EQ(menu->menu_state, MenuState::About);
  EXPECT_EQ(page->GameName->text, "Glazely");
  for (const char* language : {"English", "Russian", "Arabic"}) {
    SCOPED_TRACE(language);
    TextManager::SelectLanguage(language);
    frames(1, kDt);
    const std::string shown = page->Version->textMesh->text;
    // Only the number is looked for, because the words around it change with the language. A
    // translation without its placeholder fails here, and one whose placeholder was not filled in
    // fails on the next line.
    EXPECT_NE(shown.find(GLZ_PROJECT_VERSION), std::string::npos) << shown;
    EXPECT_EQ(shown.find("{0}"), std::string::npos) << shown;
  }
}

TEST_F(AboutPages, CreditsEveryLineWithItsLicenceInAWindowThatScrollsAndCuts) {
  // What the data file lists, read here on its own.
  std::vector<std::string> problems;
  const auto sections = AboutCredits::parse(slurp(GLZ_SOURCE_DIR "/assets/_about/credits.json"), problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(sections.size(), 2u);
  std::vector<std::string> captions;
  // The captions come in the order shown, a name directly followed by its licence, and the check
  // below relies on those neighbours. The search stops at the first match, so two entries with the
  // same name would both be compared with the first one's licence.
  for (TextMesh* t : credits->captions()) captions.push_back(t->text);
  size_t lines = 0;
  for (const auto& s : sections)
    for (const auto& l : s.lines) {
      SCOPED_TRACE(l.name);
      ++lines;
      EXPECT_FALSE(l.licence.empty());
      auto name = std::find(captions.begin(), captions.end(), l.name);
      ASSERT_NE(name, captions.end());
      ASSERT_NE(name + 1, captions.end());
      EXPECT_EQ(*(name + 1), l.licence) << "a name is followed by its licence";
    }
  // Without a lower bound, a file with empty sections would pass the loop above without checking
  // anything.
  EXPECT_GE(lines, 20u);
  for (const char* linked : {"SDL2", "FreeType", "GNU FriBidi", "SQLite", "libcurl", "Dear ImGui", "Noto Sans, Noto Sans Arabic"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), linked), captions.end()) << linked;

  // Longer than its window, so it scrolls; every line is cut at the window.
  ASSERT_GT(credits->contentHeight(), credits->View.y);
  const Renderer* first = credits->captions().front()->meshRenderer();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->clipped());
  // A copy taken before the drag. The renderer's own position is read again afterwards and
  // compared with it.
  const Vector3 top = first->transform().position();
  const Vector3 centre = credits->Window->transform().position();
  const Vector3 s = menu->GUICamera->worldToScreenPoint(centre);
  // The camera counts y from the bottom of the screen and the drag from the top. On a screen 1280
  // high, 500 from the bottom becomes 780.
  const float y = Input::screenHeight() - s.y;
  // The script's times are absolute, so they are offset from the present moment. The finger goes
  // 80 pixels up, from the middle of the window.
  play(fmt::format("drag {:.3f} {:.3f} {:.0f} {:.0f} {:.0f} {:.0f}\n", Time::time() + 0.1f, Time::time() + 0.5f, s.x, y,
                   s.x, y - 80));
  EXPECT_GT(first->transform().position().y, top.y + 0.1f) << "the drag moved the lines up";
  const Renderer* last = credits->captions().back()->meshRenderer();
  EXPECT_TRUE(last->clipped());
  EXPECT_NEAR(last->clipMax().y, first->clipMax().y, 1e-4f) << "one window for every line";
  EXPECT_LT(last->clipMax().y - last->clipMin().y, credits->contentHeight());
}

// Text that cannot be used as a whole costs one problem and gives no section. In the last case
// each bad entry counts by itself: B without a licence, the 7, the licence without a name and the
// section "odd" make four, and line A is kept.
TEST_F(AboutPages, ADamagedCreditsFileKeepsWhatCanBeRead) {
  struct Case {
    const char* json;
    size_t sections, lines, problems;
  } cases[] = {
      {"not json", 0, 0, 1},
      {R"({"sections": 3})", 0, 0, 1},
      {R"({"sections": [{"title": "ID_ABOUT_FONTS", "lines": [{"name": "A", "licence": "MIT License"},
          {"name": "B"}, 7, {"licence": "Zlib"}]}, "odd"]})", 1, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> problems;
    const auto sections = AboutCredits::parse(c.json, problems);
    EXPECT_EQ(sections.size(), c.sections);
    EXPECT_EQ(sections.empty() ? 0 : sections[0].lines.size(), c.lines);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

TEST_F(AboutPages, TheFolderButtonShowsTheDataFolderItself) {
  GameObject* button = page->OpenFolderButton;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy()) << "a file manager can show it here";
  // Only the folder's last name is searched for, because the shown path may be broken over two
  // lines. A break comes after a slash, so a single name stays whole.
  EXPECT_NE(page->DataFolderPath->text.find(DataFolder::path().filename().string()), std::string::npos);
  tapOn(*button);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], DataFolder::path().string()) << "the folder's own path, as one argument";
  EXPECT_TRUE(std::filesystem::path(opened[0]).is_absolute());

  // Nothing to show it with (no sink, no display): the button is not offered.
  Desktop::setSink({});
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Copies are needed because changing the environment may invalidate the pointers from getenv.
  // The pointers themselves are then used only to tell whether a variable was set.
  const std::string keepDisplay = display ? display : "", keepWayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Called by hand so that the page decides again whether to offer the button, now that the sink
  // and both variables are gone.
  page->onWlotStart();
  EXPECT_FALSE(button->activeSelf());
  // Put back only if it was set before, as an empty variable is not the same as none. The check
  // above is not a fatal one, so this is reached even when it fails.
  if (display) setenv("DISPLAY", keepDisplay.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", keepWayland.c_str(), 1);
}

// The path has 30 characters, so it fits in 40 but not in 20. The slash nearest the middle is the
// one after .local, giving lines of 17 and 13 characters. The last path has only its leading
// slash, so it stays whole although it is too long.
TEST(AboutPathLines, ALongPathBreaksAfterASlashNearItsMiddle) {
  EXPECT_EQ(AboutPage::pathLines("/home/ann/.local/share/glazely", 40), "/home/ann/.local/share/glazely");
  EXPECT_EQ(AboutPage::pathLines("/home/ann/.local/share/glazely", 20), "/home/ann/.local/\nshare/glazely");
  EXPECT_EQ(AboutPage::pathLines("/averyveryverylongfoldername", 10), "/averyveryverylongfoldername");
}

TEST_F(AboutPages, TheLanguagePageMarksExactlyTheLanguageInUse) {
  menu->HandleButton(Buttons::LanguageMenuButton);
  settle();
  auto* languages = menu->SelectLanguagePage->gameObject().getComponent<SelectLanguagePage>();
  ASSERT_NE(languages, nullptr);
  ASSERT_NE(languages->Mark, nullptr);
  // Gives the name of the marked button, or an empty string when there is no current button or the
  // mark is hidden.
  auto markedButton = [&]() -> std::string {
    GameObject* b = languages->currentButton();
    if (!b || !languages->Mark->activeInHierarchy()) return "";
    // The mark sits on that button's corner, and on no other button.
    const Vector3 m = languages->Mark->transform().position();
    std::string on;
    std::vector<Renderer*> skins;
    menu->SelectLanguagePage->gameObject().getComponentsInChildren<Renderer>(skins);
    for (Renderer* r : skins) {
      // Other renderers on the page, such as its background, may also lie under the mark, so only
      // objects named as language buttons count.
      if (!TextManager::findLanguageByButton(r->gameObject().name())) continue;
      const Bounds bb = r->bounds();
      // Depth is left out, since the mark and the button need not share a z.
      if (m.x >= bb.min().x && m.x <= bb.max().x && m.y >= bb.min().y && m.y <= bb.max().y) {
        EXPECT_TRUE(on.empty()) << "the mark is on " << on << " and " << r->gameObject().name();
        on = r->gameObject().name();
      }
    }
    EXPECT_EQ(on, b->name());
    return on;
  };
  EXPECT_EQ(markedButton(), "LanguageButtonEN");

  struct Case {
    Buttons press;
    const char* button;
  } cases[] = {{Buttons::LanguageButtonDE, "LanguageButtonDE"},
               {Buttons::LanguageButtonAR, "LanguageButtonAR"},
               {Buttons::LanguageButtonJP, "LanguageButtonJP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    menu->HandleButton(c.press);  // chosen: back to the About page
    settle();
    ASSERT_EQ(menu->menu_state, MenuState::About);
    menu->HandleButton(Buttons::LanguageMenuButton);
    settle();
    EXPECT_EQ(markedButton(), c.button);
  }
  // A language that loads while the page is up moves the mark at once.
  TextManager::SelectLanguage("Polish");
  frames(1, kDt);
  EXPECT_EQ(markedButton(), "LanguageButtonPL");
}

}  // namespace
}  // namespace glz::test
