/*
 * Holds one failure text for the whole program, where empty means no failure; report therefore
 * swaps an empty reason for a default text.
 */
#include "platform/core/content_failure.h"

namespace glz {
namespace {

std::string& first() {
  static std::string s;
  return s;
}

}  // namespace

void ContentFailure::report(std::string_view what) {
  if (first().empty()) first() = what.empty() ? std::string("content could not be loaded") : std::string(what);
}

bool ContentFailure::raised() { return !first().empty(); }

const std::string& ContentFailure::reason() { return first(); }

void ContentFailure::clear() { first().clear(); }

}  // namespace glz
