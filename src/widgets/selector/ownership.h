#pragma once
// Ownership of catalogue items: a purchase stores "ItemKupiony" + the item's
// id (decimal) = 1 in the preferences store. Nothing ever clears it.
#include <string>
#include <string_view>

namespace glz {

inline constexpr std::string_view kItemKupionyPrefix = "ItemKupiony";

inline std::string itemKupionyKey(int id) { return std::string(kItemKupionyPrefix) + std::to_string(id); }

}  // namespace glz
