/*
 * Keeps two bounded stacks of whole shapes, one to go back and one to go forward. track fills the
 * undo stack by comparing the shape at press with the shape at release; undo and redo each pop
 * from one stack and push the current shape onto the other. text and restore carry both stacks
 * through a string, and restore accepts it entirely or leaves the history empty.
 */
#include "pot/shape_history.h"

#include <algorithm>
#include <cmath>

#include "persistence/pot_xml_float.h"

namespace glz {

ShapeHistory::ShapeHistory() {
  // Both stacks at their largest from the start: pushing in a frame never allocates.
  undo_.reserve(kMaxStrokes + 1);
  redo_.reserve(kMaxStrokes + 1);
}

namespace {

void push(std::vector<ShapeSnapshot>& stack, const ShapeSnapshot& s) {
  // Makes room before adding, so a stack never exceeds 40 entries; the front one is the oldest.
  if (stack.size() >= ShapeHistory::kMaxStrokes) stack.erase(stack.begin());
  stack.push_back(s);
}

void write(std::string& out, const ShapeSnapshot& s) {
  out += formatRecordFloat(s.height);
  for (const Vector3& v : s.scales)
    for (int c = 0; c < 3; ++c) {
      out += ' ';
      out += formatRecordFloat(v[c]);
    }
  out += ';';
}

// Reads the next field up to a ';' or ' '.
std::string_view field(std::string_view& text, char end) {
  const size_t at = text.find(end);
  std::string_view f = text.substr(0, at);
  text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
  return f;
}

std::optional<ShapeSnapshot> read(std::string_view& text) {
  std::string_view entry = field(text, ';');
  ShapeSnapshot s;
  auto number = [&]() -> std::optional<float> {
    std::optional<float> v = parseRecordFloat(field(entry, ' '));
    // A NaN would never compare equal, so track would take an untouched shape for a changed one.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
  };
  std::optional<float> h = number();
  if (!h) return std::nullopt;
  s.height = *h;
  for (Vector3& v : s.scales)
    for (int c = 0; c < 3; ++c) {
      std::optional<float> x = number();
      if (!x) return std::nullopt;
      v[c] = *x;
    }
  if (!entry.empty()) return std::nullopt;
  return s;
}

std::optional<size_t> count(std::string_view f) {
  // Three digits at most keep the sum below 1000, so it cannot overflow before the limit check:
  // "40" passes, "41" does not.
  if (f.empty() || f.size() > 3) return std::nullopt;
  size_t n = 0;
  for (char c : f) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + size_t(c - '0');
  }
  if (n > ShapeHistory::kMaxStrokes) return std::nullopt;
  return n;
}

}  // namespace

bool ShapeHistory::track(bool touching, const ShapeSnapshot& now) {
  // Taken only on the first touching frame, so before_ holds the shape from the press through the
  // whole stroke.
  if (touching && !touching_) before_ = now;
  const bool ended = touching_ && !touching;
  touching_ = touching;
  if (!ended || before_ == now) return false;
  push(undo_, before_);
  redo_.clear();
  return true;
}

std::optional<ShapeSnapshot> ShapeHistory::undo(const ShapeSnapshot& now) {
  if (undo_.empty()) return std::nullopt;
  const ShapeSnapshot s = undo_.back();
  undo_.pop_back();
  push(redo_, now);
  // If the finger is still down, the next track call starts a new stroke from the shape it is
  // given, instead of comparing with the one from before the undo.
  touching_ = false;
  return s;
}

std::optional<ShapeSnapshot> ShapeHistory::redo(const ShapeSnapshot& now) {
  if (redo_.empty()) return std::nullopt;
  const ShapeSnapshot s = redo_.back();
  redo_.pop_back();
  // Leaves the rest of redo_ in place, unlike a new stroke, so several redos can follow each
  // other.
  push(undo_, now);
  touching_ = false;
  return s;
}

void ShapeHistory::clear() {
  undo_.clear();
  redo_.clear();
  touching_ = false;
}

std::string ShapeHistory::text(const ShapeSnapshot& now) const {
  std::string out = "strokes 1;" + std::to_string(undo_.size()) + ";" + std::to_string(redo_.size()) + ";";
  write(out, now);
  // Oldest first, the order restore reads back; two undos and one redo give "strokes 1;2;1;" and
  // then four shapes.
  for (const ShapeSnapshot& s : undo_) write(out, s);
  for (const ShapeSnapshot& s : redo_) write(out, s);
  return out;
}

bool ShapeHistory::restore(std::string_view text, const ShapeSnapshot& now) {
  clear();
  if (field(text, ';') != "strokes 1") return false;
  const std::optional<size_t> undos = count(field(text, ';'));
  const std::optional<size_t> redos = count(field(text, ';'));
  if (!undos || !redos) return false;
  const std::optional<ShapeSnapshot> last = read(text);
  // The radii name the pot; its stored height may still have been easing.
  if (!last || last->scales != now.scales) return false;
  // Collected aside, so damage in a late entry leaves both members empty rather than half filled.
  std::vector<ShapeSnapshot> u, r;
  for (size_t i = 0; i < *undos + *redos; ++i) {
    std::optional<ShapeSnapshot> s = read(text);
    if (!s) return false;
    (i < *undos ? u : r).push_back(*s);
  }
  if (!text.empty()) return false;
  // Copies into the storage reserved by the constructor; moving u in would replace it with a
  // smaller block.
  undo_.assign(u.begin(), u.end());
  redo_.assign(r.begin(), r.end());
  return true;
}

}  // namespace glz
