/*
 * Holds the journal that every Probe writes to and registers both test components by name, so that
 * scene data can set the listed fields and messages can call the listed methods.
 */
#include "probes.h"

namespace glz::test {

std::vector<std::string>& Probe::journal() {
  // Created on first use, so it exists whenever the first hook is noted.
  static std::vector<std::string> j;
  return j;
}

}  // namespace glz::test

using glz::test::Boss;
using glz::test::Probe;

namespace glz::test {
GLZ_REGISTER(Probe, Component) {
  t.field("Label", &Probe::Label);
  t.field("Count", &Probe::Count);
  t.field("Speed", &Probe::Speed);
  t.field("Offset", &Probe::Offset);
  t.field("Tint", &Probe::Tint);
  t.field("Target", &Probe::Target);
  t.field("Buddy", &Probe::Buddy);
  t.field("Points", &Probe::Points);
  t.method("Ping", &Probe::Ping);
  t.method("SetCount", &Probe::SetCount);
  t.method("Tick", &Probe::Tick);
}

GLZ_REGISTER(Boss, Component) {}
}  // namespace glz::test
