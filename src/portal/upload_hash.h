#pragma once
// The proof that an upload comes from the game: SHA-1 over the digests of
// the first salt, the picture's file name and the second salt, each written
// as 40 lowercase hexadecimal digits and joined without separators.
#include <string>
#include <string_view>

namespace glz::portal {

std::string sha1Hex(std::string_view bytes);
std::string uploadHash(std::string_view firstSalt, std::string_view pictureName, std::string_view secondSalt);
// Compares in time that does not depend on where the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace glz::portal
