// The window and its GL context, as one backend of the program's run.
//
// With a display: an SDL2 window where the player left it (size, position
// and full screen, kept in the settings folder), else one that suits the
// display (window_placement.h), unless --size says otherwise; resizable, F11
// for full screen. An
// OpenGL 3.3 core context, mouse and touch fed to Input, pause on
// minimise or focus loss, quit on close. The wheel is fed as notches,
// positive away from the player whatever the system's scrolling direction.
// Headless: the same renderer on Mesa's surfaceless EGL (software), drawing
// into an off-screen framebuffer.
// Either way: --screenshot FILE writes the last frame; --render screenshots
// draws only that frame (the frame logic runs on every frame).
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/backend.h"
#include "platform/core/log.h"
#include "platform/core/signal.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "platform/render/compile_ahead.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/window/window_placement.h"

namespace glz {
namespace {

#ifdef __EMSCRIPTEN__
// The page's window, when the page lets the game follow it
// (Module.glazelyFollowWindow, web/glazely_page.js); 0 otherwise.
// clang-format off
EM_JS(int, glz_page_window_size, (int* w, int* h), {
  if (typeof Module === "undefined" || !Module.glazelyFollowWindow) return 0;
  HEAP32[w >> 2] = Math.max(window.innerWidth, 180);
  HEAP32[h >> 2] = Math.max(window.innerHeight, 180);
  return 1;
});
// clang-format on
#endif

constexpr int kHeadlessWidth = 720, kHeadlessHeight = 1280;

#ifndef __EMSCRIPTEN__
// The stand-in is made on a hidden window with the window's attributes and
// then drawn on the window itself; the worker has the main context on the
// hidden window, whose framebuffer has the window's formats.
class WindowLending final : public ContextLending {
public:
  WindowLending(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~WindowLending() override { drop(); }
  bool lend(unsigned& screenFramebuffer) override {
    if (!hidden_) hidden_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!hidden_) return false;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    standIn_ = SDL_GL_CreateContext(hidden_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!standIn_ || SDL_GL_MakeCurrent(window_, standIn_) != 0) {
      drop();
      SDL_GL_MakeCurrent(window_, context_);
      return false;
    }
    SDL_GL_SetSwapInterval(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    screenFramebuffer = 0;
    return true;
  }
  bool toMain() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  void toStandIn() override { SDL_GL_MakeCurrent(window_, standIn_); }
  bool take() override { return SDL_GL_MakeCurrent(hidden_, context_) == 0; }
  void giveBack() override { SDL_GL_MakeCurrent(hidden_, nullptr); }
  void restore() override {
    glFinish();
    SDL_GL_MakeCurrent(window_, context_);
    if (standIn_) SDL_GL_DeleteContext(standIn_);
    standIn_ = nullptr;
  }

private:
  void drop() {
    if (standIn_) SDL_GL_DeleteContext(standIn_);
    standIn_ = nullptr;
    if (hidden_) SDL_DestroyWindow(hidden_);
    hidden_ = nullptr;
  }
  SDL_Window* window_;
  SDL_GLContext context_;
  SDL_Window* hidden_ = nullptr;
  SDL_GLContext standIn_ = nullptr;
};
#endif

class WindowBackend : public Backend {
public:
  const char* name() const override { return "window"; }
  // Before input, so the input backend finds the screen's size.
  int priority() const override { return -20; }

  bool start(const AppOptions& options, World& world) override {
    options_ = options;
    world_ = &world;
    bool ok = options.headless ? startHeadless() : startWindow();
    // The fallback applies only when a window was tried and headlessForced is not set; a failed
    // headless start is not tried twice.
    if (!ok && !options.headless && !options.headlessForced) {
      Log::info("No window could be opened: running headless");
      ok = startHeadless();
    }
    if (!ok) return false;
    // updateSize() has already done this for a window, but startHeadless() does not pass the size
    // on itself.
    Input::setScreenSize(Screen::width(), Screen::height());
    renderHook_ = world.onRender.connect([this] { onRender(); });
    return true;
  }

  bool pollEvents() override {
    ++frame_;
    if (!window_) return true;
#ifdef __EMSCRIPTEN__
    // The canvas follows the browser's window (a turned phone, a resized
    // tab); SDL then reports the new size as a window event.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (glz_page_window_size(&pw, &ph)) {
      SDL_GetWindowSize(window_, &ww, &wh);
      if (pw != ww || ph != wh) SDL_SetWindowSize(window_, pw, ph);
    }
#endif
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) running &= handle(e);
    return running;
  }

