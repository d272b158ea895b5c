#pragma once
// A world with the game's assets (built fonts first, then the authored
// tables), an in-memory preferences store, build-default settings, a pinned
// device language and a fresh localisation manager.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/resources.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/font.h"
#include "platform/text/system_language.h"
#include "support/game_assets.h"
#include "support/test_world.h"
#include "text/text_manager.h"

namespace glz::test {

class TextTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    useGameAssets();
    newEnglishPlayer();
  }
  void TearDown() override {
    TextManager::Reset();
    SystemLanguage::setOverride("");
    Settings::reset();
    Prefs::DeleteAll();
    WorldTest::TearDown();
  }

  // The raw (unshaped) text of an id in a language's table file.
  static std::string rawText(const std::string& code, const std::string& id);
};

}  // namespace glz::test
