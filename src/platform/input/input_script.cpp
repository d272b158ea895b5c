/*
 * Turns the text of an input script into a time-sorted list of actions and plays that list into
 * Input as the clock advances. Parsing cuts the text into lines, the lines into words, and reads
 * each line into one InputAction; the first bad line rejects the whole script with a message
 * naming it. Playback keeps a cursor into the sorted list plus the drags in progress, and
 * remembers in script pixels where each finger was last put. The y axis is flipped only as a
 * position is handed to Input.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace glz {
namespace {

// An action is due once the clock is within this of its time, so that
// "at 0.5" runs on frame 30 at 60 frames per second despite rounding.
constexpr float kTimeSlack = 1e-4f;
// Finger numbers index lastPosition_, so this must not exceed that array's size; the "0 to 9" in
// the error messages goes with it too.
constexpr int kMaxScriptFingers = 10;

// The words are views into the line, so the text behind it must outlive them. A carriage return
// counts as a space, which lets files with CRLF line ends parse.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The copy gives strtof the terminating zero that a view lacks. The whole word must be a finite
// number: "5px", "nan" and an overflowing "1e99" are refused, though `out` has been written by
// then.
bool toNumber(std::string_view word, float& out) {
  std::string s(word);
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// A cursor over the words of one line. A failing step stores its message and returns false, so
// steps chained with && stop at the first problem and keep its message.
class LineParser {
public:
  LineParser(std::vector<std::string_view> words, std::string& error) : words_(std::move(words)), error_(error) {}

  bool done() const { return pos_ >= words_.size(); }
  std::string_view word() { return done() ? std::string_view() : words_[pos_++]; }
  bool number(const char* what, float& out, bool nonNegative = true) {
    if (done()) return fail(std::string("expected ") + what);
    std::string_view w = words_[pos_++];
    if (!toNumber(w, out)) return fail(std::string("expected ") + what + ", got '" + std::string(w) + "'");
    if (nonNegative && out < 0) return fail(std::string(what) + " must not be negative");
    return true;
  }
  bool point(Vector2& out) { return number("x", out.x) && number("y", out.y); }
  // The optional "finger N" at the end.
  bool finger(int& out) {
    // With nothing left the action keeps its default, finger 0.
    if (done()) return true;
    if (word() != "finger") return fail("unexpected '" + std::string(words_[pos_ - 1]) + "'");
    float f = 0;
    if (!number("a finger number", f)) return false;
    // number() has already refused negatives, so 0 to 9 pass while 2.5 and 10 fail, before the
    // conversion to int.
    if (f != std::floor(f) || f >= kMaxScriptFingers) return fail("finger must be a whole number from 0 to 9");
    out = int(f);
    return true;
  }
  bool end() {
    if (!done()) return fail("unexpected '" + std::string(words_[pos_]) + "'");
    return true;
  }
  bool fail(const std::string& what) {
    error_ = what;
    return false;
  }

private:
  std::vector<std::string_view> words_;
  size_t pos_ = 0;
  std::string& error_;
};

// Fills `a` from one line that holds at least one word. Fields the line doesn't mention keep their
// defaults; after a failure `a` may be half filled and is not to be used.
bool parseLine(std::string_view line, InputAction& a, std::string& error) {
  LineParser p(splitWords(line), error);
  std::string_view head = p.word();
  using K = InputAction::Kind;
  if (head == "drag") {
    a.kind = K::Drag;
    if (!p.number("a start time", a.time) || !p.number("an end time", a.endTime)) return false;
    // Equal times are allowed: such a drag presses and releases in the same apply().
    if (a.endTime < a.time) return p.fail("the drag ends before it starts");
    return p.point(a.position) && p.point(a.endPosition) && p.finger(a.finger) && p.end();
  }
  if (head != "at") return p.fail("expected 'at' or 'drag', got '" + std::string(head) + "'");
  if (!p.number("a time", a.time)) return false;
  std::string_view what = p.word();
  if (what == "press" || what == "move" || what == "tap") {
    a.kind = what == "press" ? K::Press : what == "move" ? K::Move : K::Tap;
    return p.point(a.position) && p.finger(a.finger) && p.end();
  }
  if (what == "release") {
    a.kind = K::Release;
    a.hasPosition = false;
    if (!p.done()) {
      // The next word decides the form: "finger" means no position follows, anything else must be
      // x. It is consumed by this look, so both branches go on from the word after it.
      std::string_view peek = p.word();
      if (peek == "finger") {
        float f = 0;
        if (!p.number("a finger number", f)) return false;
        if (f != std::floor(f) || f >= kMaxScriptFingers) return p.fail("finger must be a whole number from 0 to 9");
        a.finger = int(f);
        return p.end();
      }
      float x = 0;
      if (!toNumber(peek, x) || x < 0) return p.fail("expected x, got '" + std::string(peek) + "'");
      a.position.x = x;
      a.hasPosition = true;
      if (!p.number("y", a.position.y) || !p.finger(a.finger)) return false;
    }
    return p.end();
  }
  if (what == "key" || what == "keydown" || what == "keyup") {
    a.kind = what == "key" ? K::KeyTap : what == "keydown" ? K::KeyDown : K::KeyUp;
    std::string_view name = p.word();
    a.key = keyFromName(name);
    if (a.key == Key::Count) return p.fail("unknown key '" + std::string(name) + "'");
    return p.end();
  }
  if (what == "accel") {
    a.kind = K::Accel;
    return p.number("x", a.acceleration.x, false) && p.number("y", a.acceleration.y, false) &&
           p.number("z", a.acceleration.z, false) && p.end();
  }
  if (what == "wheel") {
    a.kind = K::Wheel;
    return p.number("wheel notches", a.notches, false) && p.end();
  }
  if (what == "type") {
    a.kind = K::Type;
    // Runs of spaces shrink to one, and parse() has already cut the line at a '#', so typed text
    // can't contain that character.
    while (!p.done()) {
      if (!a.text.empty()) a.text += ' ';
      a.text += p.word();
    }
    if (a.text.empty()) return p.fail("type needs some text");
    return true;
  }
  if (what == "quit") {
    a.kind = K::Quit;
    return p.end();
  }
  if (what == "kill") {
    a.kind = K::Kill;
    return p.end();
  }
  if (what.empty()) return p.fail("expected an action after the time");
  return p.fail("unknown action '" + std::string(what) + "'");
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string_view name, InputScript& out, std::string& error) {
  out.actions.clear();
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets a last line without a newline end the loop by moving pos past the size. For "a\n"
  // pos goes 0, 2, 3: the second pass sees an empty line and skips it.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (splitWords(line).empty()) continue;
    InputAction a;
    a.line = lineNo;
    std::string why;
    if (!parseLine(line, a, why)) {
      error = "input script " + std::string(name) + ":" + std::to_string(lineNo) + ": " + why;
      out.actions.clear();
      return false;
    }
    out.actions.push_back(a);
  }
  // apply() stops at the first action that isn't due, so the list must be in time order. Stability
  // keeps a press ahead of a release written below it with the same time.
  std::stable_sort(out.actions.begin(), out.actions.end(),
                   [](const InputAction& x, const InputAction& y) { return x.time < y.time; });
  return true;
}

bool InputScript::load(const std::string& file, InputScript& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "input script " + file + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file, out, error);
}

ScriptedInput::ScriptedInput(InputScript script) { setScript(std::move(script)); }

// drags_ points into the old script's actions, so it has to be emptied whenever the script is
// replaced.
void ScriptedInput::setScript(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  drags_.clear();
  drags_.reserve(kMaxScriptFingers);
  for (auto& p : lastPosition_) p = {0, 0};
  quit_ = false;
}

// On a screen 1280 pixels high, a script y of 200 becomes 1080.
Vector2 ScriptedInput::toInputPosition(Vector2 p) {
  int h = Input::screenHeight();
  if (h <= 0) {
    static bool warned = false;
    if (!warned) Log::warning("Input script: the screen height is unknown; positions are used as they stand");
    warned = true;
    return p;
  }
  return {p.x, float(h) - p.y};
}

void ScriptedInput::apply(float now) {
  using K = InputAction::Kind;
  // Drags already under way move first, so a drag that ends now reaches its end.
  for (size_t i = 0; i < drags_.size();) {
    const InputAction& a = *drags_[i];
    if (now + kTimeSlack >= a.endTime) {
      lastPosition_[a.finger] = a.endPosition;
      Input::pointerUp(a.finger, toInputPosition(a.endPosition));
      // The next drag slides into slot i, so i stays put.
      drags_.erase(drags_.begin() + long(i));
      continue;
    }
    float span = a.endTime - a.time;
    // For a drag from 0.5 to 1.5 with x going from 360 to 500, now = 1.0 gives t = 0.5 and x =
    // 430.
    float t = span > 0 ? (now - a.time) / span : 1.0f;
    Vector2 p = a.position + (a.endPosition - a.position) * Clamp01(t);
    lastPosition_[a.finger] = p;
    Input::pointerMove(a.finger, toInputPosition(p));
    ++i;
  }
  // After a long frame this catches up, running each missed action once and in order.
  while (next_ < script_.actions.size() && now + kTimeSlack >= script_.actions[next_].time) {
    const InputAction& a = script_.actions[next_++];
    switch (a.kind) {
      case K::Press:
        lastPosition_[a.finger] = a.position;
        Input::pointerDown(a.finger, toInputPosition(a.position));
        break;
      case K::Move:
        lastPosition_[a.finger] = a.position;
        Input::pointerMove(a.finger, toInputPosition(a.position));
        break;
      case K::Release:
        // Without a position the finger lifts where it was last put, including the point a drag
        // last reached.
        if (a.hasPosition) lastPosition_[a.finger] = a.position;
        Input::pointerUp(a.finger, toInputPosition(lastPosition_[a.finger]));
        break;
      case K::Tap:
        lastPosition_[a.finger] = a.position;
        Input::pointerDown(a.finger, toInputPosition(a.position));
        Input::pointerUp(a.finger, toInputPosition(a.position));
        break;
      case K::Drag:
        lastPosition_[a.finger] = a.position;
        Input::pointerDown(a.finger, toInputPosition(a.position));
        // A frame that comes after both times presses and releases at once, and the drag never
        // enters drags_.
        if (now + kTimeSlack >= a.endTime) {
          lastPosition_[a.finger] = a.endPosition;
          Input::pointerUp(a.finger, toInputPosition(a.endPosition));
        } else {
          drags_.push_back(&a);
        }
        break;
      case K::KeyTap:
        Input::keyEvent(a.key, true);
        Input::keyEvent(a.key, false);
        break;
      case K::KeyDown: Input::keyEvent(a.key, true); break;
      case K::KeyUp: Input::keyEvent(a.key, false); break;
      case K::Accel: Input::setAcceleration(a.acceleration); break;
      case K::Wheel: Input::mouseWheelEvent(a.notches); break;
      case K::Type: Input::textEvent(a.text); break;
      // Only sets the flag; other actions due in this call still run.
      case K::Quit: quit_ = true; break;
      // Crash tests: nothing after this point runs or is written, exactly as
      // when the system kills the program between two frames.
      case K::Kill: std::raise(SIGKILL); break;
    }
  }
}

bool ScriptedInput::finished() const { return next_ >= script_.actions.size() && drags_.empty(); }

Connection<> ScriptedInput::attach(World& world) {
  // The callback holds `this`, so the object must stay in place for as long as the connection can
  // fire.
  return Connection<>(world.onFrameBegin, [this] {
    apply(Time::time());
    Input::refresh();
  });
}

}  // namespace glz