  void endFrame(bool lastFrame) override {
    (void)lastFrame;
    // After a swap the back buffer's content is undefined, so a frame that drew nothing must not
    // be swapped in.
    if (window_ && drewThisFrame_) SDL_GL_SwapWindow(window_);
    drewThisFrame_ = false;
  }

  void stop() override {
    if (world_) world_->onRender.disconnect(renderHook_);
    // Asked for a screenshot but the run ended before its frame: draw it now.
    if (!options_.screenshot.empty() && !screenshotWritten_ && Graphics::available()) {
      RenderSystem::renderFrame();
      writeScreenshot();
    }
    if (paused_ && world_) world_->pause(false);
    headless_.reset();
    if (window_) {
      rememberPlacement();
      CompileAhead::clearLending(this);
      Graphics::stop();
      Screen::setFullScreenHandler(nullptr);
      SDL_GL_DeleteContext(context_);
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      window_ = nullptr;
    }
    world_ = nullptr;
  }

private:
  bool startHeadless() {
    Log::info("Running headless (software OpenGL)");
    int w = options_.width > 0 ? options_.width : kHeadlessWidth;
    int h = options_.height > 0 ? options_.height : kHeadlessHeight;
    headless_ = std::make_unique<HeadlessContext>();
    std::string error;
    if (!headless_->create(w, h, &error)) {
      Log::error("Headless OpenGL is not available: " + error);
      headless_.reset();
      return false;
    }
    Screen::setDpi(96);
    Input::setMousePresent(false);
    return true;
  }

