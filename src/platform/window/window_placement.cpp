/*
 * Works out where the window opens and keeps that place in a JSON file between runs. read turns
 * the file into an optional placement, choose takes it with the list of displays and returns it if
 * the player could still reach it there, and otherwise falls back on suited. write produces the
 * same five keys that read demands. Both read and choose test with sane, so a placement that never
 * came from a file is held to the same limits.
 */
#include "platform/window/window_placement.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace glz::window_placement {
namespace {

// Positions may be negative, since a display can lie left of or above the main one. The limits
// also keep sums such as p.x + p.w in grabbable far from int overflow, so this test has to come
// first.
bool sane(const WindowPlacement& p) {
  return p.w >= kMinSize && p.h >= kMinSize && p.w <= kMaxSize && p.h <= kMaxSize && std::abs(p.x) <= kMaxSize * 4 &&
         std::abs(p.y) <= kMaxSize * 4;
}

// Enough of the window's top band on the display to grab it there.
bool grabbable(const WindowPlacement& p, const DisplayRect& d) {
  // At least 96 units across and 24 down must show. On a 1920 wide display at 0, a window at x
  // 1800 shows 120 and passes, while one at x 1850 shows 70 and fails.
  constexpr int kBand = 48, kGrab = 96;
  const int x0 = std::max(p.x, d.x), x1 = std::min(p.x + p.w, d.x + d.w);
  const int y0 = std::max(p.y, d.y), y1 = std::min(p.y + kBand, d.y + d.h);
  return x1 - x0 >= kGrab && y1 - y0 >= kBand / 2;
}

}  // namespace

std::optional<WindowPlacement> read(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value that is not an object, so number
  // refuses it and the file counts as damaged.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  auto number = [&](const char* key, int& out) {
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_number_integer()) return false;
    const auto v = doc[key].get<long long>();
    // Checked while still a long long: a huge value narrowed first could wrap into the allowed
    // range.
    if (v < -kMaxSize * 4LL || v > kMaxSize * 4LL) return false;
    out = int(v);
    return true;
  };
  WindowPlacement p;
  // The order matters: contains must succeed before doc["fullscreen"] is read, because a const
  // document cannot be indexed by an absent key.
  const bool ok = number("x", p.x) && number("y", p.y) && number("width", p.w) && number("height", p.h) &&
                  doc.contains("fullscreen") && doc["fullscreen"].is_boolean();
  if (!ok || !sane(p)) {
    Log::warning("Window: " + file.string() + " is damaged; the window opens at its default size");
    return std::nullopt;
  }
  p.fullScreen = doc["fullscreen"].get<bool>();
  return p;
}

bool write(const std::filesystem::path& file, const WindowPlacement& p) {
  const nlohmann::json doc = {{"x", p.x}, {"y", p.y}, {"width", p.w}, {"height", p.h}, {"fullscreen", p.fullScreen}};
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Next to the target, so the rename stays within one file system.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    // Flushing brings out a buffered write error here, before the rename can replace a good file
    // with a short one.
    if (!out.flush()) {
      Log::warning("Window: could not write " + temp.string() + "; the window's place is not remembered");
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::warning("Window: could not write " + file.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

WindowPlacement suited(const DisplayRect& usable) {
  // choose passes an all-zero rectangle when there are no displays; 1280 by 720 then stands in.
  const DisplayRect d = usable.w > 0 && usable.h > 0 ? usable : DisplayRect{0, 0, 1280, 720};
  const bool portrait = d.h > d.w;
  const double aspect = portrait ? 9.0 / 16.0 : 16.0 / 9.0;  // width / height
  double w = d.w * 0.8, h = w / aspect;
  // Width leads unless the height would pass 80%. For 1920 by 1040, 1536 wide needs 864 high, over
  // 832, so the height becomes 832 and the width 1479, placed at 220, 104.
  if (h > d.h * 0.8) {
    h = d.h * 0.8;
    w = h * aspect;
  }
  WindowPlacement p;
  p.w = std::max(kMinSize, int(std::lround(w)));
  p.h = std::max(kMinSize, int(std::lround(h)));
  p.x = d.x + (d.w - p.w) / 2;
  p.y = d.y + (d.h - p.h) / 2;
  return p;
}

WindowPlacement choose(const std::optional<WindowPlacement>& remembered, const std::vector<DisplayRect>& displays) {
  // One display showing enough of the top band is sufficient, and the placement is then returned
  // unchanged.
  if (remembered && sane(*remembered))
    for (const DisplayRect& d : displays)
      if (grabbable(*remembered, d)) return *remembered;
  WindowPlacement p = suited(displays.empty() ? DisplayRect{} : displays.front());
  // Full screen is remembered even when the windowed place is gone.
  if (remembered) p.fullScreen = remembered->fullScreen;
  return p;
}

}  // namespace glz::window_placement
