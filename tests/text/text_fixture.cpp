/*
 * Reads a text directly from its table, without TextManager; a missing table or id gives an empty
 * string.
 */
#include "text_fixture.h"

#include <nlohmann/json.hpp>

namespace glz::test {

std::string TextTest::rawText(const std::string& code, const std::string& id) {
  auto asset = Resources::loadText("_localization/loc_" + code);
  if (!asset) return {};
  auto doc = nlohmann::json::parse(asset->text);
  return doc.value(id, std::string());
}

}  // namespace glz::test
