/*
 * Hashes bytes with OpenSSL and builds the upload proof from nested digests.
 */
#include "online/upload_hash.h"

#include <openssl/evp.h>

namespace glz {

std::string sha1(std::string_view unhashed) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(unhashed.data(), unhashed.size(), digest, &size, EVP_sha1(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High nibble first: byte 0x3f becomes "3f", and leading zeros are kept.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string uploadHash(std::string_view firstSalt, std::string_view pictureName, std::string_view secondSalt) {
  // The outer hash reads the 120 hexadecimal characters, not the 60 raw digest bytes.
  return sha1(sha1(firstSalt) + sha1(pictureName) + sha1(secondSalt));
}

}  // namespace glz