  bool startWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error(std::string("SDL could not start its video: ") + SDL_GetError());
      return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2 is GL ES 3.0 in the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const bool gles = true;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const bool gles = false;
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    // --size is a one-off: that window is neither placed where the last one
    // was nor remembered.
    remember_ = options_.width <= 0 || options_.height <= 0;
    WindowPlacement place{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), options_.width, options_.height, false};
    if (remember_) {
      std::vector<DisplayRect> displays;
      for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
      }
      place = window_placement::choose(window_placement::read(placementFile()), displays);
    }
    window_ = SDL_CreateWindow("Glazely", place.x, place.y, place.w, place.h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::error(std::string("SDL could not open a window: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || !Graphics::start(gles)) {
      Log::error(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
      if (context_) SDL_GL_DeleteContext(context_);
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    SDL_GL_SetSwapInterval(1);
#ifndef __EMSCRIPTEN__
    CompileAhead::setLending(this, std::make_unique<WindowLending>(window_, context_));
#endif
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      Screen::setDpi(ddpi);
    Screen::setFullScreenHandler([this](bool on) { setFullScreen(on); });
    Input::setMousePresent(true);
    noteWindowed();
    if (place.fullScreen) setFullScreen(true);
    updateSize();
    return true;
  }

  static std::filesystem::path placementFile() { return DataFolder::configFolder() / window_placement::kFileName; }

  // The windowed place, while the window is not full screen (full screen
  // reports the display's size, which is not where the window goes back to).
  void noteWindowed() {
    if (!window_ || Screen::fullScreen()) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }

  void rememberPlacement() {
    if (!remember_ || windowed_.w <= 0) return;
    WindowPlacement p = windowed_;
    p.fullScreen = Screen::fullScreen();
    window_placement::write(placementFile(), p);
  }

  void setFullScreen(bool on) {
    if (!window_) return;
    if (on) noteWindowed();  // where the window goes back to
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::noteFullScreen(on);
    updateSize();
  }

  void updateSize() {
    CompileAhead::stop();  // the screen is the main context's
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    scaleX_ = ww > 0 ? float(dw) / float(ww) : 1.0f;
    scaleY_ = wh > 0 ? float(dh) / float(wh) : 1.0f;
    Graphics::setScreenTarget(0, dw, dh);
    Screen::setSize(dw, dh);
    Input::setScreenSize(dw, dh);
  }

  // Window points (top-left origin) to drawable pixels (bottom-left origin).
  Vector2 mousePixel(int x, int y) const {
    // With a drawable 1600 high and both scales 2, the point (100, 50) becomes (200, 1500).
    return {float(x) * scaleX_, float(Screen::height()) - float(y) * scaleY_};
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, so they need the screen
  // size and not the scales.
  Vector2 touchPixel(float nx, float ny) const {
    return {nx * float(Screen::width()), (1.0f - ny) * float(Screen::height())};
  }

  static bool mapKey(SDL_Keycode k, Key& out) {
    switch (k) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK: out = Key::Escape; return true;
      case SDLK_LSHIFT: out = Key::LeftShift; return true;
      case SDLK_F1: out = Key::F1; return true;
      case SDLK_F2: out = Key::F2; return true;
      case SDLK_F3: out = Key::F3; return true;
      case SDLK_BACKSPACE: out = Key::Backspace; return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: out = Key::Return; return true;
      default: return false;
    }
  }

  void setPaused(bool paused) {
    // Minimising can bring both a minimise and a focus event; the world hears of each change only
    // once.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
      // The system takes the fingers away while we are not in front.
      if (mouseDown_) Input::pointerCancel(0);
      mouseDown_ = false;
    }
    world_->pause(paused);
  }

  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: return false;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            updateSize();
            noteWindowed();
            break;
          case SDL_WINDOWEVENT_MOVED: noteWindowed(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          setFullScreen(!Screen::fullScreen());
          break;
        }
        Key k;
        if (!e.key.repeat && mapKey(e.key.keysym.sym, k)) Input::keyEvent(k, down);
        break;
      }
      case SDL_TEXTINPUT:
        // Typed text reaches the game only while it asks for text.
        if (Input::textEntry()) Input::textEvent(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vector2 p = mousePixel(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) {
          if (down) Input::pointerDown(0, p);
          else Input::pointerUp(0, p);
          mouseDown_ = down;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          Input::mouseButtonEvent(1, down);
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
          Input::mouseButtonEvent(2, down);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::pointerMove(0, mousePixel(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
#if SDL_VERSION_ATLEAST(2, 0, 18)
        float notches = e.wheel.preciseY;  // touchpads and smooth wheels turn by fractions
#else
        float notches = float(e.wheel.y);
#endif
        // "Natural" scrolling reports the other way round: undo it, so that
        // away from the player stays positive.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        Input::mouseWheelEvent(notches);
        break;
      }
      case SDL_FINGERDOWN:
        Input::pointerDown(int(e.tfinger.fingerId), touchPixel(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        Input::pointerMove(int(e.tfinger.fingerId), touchPixel(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        Input::pointerUp(int(e.tfinger.fingerId), touchPixel(e.tfinger.x, e.tfinger.y));
        break;
      default: break;
    }
    return true;
  }

  // A negative frame count means the run has no last frame. With frames = 3, the third
  // pollEvents() call makes this true.
  bool isLastFrame() const { return options_.frames >= 0 && frame_ == options_.frames; }

  void onRender() {
    bool last = isLastFrame();
    // In mode None the shot is not drawn here; stop() then finds it unwritten and draws it.
    bool wantShot = last && !options_.screenshot.empty();
    bool draw = false;
    switch (options_.render) {
      case RenderMode::All: draw = true; break;
      case RenderMode::Screenshots: draw = wantShot || Graphics::screenshotPending(); break;
      case RenderMode::None: draw = false; break;
    }
    // A paused window keeps its last picture, but the requested final shot is still drawn.
    if (window_ && paused_ && !wantShot) draw = false;
    if (!draw) return;
    RenderSystem::renderFrame();
    drewThisFrame_ = true;
    // Screenshots are taken before endFrame() swaps the buffers, while the frame just drawn is
    // still in the back buffer.
    Graphics::writePendingScreenshots();
    if (wantShot) writeScreenshot();
  }

  void writeScreenshot() {
    // Set before the attempt, so stop() does not try again after a failed write.
    screenshotWritten_ = true;
    if (Graphics::writeScreenshot(options_.screenshot)) Log::info("Screenshot written to " + options_.screenshot);
  }

  AppOptions options_;
  World* world_ = nullptr;
  int renderHook_ = -1;
  int frame_ = 0;
  bool drewThisFrame_ = false;
  bool screenshotWritten_ = false;
  bool paused_ = false;
  bool mouseDown_ = false;
  float scaleX_ = 1, scaleY_ = 1;
  std::unique_ptr<HeadlessContext> headless_;
  SDL_Window* window_ = nullptr;
  bool remember_ = false;      // the window's place is kept for the next start
  WindowPlacement windowed_;   // where it is when not full screen
  SDL_GLContext context_ = nullptr;
};

}  // namespace

GLZ_REGISTER_BACKEND(WindowBackend);

}  // namespace glz
