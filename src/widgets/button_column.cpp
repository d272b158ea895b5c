#include "widgets/button_column.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "widgets/icon_glue.h"

namespace glz {

GLZ_REGISTER(ButtonColumn, Component) {
  t.field("Buttons", &ButtonColumn::Buttons);
  t.field("Slots", &ButtonColumn::Slots);
  t.method("Arrange", &ButtonColumn::Arrange);
}

namespace {

// The y of a fractional slot index, between the slots' own values.
float slotAt(const std::vector<float>& slots, float index) {
  const float last = float(slots.size() - 1);
  index = std::clamp(index, 0.0f, last);
  const size_t below = size_t(std::floor(index));
  const size_t above = std::min(below + 1, slots.size() - 1);
  const float t = index - float(below);
  return slots[below] + (slots[above] - slots[below]) * t;
}

}  // namespace

void ButtonColumn::start() {
  for (Transform* p = transform().parent(); p && !master_; p = p->parent())
    master_ = p->gameObject().getComponent<IconGlueMaster>();
  if (Buttons.size() != Slots.size())
    Log::warning("ButtonColumn '" + gameObject().name() + "': " + std::to_string(Buttons.size()) + " buttons for " +
                 std::to_string(Slots.size()) + " slots; the column is left as laid out");
}

uint32_t ButtonColumn::shownMask() const {
  uint32_t mask = 0;
  for (size_t i = 0; i < Buttons.size() && i < 32; ++i)
    if (Buttons[i] && Buttons[i]->gameObject().activeSelf()) mask |= 1u << i;
  return mask;
}

bool ButtonColumn::Arrange() {
  const uint32_t mask = shownMask();
  arranged_mask_ = mask;
  if (Buttons.empty() || Buttons.size() != Slots.size() || Buttons.size() > 32) return false;
  int shown = 0;
  for (size_t i = 0; i < Buttons.size(); ++i) shown += (mask >> i) & 1u;
  // The shown buttons take consecutive places centred among all of them.
  float index = float(int(Buttons.size()) - shown) * 0.5f;
  bool moved = false;
  for (size_t i = 0; i < Buttons.size(); ++i) {
    if (!((mask >> i) & 1u)) continue;
    const float y = slotAt(Slots, index);
    index += 1;
    if (Buttons[i]->ParentDelta.y != y) {
      Buttons[i]->ParentDelta.y = y;
      moved = true;
    }
  }
  return moved;
}

void ButtonColumn::lateUpdate() {
  if (shownMask() == arranged_mask_) return;
  // The page was laid out this frame with the old places; lay it out again
  // so the change never shows for a frame.
  if (Arrange() && master_ && master_->UpdateMe) master_->UpdatePositions();
}

}  // namespace glz
