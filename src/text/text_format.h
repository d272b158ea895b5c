#pragma once
// Fills the numbered placeholders of a table text: "{0}" and "{1}" become the
// arguments, "{{" and "}}" stand for single braces. A placeholder without an
// argument, or one not well formed, stays in the text as written.
#include <string>
#include <string_view>

namespace glz {

std::string formatText(std::string_view format, std::string_view arg0, std::string_view arg1 = {},
                       int argCount = 1);

}  // namespace glz
