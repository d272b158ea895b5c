/*
 * Collects backend factories and builds instances sorted by priority, ties staying in registration
 * order.
 */
#include "platform/core/backend.h"

#include <algorithm>

namespace glz {
namespace {
// Built on first use, because registrations run during other files' static initialisation, in no
// fixed order.
std::vector<Backends::Factory>& factories() {
  static std::vector<Backends::Factory> f;
  return f;
}
}  // namespace

void Backends::add(Factory factory) { factories().push_back(factory); }

std::vector<std::unique_ptr<Backend>> Backends::createAll() {
  std::vector<std::unique_ptr<Backend>> out;
  for (Factory f : factories()) out.push_back(f());
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->priority() < b->priority(); });
  return out;
}

}  // namespace glz
