#pragma once
// The proof that an upload comes from the game, as the portal checks it:
// SHA-1 over the digests of the first salt, the picture's file name and the
// second salt, each written as 40 lowercase hexadecimal digits and joined
// without separators.
#include <string>
#include <string_view>

namespace glz {

// SHA-1 of the bytes as 40 lowercase hexadecimal digits (OpenSSL).
std::string sha1(std::string_view unhashed);
std::string uploadHash(std::string_view firstSalt, std::string_view pictureName, std::string_view secondSalt);

}  // namespace glz
