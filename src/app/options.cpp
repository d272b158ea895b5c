/*
 * Turns the program's arguments into an AppOptions, or into one error text for the caller to
 * print. A single pass runs from left to right; the number helpers accept a value only if the
 * whole string parses, and range tests follow at each option. Nothing is opened or applied here:
 * the caller must look at `error` before it uses the options.
 */
#include "app/options.h"

#include <cstdlib>

namespace glz {
namespace {

// `end` must reach the terminator, so "12x" is refused, although `out` has been set to 12 by then.
bool toInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

bool toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

// Written by hand beside the chain in parseCommandLine, so a new option needs an entry in both.
const char* usageText() {
  return "Usage: glazely [options]\n"
         "  --headless            run without a window (software OpenGL)\n"
         "  --frames N            stop after N frames\n"
         "  --fixed-dt S          every frame lasts S seconds (reproducible runs)\n"
         "  --seed N              seed the random numbers\n"
         "  --data-dir DIR        keep saves and pictures in DIR\n"
         "  --scene NAME          start in scene NAME instead of the start-up scene\n"
         "  --log-file FILE       also write the log to FILE\n"
         "  --screenshot FILE     write the last frame as a PNG picture\n"
         "  --size WxH            window or off-screen size in pixels\n"
         "  --input-script FILE   play timed presses, moves and keys from FILE\n"
         "  --render MODE         all | screenshots | none: which frames are drawn\n"
         "  --set KEY=VALUE       override a setting\n"
         "  --console             show the developer console over the workshop\n"
         "  --assets DIR          add an asset folder (searched first)\n"
         "  --help                show this text\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  AppOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` onto it, so the loop does not read it as an option:
    // with `--frames 10`, `i` goes from 0 to 1 here and the loop goes on at 2.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      // runApp sets `headless` alone when it finds no display; `headlessForced` marks that it was
      // asked for.
      o.headless = o.headlessForced = true;
    } else if (a == "--frames") {
      if (!value(v)) break;
      if (!toInt(v, n) || n < 0) r.error = "--frames takes a whole number, not " + v;
      o.frames = int(n);
    } else if (a == "--fixed-dt") {
      if (!value(v)) break;
      if (!toFloat(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1) r.error = "--fixed-dt takes seconds in (0, 1], not " + v;
    } else if (a == "--seed") {
      if (!value(v)) break;
      if (!toInt(v, n) || n < 0) r.error = "--seed takes a whole number, not " + v;
      o.seed = (unsigned long long)n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
    } else if (a == "--log-file") {
      if (!value(o.logFile)) break;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (a == "--size") {
      if (!value(v)) break;
      size_t x = v.find('x');
      long long w = 0, h = 0;
      // "800x600" splits at index 3 into "800" and "600"; "800x" fails on its empty second half.
      // The npos test comes first because the substr calls need a real position.
      if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192)
        r.error = "--size takes WIDTHxHEIGHT, not " + v;
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--input-script") {
      if (!value(o.inputScript)) break;
    } else if (a == "--render") {
      if (!value(v)) break;
      if (v == "all") o.render = RenderMode::All;
      else if (v == "screenshots") o.render = RenderMode::Screenshots;
      else if (v == "none") o.render = RenderMode::None;
      else r.error = "--render takes all, screenshots or none, not " + v;
    } else if (a == "--console") {
      o.settings.push_back("console=1");
    } else if (a == "--set") {
      if (!value(v)) break;
      // front() is reached only once a '=' was found, so `v` is not empty there. "KEY=" passes
      // with an empty value.
      if (v.find('=') == std::string::npos || v.front() == '=') r.error = "--set takes KEY=VALUE, not " + v;
      o.settings.push_back(v);
    } else if (a == "--assets") {
      if (!value(v)) break;
      o.assetRoots.push_back(v);
    } else {
      r.error = "unknown option " + a;
    }
    // Stops at the first error so that a later one cannot replace its text. The options may
    // already hold the refused value: `--size 8x8` leaves 8 in both width and height.
    if (!r.error.empty()) break;
  }
  return r;
}

}  // namespace glz
