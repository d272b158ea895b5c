/*
 * Fills in the About page's captions and opens the data folder on request. start() sets the game
 * name and then runs onWlotStart(), which is also registered by name and refreshes the folder
 * button, the path and the version. showVersion() remembers the text it formatted and the result,
 * and update() formats again once either differs.
 */
#include "shell/pages/about_page.h"

#include <algorithm>
#include <cmath>

#include "platform/core/build_info.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/text_mesh.h"
#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(AboutPage, Component) {
  t.field("GameName", &AboutPage::GameName);
  t.field("Version", &AboutPage::Version);
  t.field("DataFolderPath", &AboutPage::DataFolderPath);
  t.field("PathMaxWidth", &AboutPage::PathMaxWidth);
  t.field("OpenFolderButton", &AboutPage::OpenFolderButton);
  t.method("onWlotStart", &AboutPage::onWlotStart);
}

bool AboutPage::canOpenDataFolder() { return Desktop::canShowFolders(); }

// Checks for itself whether a folder can be shown, so a caller need not rely on the button being
// hidden.
bool AboutPage::OpenDataFolder() {
  if (!canOpenDataFolder()) {
    Log::info("About: the data folder cannot be shown here");
    return false;
  }
  const std::filesystem::path& folder = DataFolder::path();
  Log::info("About: showing the data folder " + folder.string());
  return Desktop::openPath(folder);
}

// Each pass splits what follows the last break. "/home/user/games/data" with maxChars 12 has 21
// characters, so it breaks after the slash at index 10; the remaining 10 fit. Upper lines are not
// measured again.
std::string AboutPage::pathLines(const std::string& path, size_t maxChars) {
  std::string out = path;
  size_t lineStart = 0;
  for (int breaks = 0; breaks < 2 && out.size() - lineStart > maxChars; ++breaks) {
    // The '/' nearest the line's middle; the slash stays at the end of the
    // upper line, so each line reads as part of a path.
    const size_t middle = lineStart + (out.size() - lineStart) / 2;
    size_t best = std::string::npos;
    // The bounds leave out a slash at either end of the line, which would put a lone slash or
    // nothing on a line of its own. On a tie the earlier slash wins.
    for (size_t i = lineStart + 1; i + 1 < out.size(); ++i)
      if (out[i] == '/' && (best == std::string::npos || (i > middle ? i - middle : middle - i) <
                                                             (best > middle ? best - middle : middle - best)))
        best = i;
    if (best == std::string::npos) break;
    out.insert(best + 1, "\n");
    // The newline sits at best + 1, so the lower line begins one further on.
    lineStart = best + 2;
  }
  return out;
}

void AboutPage::start() {
  if (GameName) GameName->text = std::string(BuildInfo::gameName());
  onWlotStart();
}

void AboutPage::onWlotStart() {
  if (OpenFolderButton) OpenFolderButton->setActive(canOpenDataFolder());
  showPath();
  showVersion();
}

void AboutPage::update() {
  // A language change refills the caption with its unformatted text.
  if (Version && Version->textMesh && (Version->org_text != versionSource_ || Version->textMesh->text != versionShown_))
    showVersion();
}

void AboutPage::showVersion() {
  if (!Version) return;
  // The caption may not have its mesh yet; UpdateLanguage() is given the chance to supply it, and
  // the next test covers the case where it is still null.
  if (!Version->textMesh) Version->UpdateLanguage();
  if (!Version->textMesh) return;
  Version->FormatText(std::string(BuildInfo::version()));
  versionSource_ = Version->org_text;
  versionShown_ = Version->textMesh->text;
}

void AboutPage::showPath() {
  if (!DataFolderPath) return;
  TextMesh& caption = *DataFolderPath;
  // The size is captured once and restored before measuring, so repeated calls do not shrink the
  // caption further each time.
  if (designedSize_ <= 0) designedSize_ = caption.characterSize;
  caption.characterSize = designedSize_;
  caption.text = DataFolder::path().string();
  if (caption.text.empty()) return;
  // Widths in the caption's parent's units, as PathMaxWidth is given.
  const float scale = std::fabs(caption.transform().localScale().x);
  auto width = [&] { return caption.bounds().size.x * scale; };
  const float wide = width();
  if (wide <= PathMaxWidth) return;
  // Scales the character count by the share that fits: 60 characters measuring 5.2 against a limit
  // of 2.6 give about 30 per line, and never fewer than 8.
  const size_t perLine = std::max<size_t>(8, size_t(float(caption.text.size()) * PathMaxWidth / wide));
  caption.text = pathLines(caption.text, perLine);
  // A folder name too long for a line of its own: the caption is drawn smaller.
  if (const float w = width(); w > PathMaxWidth) caption.characterSize = designedSize_ * PathMaxWidth / w;
}

}  // namespace glz
