#pragma once
// UTF-8 to code points and back. Malformed bytes decode to U+FFFD one byte at
// a time, so a damaged table text still lays out instead of stopping.
#include <string>
#include <string_view>

namespace glz::utf8 {

// Decodes one code point at text[i] and advances i past it.
char32_t next(std::string_view text, size_t& i);
// Appends the code points of text to out (out is not cleared).
void decode(std::string_view text, std::u32string& out);
std::u32string decode(std::string_view text);
void append(std::string& out, char32_t c);
std::string encode(std::u32string_view text);

}  // namespace glz::utf8
