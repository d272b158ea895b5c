/*
 * Registers the probe's fields and methods under the names that clips and scenes use in JSON, so
 * renaming one here breaks those lookups.
 */
#include "kiln_probe.h"

namespace glz::test {
GLZ_REGISTER(KilnProbe, Component) {
  t.field("Progress", &KilnProbe::Progress);
  t.field("Tint", &KilnProbe::Tint);
  t.field("Offset", &KilnProbe::Offset);
  t.field("Count", &KilnProbe::Count);
  t.field("Easing", &KilnProbe::Easing);
  t.method("Start", &KilnProbe::Start);
  t.method("Ready", &KilnProbe::Ready);
  t.method("EndBurning", &KilnProbe::EndBurning);
  t.method("Value", &KilnProbe::Value);
}
}  // namespace glz::test
