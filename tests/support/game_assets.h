#pragma once
// The two things most fixtures start from: the game's assets (the build's
// generated ones first, then the authored ones) and a new English-speaking
// player (an empty preferences store, the build's default settings, the
// device language pinned to English, a fresh localisation manager).
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/resources.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/text/system_language.h"
#include "text/text_manager.h"

namespace glz::test {

inline void useGameAssets() {
  Resources::clearRoots();
  Resources::clearCache();
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
}

// The game's assets behind a stand-in workshop scene with no objects, kept in
// `stub`: a scene that leaves for "Glazely" shows that it did, and nothing of
// the real workshop loads.
inline void useGameAssetsBehindEmptyWorkshop(const std::filesystem::path& stub) {
  std::filesystem::create_directories(stub / "scenes");
  std::ofstream(stub / "scenes" / "Glazely.json") << R"({"objects": []})";
  Resources::clearRoots();
  Resources::addRoot(stub);
  Resources::addRoot(std::string(GLZ_BINARY_DIR) + "/assets");
  Resources::addRoot(std::string(GLZ_SOURCE_DIR) + "/assets");
}

inline void newEnglishPlayer() {
  Prefs::DeleteAll();
  Settings::reset();
  SystemLanguage::setOverride("English");
  TextManager::Reset();
}

}  // namespace glz::test
