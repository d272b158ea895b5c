#pragma once
#include <string>

namespace glz {

// A new globally unique name: 36 characters, 32 lower-case hexadecimal digits
// in groups of 8-4-4-4-12 joined by "-". Not drawn from the game's seeded
// random source, so reproducible runs still give every pot its own name.
std::string newGuidName();

}  // namespace glz
