/*
 * Generates a UUID with libuuid and returns its text without the terminator.
 */
#include "persistence/guid.h"

#include <uuid/uuid.h>

namespace glz {

std::string newGuidName() {
  uuid_t id;
  uuid_generate(id);
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

}  // namespace glz
