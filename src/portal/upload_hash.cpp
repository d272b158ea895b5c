/*
 * Makes the upload proof by hashing three digests as text, and compares two secrets by length
 * first and then over their whole content.
 */
#include "portal/upload_hash.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace glz::portal {

std::string sha1Hex(std::string_view bytes) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * SHA_DIGEST_LENGTH);
  for (unsigned char b : digest) {
    // The high half goes first: 0x2f is written as 2f.
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::string uploadHash(std::string_view firstSalt, std::string_view pictureName, std::string_view secondSalt) {
  return sha1Hex(sha1Hex(firstSalt) + sha1Hex(pictureName) + sha1Hex(secondSalt));
}

bool sameSecret(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same count from both texts, so their lengths must agree beforehand.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace glz::portal
