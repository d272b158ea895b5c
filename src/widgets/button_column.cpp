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
  t.field("Columns", &ButtonColumn::Columns);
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
  if (!fits())
    Log::warning("ButtonColumn '" + gameObject().name() + "': " + std::to_string(Buttons.size()) + " buttons for " +
                 std::to_string(Slots.size()) + " slots of " + std::to_string(std::max<size_t>(1, Columns.size())) +
                 " columns; the column is left as laid out");
}

uint32_t ButtonColumn::shownMask() const {
  uint32_t mask = 0;
  for (size_t i = 0; i < Buttons.size() && i < 32; ++i)
    if (Buttons[i] && Buttons[i]->gameObject().activeSelf()) mask |= 1u << i;
  return mask;
}

bool ButtonColumn::fits() const {
  const size_t columns = std::max<size_t>(1, Columns.size());
  return !Buttons.empty() && Buttons.size() <= 32 && Slots.size() == (Buttons.size() + columns - 1) / columns;
}

bool ButtonColumn::Arrange() {
  const uint32_t mask = shownMask();
  arranged_mask_ = mask;
  if (!fits()) return false;
  const int columns = int(std::max<size_t>(1, Columns.size()));
  int shown = 0;
  for (size_t i = 0; i < Buttons.size(); ++i) shown += (mask >> i) & 1u;
  const int rows = (shown + columns - 1) / columns;
  // The shown rows take consecutive places centred among all of them.
  const float firstRow = float(int(Slots.size()) - rows) * 0.5f;
  bool moved = false;
  int cell = 0;
  for (size_t i = 0; i < Buttons.size(); ++i) {
    if (!((mask >> i) & 1u)) continue;
    const int row = cell / columns, column = cell % columns;
    ++cell;
    Vector2 delta = Buttons[i]->ParentDelta;
    delta.y = slotAt(Slots, firstRow + float(row));
    if (!Columns.empty()) {
      // A short row is centred across the columns.
      const int inRow = std::min(columns, shown - row * columns);
      delta.x = slotAt(Columns, float(columns - inRow) * 0.5f + float(column));
    }
    if (Buttons[i]->ParentDelta != delta) {
      Buttons[i]->ParentDelta = delta;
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
