#pragma once
// The screen as the game reads it: size in pixels, density, full-screen state.
// The window (or the headless back end) keeps it up to date.
#include <functional>

namespace glz {

class Screen {
public:
  static int width();
  static int height();
  // Dots per inch of the display (96 when unknown, e.g. headless).
  static float dpi();
  static bool fullScreen();
  static void setFullScreen(bool on);

  // Back-end side.
  static void setSize(int width, int height);
  static void setDpi(float dpi);
  // The window installs how full screen is switched; headless keeps a flag.
  static void setFullScreenHandler(std::function<void(bool)> handler);
  static void noteFullScreen(bool on);
};

}  // namespace glz
