/*
 * Keeps one process-wide record of size, density and full-screen state, which the setters fill in
 * and the getters read back.
 */
#include "platform/render/screen.h"

namespace glz {
namespace {
struct ScreenState {
  int width = 720, height = 1280;
  float dpi = 96;
  bool fullScreen = false;
  std::function<void(bool)> handler;
};
ScreenState& state() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
bool Screen::fullScreen() { return state().fullScreen; }

void Screen::setFullScreen(bool on) {
  // With a handler installed the flag does not change here; it follows when noteFullScreen reports
  // the result.
  if (state().handler) state().handler(on);
  else state().fullScreen = on;
}

void Screen::setSize(int width, int height) {
  // Sizes never fall below 1, so an aspect ratio cannot divide by zero.
  state().width = width > 0 ? width : 1;
  state().height = height > 0 ? height : 1;
}

void Screen::setDpi(float dpi) { state().dpi = dpi > 0 ? dpi : 96; }
void Screen::setFullScreenHandler(std::function<void(bool)> handler) { state().handler = std::move(handler); }
void Screen::noteFullScreen(bool on) { state().fullScreen = on; }

}  // namespace glz
