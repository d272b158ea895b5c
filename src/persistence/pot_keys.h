#pragma once
// Preferences keys under which pot record texts (and the restore markers of the
// working pot) are stored. The texts are part of the saved data: never change them.
#include <string>
#include <string_view>

namespace glz::pot_keys {

inline constexpr std::string_view kTempDzban = "TempDzban";          // the working pot
inline constexpr std::string_view kCollectionPrefix = "Dzban";       // + slot id: a collection pot
inline constexpr std::string_view kGalleryDzban = "Gallery Dzban";   // pot shown in the gallery
inline constexpr std::string_view kPrintShopPot = "PrintShopPot";    // last pot loaded, for the print shop
inline constexpr std::string_view kDummyDzban = "DUMMYDzban";        // a record with all defaults
inline constexpr std::string_view kQuestCachedPot = "QuestCachedPot";
inline constexpr std::string_view kQuestActivePot = "QuestActivePot";

// Integer markers used when the working pot is restored at start.
inline constexpr std::string_view kQuitWasOK = "QuitWasOK";
inline constexpr std::string_view kGameVersion = "GameVersion";

// "Dzban" followed by the slot id in decimal, no leading zeros (slot 17: "Dzban17").
inline std::string collectionKey(int slotId) {
  return std::string(kCollectionPrefix) + std::to_string(slotId);
}

}  // namespace glz::pot_keys
