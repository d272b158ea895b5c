// Undo and redo of shaping strokes: what counts as a stroke, the order of
// undo and redo, the cap, and the stored text that carries them over a
// restart (only back onto the pot it belongs to).
#include <gtest/gtest.h>

#include "pot/shape_history.h"

namespace glz::test {
namespace {

ShapeSnapshot shape(float h, float r) {
  ShapeSnapshot s;
  s.height = h;
  for (size_t i = 0; i < s.scales.size(); ++i) s.scales[i] = {r + 0.01f * float(i), 1, r};
  return s;
}

// One press held over frames that end in `to`, then the release.
void stroke(ShapeHistory& h, const ShapeSnapshot& from, const ShapeSnapshot& to, bool* recorded = nullptr) {
  EXPECT_FALSE(h.track(true, from));
  EXPECT_FALSE(h.track(true, to));
  const bool r = h.track(false, to);
  if (recorded) *recorded = r;
}

TEST(ShapeHistory, EachStrokeThatChangedTheShapeUndoesAndRedoesInOrder) {
  ShapeHistory h;
  const ShapeSnapshot a = shape(0.5f, 1), b = shape(0.6f, 1), c = shape(0.6f, 0.8f);
  bool recorded = false;
  stroke(h, a, a, &recorded);
  EXPECT_FALSE(recorded) << "a touch that changed nothing is no stroke";
  stroke(h, a, b, &recorded);
  EXPECT_TRUE(recorded);
  stroke(h, b, c);
  EXPECT_EQ(h.undoCount(), 2u);
  EXPECT_FALSE(h.canRedo());

  EXPECT_EQ(h.undo(c), b);
  EXPECT_EQ(h.undo(b), a);
  EXPECT_FALSE(h.undo(a));
  EXPECT_EQ(h.redo(a), b);
  EXPECT_EQ(h.redo(b), c);
  EXPECT_FALSE(h.redo(c));

  // A new stroke after an undo drops what could be redone.
  EXPECT_EQ(h.undo(c), b);
  stroke(h, b, shape(0.9f, 1.2f));
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undoCount(), 2u);
}

TEST(ShapeHistory, KeepsTheLastFortyStrokes) {
  ShapeHistory h;
  for (int i = 0; i < 50; ++i) stroke(h, shape(0.01f * float(i), 1), shape(0.01f * float(i + 1), 1));
  EXPECT_EQ(h.undoCount(), ShapeHistory::kMaxStrokes);
  ShapeSnapshot now = shape(0.5f, 1), last{};
  while (std::optional<ShapeSnapshot> s = h.undo(now)) now = last = *s;
  EXPECT_FLOAT_EQ(last.height, 0.10f) << "the oldest ten went";
}

TEST(ShapeHistory, TheStoredTextComesBackOnlyForItsOwnPot) {
  ShapeHistory h;
  const ShapeSnapshot a = shape(0.5f, 1), b = shape(0.6123457f, 0.3333333f), c = shape(0.7f, 1.9f);
  stroke(h, a, b);
  stroke(h, b, c);
  ASSERT_EQ(h.undo(c), b);
  const std::string text = h.text(b);

  ShapeHistory back;
  ASSERT_TRUE(back.restore(text, b));
  EXPECT_EQ(back.undoCount(), 1u);
  EXPECT_EQ(back.redoCount(), 1u);
  EXPECT_EQ(back.redo(b), c) << "exact floats";
  EXPECT_EQ(back.undo(c), b);
  EXPECT_EQ(back.undo(b), a);
  // The height may still have been easing when the pot was stored.
  ShapeSnapshot eased = b;
  eased.height = 0.55f;
  EXPECT_TRUE(back.restore(text, eased));

  // Another pot's history, a damaged one: nothing comes back.
  const std::string bad[] = {
      "",
      "strokes 2;0;0;" + text.substr(text.find(';', 14) + 1),
      text.substr(0, text.size() - 5),
      text + "1;",
      "strokes 1;99;0;",
      "strokes 1;x;0;",
  };
  for (const std::string& t : bad) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(back.restore(t, b));
    EXPECT_FALSE(back.canUndo());
    EXPECT_FALSE(back.canRedo());
  }
  EXPECT_FALSE(back.restore(text, c)) << "another pot";
}

}  // namespace
}  // namespace glz::test
