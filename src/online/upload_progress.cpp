#include "online/upload_progress.h"

#include <algorithm>

namespace glz {

GLZ_REGISTER(UploadProgress, Component) {
  t.field("Dialog", &UploadProgress::Dialog);
  t.field("Bar", &UploadProgress::Bar);
  t.field("BarWidth", &UploadProgress::BarWidth);
}

void UploadProgress::awake() { Hide(); }

void UploadProgress::Show() {
  if (Dialog) Dialog->setActive(true);
  SetProgress(0);
}

void UploadProgress::Hide() {
  if (Dialog) Dialog->setActive(false);
}

void UploadProgress::SetProgress(float share) {
  progress_ = std::clamp(share, 0.0f, 1.0f);
  if (!Bar) return;
  // A bar of no width would be a degenerate quad: keep a sliver.
  Vector3 s = Bar->localScale();
  s.x = std::max(0.001f, progress_ * BarWidth);
  Bar->setLocalScale(s);
}

}  // namespace glz
