#pragma once
// One localisation table's text: a JSON object of text ids to texts.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/reflect.h"

namespace glz {

using TextTable = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

// Fills `out` from the table text; false (and a log line naming `resource`)
// when it is not a JSON object. Members that are not texts are left out.
bool parseTextTable(std::string_view resource, const std::string& text, TextTable& out);

}  // namespace glz
